#!/usr/bin/env python3
"""How often `tessaly tokens` and Pygments put a character in the same coarse class.

Usage: tools/pygments-agreement.py TESSALY LANGUAGE PYGMENTS_LEXER FILE...

Each non-blank character of each file gets a coarse class from both tools: comment, string,
keyword, number, preprocessor or other. Prints per file and in total the share of characters
on which they agree, and the most frequent disagreements with an example. Files that are not
UTF-8 or hold a CR are skipped, since the two tools count their lines differently.

The classes of our token kinds: comments, strings, numbers and directives by their kind
names, documentation comments as comments; reserved words, and SQL's data types, functions,
default packages, exceptions, PL/SQL and SQL*Plus words, are keywords; everything else
(Perl's pragmas and word operators included, which Pygments shows as names and operators) is
other. In markup, attribute values are strings, and processing instructions, DOCTYPE and
CDATA sections preprocessor, as Pygments has them.
Pygments: Keyword.* and Name.Builtin are keywords, Comment.Preproc* preprocessor, other
Comment.* and String.Doc (PHP's /** */ and Perl's POD, which Pygments files under strings)
comments, Name.Tag other, other String.* (Literal.String.*) strings, Number.* numbers.
Where the two follow different conventions (CONVENTIONS below), the characters are left out
of the figure and their number printed.
"""
import collections
import re
import subprocess
import sys

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Name, Number, String

KIND_CLASSES = {
    "tkComment": "comment",
    "tkDocument": "comment",
    "tkString": "string",
    "tkNumber": "number",
    "tkDirective": "preprocessor",
    "tkKey": "keyword",
    "tkDatatype": "keyword",
    "tkDefaultPackage": "keyword",
    "tkException": "keyword",
    "tkFunction": "keyword",
    "tkPLSQL": "keyword",
    "tkSQLPlus": "keyword",
    # Markup: attribute values (with the entity references inside them) are strings, and the
    # declarations Pygments files under Comment.Preproc are preprocessor.
    "tkQuoteAttrValue": "string",
    "tkAposAttrValue": "string",
    "tkNsQuoteAttrValue": "string",
    "tkNsAposAttrValue": "string",
    "tkQuoteEntityRef": "string",
    "tkAposEntityRef": "string",
    "tkNsQuoteEntityRef": "string",
    "tkNsAposEntityRef": "string",
    "tkProcessingInstruction": "preprocessor",
    "tkDocType": "preprocessor",
    "tkCDATA": "preprocessor",
    "tkValue": "string",
}

# Where the two tools follow different conventions, neither of them wrong, the characters are
# left out of the figure and counted apart: (language or None for all, our class, Pygments'
# finer class) -> why.
CONVENTIONS = {
    (None, "keyword", "tag"): "element names: our HTML reserved words, Pygments' tag names",
    (None, "string", "doc"): "docstrings: string literals to us, documentation to Pygments",
    ("perl", "comment", "preprocessor"):
        "the data after __END__ or __DATA__: a comment to us, preprocessor to Pygments",
    ("php", "other", "preprocessor"): "the <?php and ?> marks: symbols to us, preprocessor to Pygments",
    ("css", "keyword", "preprocessor"): "!important: a keyword to us, preprocessor to Pygments",
}


def convention(language, ours_cls, theirs_cls):
    """The key of CONVENTIONS that the pair falls under, or None."""
    for key in ((language, ours_cls, theirs_cls), (None, ours_cls, theirs_cls)):
        if key in CONVENTIONS:
            return key
    return None


# Pygments' finer classes that otherwise count as one of the coarse ones.
FINER = {"tag": "other", "doc": "comment"}

TOKEN_LINE = re.compile(r"^(\d+):(\d+) (\S+) ")


def pygments_class(token):
    if token in Name.Tag:
        return "tag"
    if token in String.Doc:
        return "doc"
    if token in Comment.Preproc or token in Comment.PreprocFile:
        return "preprocessor"
    if token in Comment:
        return "comment"
    if token in String:
        return "string"
    if token in Number:
        return "number"
    if token in Keyword or token in Name.Builtin:
        return "keyword"
    return "other"


def ours(tessaly, language, path, text):
    """The class of each character of the file, by lines (a list per line)."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = subprocess.run([tessaly, "tokens", "-l", language, path], capture_output=True,
                         check=True).stdout.decode("utf-8", "replace")
    starts = collections.defaultdict(list)  # line -> [(byte column, class)]
    for row in out.split("\n"):
        m = TOKEN_LINE.match(row)
        if m:
            starts[int(m.group(1))].append((int(m.group(2)), KIND_CLASSES.get(m.group(3), "other")))
    classes = []
    for number, line in enumerate(lines, 1):
        raw = line.encode("utf-8")
        per_byte = ["other"] * len(raw)
        tokens = starts.get(number, [])
        for i, (start, cls) in enumerate(tokens):
            end = tokens[i + 1][0] if i + 1 < len(tokens) else len(raw)
            for b in range(start, min(end, len(raw))):
                per_byte[b] = cls
        line_classes = []
        pos = 0
        for ch in line:
            line_classes.append(per_byte[pos] if pos < len(per_byte) else "other")
            pos += len(ch.encode("utf-8"))
        classes.append(line_classes)
    return lines, classes


def theirs(lexer_name, text):
    lexer = get_lexer_by_name(lexer_name, stripnl=False, ensurenl=False, stripall=False)
    flat = []
    for token, value in lexer.get_tokens(text):
        flat.extend([pygments_class(token)] * len(value))
    return flat


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    tessaly, language, lexer_name = sys.argv[1:4]
    total = agree = 0
    left_out = collections.Counter()
    confusion = collections.Counter()
    examples = {}
    for path in sys.argv[4:]:
        try:
            text = open(path, "rb").read().decode("utf-8")
        except UnicodeDecodeError:
            print(f"skipped (not UTF-8): {path}")
            continue
        if "\r" in text:
            print(f"skipped (CR): {path}")
            continue
        lines, our_classes = ours(tessaly, language, path, text)
        their_flat = theirs(lexer_name, text)
        pos = 0
        file_total = file_agree = 0
        for line, line_classes in zip(lines, our_classes):
            for i, ch in enumerate(line):
                theirs_cls = their_flat[pos + i] if pos + i < len(their_flat) else "other"
                if ch.isspace():
                    continue
                key = convention(language, line_classes[i], theirs_cls)
                if key:
                    left_out[key] += 1
                    continue
                theirs_cls = FINER.get(theirs_cls, theirs_cls)
                file_total += 1
                if theirs_cls == line_classes[i]:
                    file_agree += 1
                else:
                    key = (line_classes[i], theirs_cls)
                    confusion[key] += 1
                    examples.setdefault(key, f"{path}: {line.strip()[:100]}")
            pos += len(line) + 1
        total += file_total
        agree += file_agree
        if file_total:
            print(f"{100.0 * file_agree / file_total:6.1f} %  {file_total:8d}  {path}")
    if total:
        print(f"total: {100.0 * agree / total:.1f} % of {total} non-blank characters agree")
    for key, count in left_out.items():
        print(f"  left out: {count} characters of {CONVENTIONS[key]}")
    for (mine, peer), count in confusion.most_common(12):
        print(f"  ours {mine:12s} pygments {peer:12s} {count:8d}  e.g. {examples[(mine, peer)]}")


if __name__ == "__main__":
    main()
