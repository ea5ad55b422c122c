#!/usr/bin/env python3
"""How faithful the definition-driven lexer is: the share of non-blank characters that
`tessaly tokens` puts in the same class (comment, string, other) as GtkSourceView's own
engine with the same syntax definition, and optionally as Pygments.

Usage: tools/definition-agreement.py [--gsv-classes SCRIPT] [--pygments LEXER] [--cache DIR]
                                     [--worst N] TESSALY LANGUAGE_ID FILE...

GtkSourceView's classes come from gsv-classes.py (shared/tools/gsv-classes.py by default),
which needs Debian's python3 with python3-gi, gir1.2-gtksource-5 and a display: without DISPLAY the tool runs
itself again under xvfb-run. Its results are cached by file content, so a second run only
runs tessaly. Prints per file and in total the agreement, the most frequent disagreements
with an example line, and with --worst the files that agree least.

Our class of a token follows its style's map-to chain through the installed definitions:
def:comment, def:shebang, def:doc-comment, def:doc-comment-element, def:note and
def:net-address are comments; def:string, def:character and def:special-char strings;
everything else, and unstyled text, other. Where one of our own lexers wins for the language
(JSON is JavaScript's), its comment and string kinds count. Pygments: Comment.* but Comment.Preproc, and
String.Doc, are comments; other String.* strings.
"""
import argparse
import collections
import glob
import hashlib
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

COMMENT = {"def:comment", "def:shebang", "def:doc-comment", "def:doc-comment-element",
           "def:note", "def:net-address"}
STRING = {"def:string", "def:character", "def:special-char"}
OUR_KINDS = {"tkComment": "comment", "tkString": "string"}
SPEC_FOLDERS = [os.path.expanduser("~/.local/share/tessaly/language-specs"),
                os.path.expanduser("~/.local/share/gtksourceview-5/language-specs"),
                "/usr/share/gtksourceview-5/language-specs",
                "/usr/share/gtksourceview-4/language-specs"]
TOKEN_LINE = re.compile(r"^(\d+):(\d+) (\S+) ")
LETTER = {"comment": "c", "string": "s", "other": "o"}


def style_map():
    """Qualified style id -> the id it maps to, from every installed definition."""
    mapping = {}
    for folder in reversed(SPEC_FOLDERS):
        for path in glob.glob(os.path.join(folder, "*.lang")):
            try:
                root = ElementTree.parse(path).getroot()
            except ElementTree.ParseError:
                continue
            ns = root.tag[:root.tag.index("}") + 1] if root.tag.startswith("{") else ""
            language = root.get("id")
            for style in root.iter(ns + "style"):
                target = style.get("map-to")
                if style.get("id"):
                    mapping[f"{language}:{style.get('id')}"] = target
    return mapping


def class_of_style(style, mapping, memo):
    if style in memo:
        return memo[style]
    if style in OUR_KINDS:  # a language our own lexers colour, such as JSON
        return OUR_KINDS[style]
    found, name = "other", style
    for _ in range(16):
        if name in COMMENT:
            found = "comment"
            break
        if name in STRING:
            found = "string"
            break
        name = mapping.get(name)
        if not name:
            break
    memo[style] = found
    return found


def split_lines(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def ours(tessaly, language, path, lines, mapping, memo):
    out = subprocess.run([tessaly, "tokens", "-l", language, path], capture_output=True,
                         check=True).stdout.decode("utf-8", "replace")
    starts = collections.defaultdict(list)
    for row in out.split("\n"):
        m = TOKEN_LINE.match(row)
        if m:
            starts[int(m.group(1))].append(
                (int(m.group(2)), LETTER[class_of_style(m.group(3), mapping, memo)]))
    result = []
    for number, line in enumerate(lines, 1):
        raw = line.encode("utf-8")
        per_byte = ["o"] * len(raw)
        tokens = starts.get(number, [])
        for i, (start, letter) in enumerate(tokens):
            end = tokens[i + 1][0] if i + 1 < len(tokens) else len(raw)
            per_byte[start:end] = [letter] * (min(end, len(raw)) - start)
        letters, pos = [], 0
        for ch in line:
            letters.append(per_byte[pos] if pos < len(per_byte) else "o")
            pos += len(ch.encode("utf-8"))
        result.append("".join(letters))
    return result


def gsv(script, language, path, text, cache):
    key = hashlib.sha1((language + "\0" + text).encode("utf-8")).hexdigest()
    cached = os.path.join(cache, key)
    if not os.path.exists(cached):
        out = subprocess.run(["/usr/bin/python3", script, language, path], capture_output=True,
                             check=True).stdout.decode("utf-8")
        with open(cached + ".tmp", "w", encoding="utf-8") as f:
            f.write(out)
        os.replace(cached + ".tmp", cached)
    with open(cached, encoding="utf-8") as f:
        return f.read().split("\n")


def pygments_lines(lexer_name, text):
    from pygments.lexers import get_lexer_by_name
    from pygments.token import Comment, String
    lexer = get_lexer_by_name(lexer_name, stripnl=False, ensurenl=False, stripall=False)
    flat = []
    for token, value in lexer.get_tokens(text):
        if token in Comment.Preproc or token in Comment.PreprocFile:
            letter = "o"
        elif token in Comment or token in String.Doc:
            letter = "c"
        elif token in String:
            letter = "s"
        else:
            letter = "o"
        flat.append(re.sub(r"[^\n]", letter, value))
    return split_lines("".join(flat))


class Tally:
    def __init__(self, name):
        self.name, self.total, self.agree = name, 0, 0
        self.confusion, self.examples = collections.Counter(), {}

    def add(self, path, lines, mine, theirs):
        total = agree = 0
        for number, line in enumerate(lines):
            a = mine[number] if number < len(mine) else ""
            b = theirs[number] if number < len(theirs) else ""
            for i, ch in enumerate(line):
                if ch.isspace():
                    continue
                x = a[i] if i < len(a) else "o"
                y = b[i] if i < len(b) else "o"
                total += 1
                if x == y:
                    agree += 1
                else:
                    self.confusion[(x, y)] += 1
                    self.examples.setdefault((x, y), f"{path}:{number + 1}: {line.strip()[:90]}")
        self.total += total
        self.agree += agree
        return 100.0 * agree / total if total else 100.0

    def report(self):
        share = 100.0 * self.agree / self.total if self.total else 100.0
        print(f"{self.name}: {share:.2f} % of {self.total} non-blank characters agree")
        names = {"c": "comment", "s": "string", "o": "other"}
        for (x, y), count in self.confusion.most_common(6):
            print(f"  ours {names[x]:8s} {self.name} {names[y]:8s} {count:8d}  e.g. "
                  f"{self.examples[(x, y)]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--gsv-classes", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "../../shared/tools/gsv-classes.py"))
    parser.add_argument("--pygments", metavar="LEXER")
    parser.add_argument("--cache", default=os.path.join(
        os.environ.get("TMPDIR", "/tmp"), "tessaly-gsv-classes"))
    parser.add_argument("--worst", type=int, default=0)
    parser.add_argument("tessaly")
    parser.add_argument("language")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", sys.executable] + sys.argv)
    os.makedirs(args.cache, exist_ok=True)
    mapping, memo = style_map(), {}
    tallies = [Tally("gtksourceview")] + ([Tally("pygments")] if args.pygments else [])
    per_file = []
    for path in args.files:
        try:
            text = open(path, "rb").read().decode("utf-8")
        except UnicodeDecodeError:
            print(f"skipped (not UTF-8): {path}")
            continue
        if "\r" in text:
            print(f"skipped (CR): {path}")
            continue
        lines = split_lines(text)
        mine = ours(args.tessaly, args.language, path, lines, mapping, memo)
        shares = [tallies[0].add(path, lines, mine,
                                 gsv(args.gsv_classes, args.language, path, text, args.cache))]
        if args.pygments:
            shares.append(tallies[1].add(path, lines, mine, pygments_lines(args.pygments, text)))
        per_file.append((shares[0], path))
    for tally in tallies:
        tally.report()
    for share, path in sorted(per_file)[:args.worst]:
        print(f"  {share:6.2f} %  {path}")


if __name__ == "__main__":
    main()
