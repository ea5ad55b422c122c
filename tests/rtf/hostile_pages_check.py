#!/usr/bin/env python3
"""Converts the hostile RTF documents with `tessaly rtf` under every set of options, and under
a file name made to break out of the title, and reads each page with an HTML5 parser the way
a browser does. No page may hold an element or attribute that the document opened: no
attribute whose name starts with "on", no script element, no javascript:, vbscript: or data:
link, no style that does more than name fonts, sizes and colours. Usage: hostile_pages_check.py TESSALY FIXTURE_FOLDER"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import html5lib
except ImportError:
    sys.exit("hostile_pages_check.py: html5lib is missing (Debian package python3-html5lib)")

OPTION_SETS = [
    ["rtf"],
    ["rtf", "--optimize"],
    ["rtf", "--optimize", "--only-definite"],
    ["rtf", "--no-fonts"],
    ["--encoding", "cp1252", "rtf"],
    ["--encoding", "cp1252", "rtf", "--optimize"],
    ["rtf", "--html5"],
    ["--encoding", "cp1252", "rtf", "--html5"],
]
SCRIPT_SCHEMES = ("javascript:", "vbscript:", "data:")
# What CSS built from a document's font names could do beyond naming a font.
CSS_ACTIONS = ("url(", "expression(", "@import", "javascript:")
# A quoted CSS string, in which such words are only text.
CSS_STRING = re.compile(r"'(?:\\.|[^'\\])*'|\"(?:\\.|[^\"\\])*\"", re.S)
# The elements and attributes that the RTF engine writes; anything else came from the input.
KNOWN_ELEMENTS = {"html", "head", "meta", "title", "body", "font", "b", "i", "u", "sub", "sup",
                  "s", "center", "div", "br", "p", "hr", "ul", "li", "a", "table", "tr", "td",
                  "style", "h1", "h2", "h3", "h4", "h5", "h6", "strong", "em", "span"}
KNOWN_ATTRIBUTES = {"http-equiv", "content", "text", "bgcolor", "link", "vlink", "alink",
                    "face", "color", "size", "align", "type", "href", "name", "border",
                    "charset", "style", "id", "class"}


def faults(page: bytes, encoding: str) -> list:
    document = html5lib.parse(page, treebuilder="etree", namespaceHTMLElements=False,
                              transport_encoding=encoding)
    found = []
    for element in document.iter():
        tag = element.tag if isinstance(element.tag, str) else ""
        if tag and tag not in KNOWN_ELEMENTS:
            found.append(f"element <{tag}>")
        for name, value in element.attrib.items():
            if name.lower().startswith("on") or name.lower() not in KNOWN_ATTRIBUTES:
                found.append(f"attribute {name}={value!r} on <{tag}>")
            if name.lower() == "style" and \
                    any(word in CSS_STRING.sub("''", value).lower() for word in CSS_ACTIONS):
                found.append(f"style {value!r} on <{tag}>")
            # A browser drops blanks and control characters from an address.
            shown = "".join(c for c in value if ord(c) > 0x20 and ord(c) != 0x7F).lower()
            if name.lower() in ("href", "src") and shown.startswith(SCRIPT_SCHEMES):
                found.append(f"link {value!r} on <{tag}>")
    return found


def main() -> int:
    tessaly, fixtures = sys.argv[1], Path(sys.argv[2])
    documents = sorted(fixtures.glob("*.rtf"))
    if not documents:
        sys.exit(f"hostile_pages_check.py: no documents in {fixtures}")
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        # The page's title is the file name: one name tries to close the title.
        titled = Path(work) / "\"><script>alert(1)<b onclick=alert(2)>.rtf"
        shutil.copy(documents[0], titled)
        for document in documents + [titled]:
            for options in OPTION_SETS:
                result = subprocess.run([tessaly, *options, str(document)],
                                        capture_output=True, check=False)
                label = f"{document.name} ({' '.join(options)})"
                if result.returncode != 0:
                    print(f"{label}: exit {result.returncode}: {result.stderr.decode()}")
                    failures += 1
                    continue
                encoding = "windows-1252" if "cp1252" in options else "utf-8"
                for fault in faults(result.stdout, encoding):
                    print(f"{label}: {fault}")
                    failures += 1
    print(f"hostile_pages_check.py: {len(documents) + 1} documents, "
          f"{len(OPTION_SETS)} option sets, {failures} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
