#!/usr/bin/env python3
"""Converts every RTF document of the shared corpus (and of the folder named by
TESSALY_RTF_CORPUS, when set) with `tessaly rtf --html5` and checks each page as a validator
does: html5lib reads it without a parse error, tidy -e finds nothing to report, it starts with
<!DOCTYPE html>, declares its charset, is titled, closes every element it opens in order, and
leaves no text element empty unless it is a link target, and every link inside the page (a
contents entry, a note and its mark) reaches an id of it.
A run of blanks in its own look (a coloured or bold blank between two words) is a text element
that holds only a blank: the browser draws that blank, so it is content, although tidy reports
such an element as empty when it is asked to drop empty elements. Tidy is therefore asked to
keep them, and this script finds the elements that hold nothing at all.
Usage: rtf_html5_pages_check.py TESSALY SHARED_CORPUS_FOLDER"""
import os
import shutil
import subprocess
import sys
from html.parser import HTMLParser
from pathlib import Path

try:
    import html5lib
except ImportError:
    sys.exit("rtf_html5_pages_check.py: html5lib is missing (Debian package python3-html5lib)")

# Elements that mean nothing without text in them.
TEXT_ELEMENTS = {"p", "span", "strong", "em", "b", "i", "u", "s", "sub", "sup", "mark", "h1",
                 "h2", "h3", "h4", "h5", "h6", "li"}
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Nesting(HTMLParser):
    """The first element closed out of order, left open, or closed with nothing in it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.holds_something = []
        self.fault = None
        self.ids = set()
        self.page_links = []

    def handle_starttag(self, tag, attrs):
        self.note_content()
        for name, value in attrs:
            if name == "id":
                self.ids.add(value)
            elif name == "href" and value and value.startswith("#"):
                self.page_links.append(value[1:])
        if tag not in VOID:
            self.open.append(tag)
            # An element with an id is a target for links, and means something empty.
            self.holds_something.append(any(name == "id" for name, _ in attrs))

    def handle_data(self, data):
        if data:
            self.note_content()

    def note_content(self):
        if self.holds_something:
            self.holds_something[-1] = True

    def handle_endtag(self, tag):
        if self.fault:
            return
        if not self.open or self.open[-1] != tag:
            self.fault = f"</{tag}> closes {('<' + self.open[-1] + '>') if self.open else 'nothing'}"
            return
        self.open.pop()
        if not self.holds_something.pop() and tag in TEXT_ELEMENTS:
            self.fault = f"<{tag}> holds nothing"


def problems_of(page, tidy):
    found = []
    text = page.decode("utf-8", errors="replace")
    if not text.startswith("<!DOCTYPE html>"):
        found.append("no <!DOCTYPE html> first")
    if '<meta charset="utf-8">' not in text:
        found.append("no charset declared")
    if "<title>" not in text:
        found.append("no title")
    nesting = Nesting()
    nesting.feed(text)
    nesting.close()
    if nesting.fault:
        found.append(nesting.fault)
    elif nesting.open:
        found.append(f"<{nesting.open[-1]}> left open")
    missing = [link for link in nesting.page_links if link not in nesting.ids]
    if missing:
        found.append(f"{len(missing)} links to no id: {' '.join(missing[:5])}")
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(page)
    found += [f"html5lib: {error[1]} {error[2]}" for error in parser.errors[:5]]
    if tidy:
        result = subprocess.run([tidy, "-e", "-q", "--show-info", "no",
                                 "--drop-empty-elements", "no"], input=page,
                                capture_output=True, check=False)
        report = result.stderr.decode(errors="replace").strip()
        if result.returncode != 0 or report:
            found.append("tidy: " + "; ".join(report.splitlines()[:5]))
    return found


def main():
    tessaly, shared = sys.argv[1], Path(sys.argv[2])
    folders = [shared]
    if os.environ.get("TESSALY_RTF_CORPUS"):
        folders.append(Path(os.environ["TESSALY_RTF_CORPUS"]))
    documents = sorted(p for folder in folders if folder.is_dir() for p in folder.rglob("*.rtf"))
    if not documents:
        print(f"rtf_html5_pages_check.py: no RTF documents in {shared}")
        return 1 if os.environ.get("CI") == "true" else 0
    tidy = shutil.which("tidy")
    if tidy is None:
        print("rtf_html5_pages_check.py: tidy is missing (Debian package tidy); html5lib only")
    failures = 0
    for document in documents:
        result = subprocess.run([tessaly, "rtf", "--html5", str(document)], capture_output=True,
                                check=False)
        if result.returncode != 0:
            print(f"{document}: exit {result.returncode}: {result.stderr.decode()}")
            failures += 1
            continue
        for problem in problems_of(result.stdout, tidy):
            print(f"{document}: {problem}")
            failures += 1
    print(f"rtf_html5_pages_check.py: {len(documents)} documents, {failures} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
