#!/usr/bin/env python3
"""Exports the highlighter fixtures of every language with `tessaly code` in each CSS markup,
as fragments and pages, with and without line numbers and in two themes, and checks each
page as a validator does: html5lib reads it without a parse error, tidy finds nothing to
report, it starts with <!DOCTYPE html>, declares its charset, is titled after the file, and
holds none of the presentational elements of the classic markup.
Usage: html5_pages_check.py TESSALY FIXTURE_FOLDER"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import html5lib
except ImportError:
    sys.exit("html5_pages_check.py: html5lib is missing (Debian package python3-html5lib)")

LANGUAGE_FOLDERS = ["html", "perl", "php", "javascript", "java", "css", "xml", "sql", "cpp",
                    "python", "basic", "pascal"]
PRESENTATIONAL = ("<font", "<b>", "<i>", "<u>", "<strike", "<center", "bgcolor=")
VARIANTS = [
    ["--style", "inline"],
    ["--style", "classes"],
    ["--style", "inline", "--line-numbers", "--theme", "classic"],
    ["--style", "classes", "--line-numbers", "--line-start", "100"],
]


def fixture_of(folder):
    """The first source fixture of a language's folder (not a token dump or a golden)."""
    for path in sorted(folder.iterdir()):
        if path.is_file() and ".tokens" not in path.name and ".expected" not in path.name:
            return path
    return None


def problems_of(page, title, tidy):
    found = []
    if not page.startswith("<!DOCTYPE html>"):
        found.append("no <!DOCTYPE html> first")
    if '<meta charset="utf-8">' not in page:
        found.append("no charset declared")
    if f"<title>{title}</title>" not in page:
        found.append(f"not titled {title}")
    found += [f"holds {tag}" for tag in PRESENTATIONAL if tag in page]
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(page)
    found += [f"html5lib: {error[1]} at {error[0]}" for error in parser.errors]
    if tidy:
        result = subprocess.run([tidy, "-e", "-q", "--show-info", "no"], input=page.encode(),
                                capture_output=True, check=False)
        report = result.stderr.decode(errors="replace").strip()
        if result.returncode != 0 or report:
            found.append("tidy: " + report.replace("\n", "; "))
    return found


def main():
    tessaly, fixtures = sys.argv[1], Path(sys.argv[2])
    tidy = shutil.which("tidy")
    if tidy is None:
        print("html5_pages_check.py: tidy is missing (Debian package tidy); html5lib only")
    failures = 0
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        for language in LANGUAGE_FOLDERS:
            source = fixture_of(fixtures / language)
            if source is None:
                continue
            for variant in VARIANTS:
                for page in (True, False):
                    # A copy named as the language's files are: the title is this name.
                    copy = Path(work) / f"sample-{language}.{source.suffix.lstrip('.') or 'txt'}"
                    shutil.copyfile(source, copy)
                    args = [tessaly, "code", "--lang", language, *variant, str(copy)]
                    if page:
                        args.append("--page")
                    result = subprocess.run(args, capture_output=True, check=False)
                    if result.returncode != 0:
                        print(f"FAIL {' '.join(args[1:])}: exit {result.returncode}: "
                              f"{result.stderr.decode(errors='replace')}")
                        failures += 1
                        continue
                    text = result.stdout.decode("utf-8", errors="replace")
                    if not page:
                        # A fragment is checked inside a minimal page of its own.
                        text = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                f"<title>{copy.name}</title></head><body>\n{text}</body></html>\n")
                    for problem in problems_of(text, copy.name, tidy):
                        print(f"FAIL {' '.join(args[1:])}: {problem}")
                        failures += 1
                    checked += 1
    print(f"{checked} pages checked, {failures} problems")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
