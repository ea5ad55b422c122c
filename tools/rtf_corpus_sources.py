#!/usr/bin/env python3
"""Writes the source documents of the RTF corpus: HTML pages for LibreOffice and Markdown and
HTML for pandoc, with headings, tables, lists, colours and text in several scripts.

Usage: rtf_corpus_sources.py OUT_DIR [COUNT]
"""
import random
import sys
from pathlib import Path

WORDS = {
    "english": "the quick brown fox jumps over lazy dog while reading about tables lists "
               "colours and fonts in documents written by word processors".split(),
    "german": "Größe Übung Straße Äpfel schön müssen fünf Häuser Brücke Käse Bäcker".split(),
    "french": "déjà été où garçon français élève noël crème brûlée façade naïve".split(),
    "czech": "Česká republika žluťoučký kůň úpěl ďábelské ódy příliš řeka".split(),
    "polish": "zażółć gęślą jaźń łódź źdźbło Kraków Gdańsk świat".split(),
    "greek": "Ελληνικά κείμενο αλφάβητο θάλασσα ήλιος καλημέρα φιλοσοφία".split(),
    "russian": "Русский текст пример программа документ таблица список цвет".split(),
    "chinese": "中文 文本 表格 列表 颜色 字体 文档 测试".split(),
    "japanese": "日本語 テキスト 表 リスト 色 フォント 文書 試験".split(),
    "korean": "한국어 텍스트 표 목록 색상 글꼴 문서 시험".split(),
    "arabic": "العربية نص جدول قائمة لون خط مستند".split(),
    "hebrew": "עברית טקסט טבלה רשימה צבע גופן מסמך".split(),
    "symbols": "“quoted” ‘single’ en–dash em—dash …ellipsis €uro £pound ©copy ™mark".split(),
    "emoji": "😀 🎉 🚀 ✓ ★ ♥".split(),
}
COLOURS = ["#ff0000", "#008000", "#0000ff", "#996600", "#800080"]


def sentence(rng, scripts, length):
    words = []
    for _ in range(length):
        words.append(rng.choice(WORDS[rng.choice(scripts)]))
    return " ".join(words)


def html_inline(rng, scripts):
    parts = []
    for _ in range(rng.randint(3, 7)):
        text = sentence(rng, scripts, rng.randint(2, 6))
        kind = rng.randint(0, 5)
        if kind == 1:
            text = f"<b>{text}</b>"
        elif kind == 2:
            text = f"<i>{text}</i>"
        elif kind == 3:
            text = f'<span style="color:{rng.choice(COLOURS)}">{text}</span>'
        elif kind == 4:
            text = f"<u>{text}</u>"
        parts.append(text)
    return " ".join(parts) + "."


def html_document(rng, scripts):
    body = [f"<h1>{sentence(rng, scripts, 3)}</h1>"]
    for _ in range(rng.randint(4, 9)):
        kind = rng.randint(0, 5)
        if kind == 0:
            items = "".join(f"<li>{html_inline(rng, scripts)}</li>"
                            for _ in range(rng.randint(2, 4)))
            tag = rng.choice(["ul", "ol"])
            body.append(f"<{tag}>{items}</{tag}>")
        elif kind == 1:
            rows = []
            for _ in range(rng.randint(2, 4)):
                cells = "".join(f"<td>{sentence(rng, scripts, rng.randint(1, 4))}</td>"
                                for _ in range(rng.randint(2, 3)))
                rows.append(f"<tr>{cells}</tr>")
            body.append(f'<table border="1">{"".join(rows)}</table>')
        elif kind == 2:
            body.append(f"<h2>{sentence(rng, scripts, 2)}</h2>")
        else:
            body.append(f"<p>{html_inline(rng, scripts)}</p>")
    return ('<html><head><meta charset="utf-8"><title>corpus</title></head><body>\n'
            + "\n".join(body) + "\n</body></html>\n")


def markdown_inline(rng, scripts):
    parts = []
    for _ in range(rng.randint(3, 7)):
        text = sentence(rng, scripts, rng.randint(2, 6))
        kind = rng.randint(0, 3)
        if kind == 1:
            text = f"**{text}**"
        elif kind == 2:
            text = f"*{text}*"
        parts.append(text)
    return " ".join(parts) + "."


def markdown_document(rng, scripts):
    blocks = [f"# {sentence(rng, scripts, 3)}"]
    for _ in range(rng.randint(4, 9)):
        kind = rng.randint(0, 4)
        if kind == 0:
            bullet = rng.choice(["-", "1."])
            blocks.append("\n".join(f"{bullet} {markdown_inline(rng, scripts)}"
                                    for _ in range(rng.randint(2, 4))))
        elif kind == 1:
            columns = rng.randint(2, 3)
            header = "| " + " | ".join(sentence(rng, scripts, 1) for _ in range(columns)) + " |"
            rule = "|" + "---|" * columns
            rows = ["| " + " | ".join(sentence(rng, scripts, rng.randint(1, 3))
                                      for _ in range(columns)) + " |"
                    for _ in range(rng.randint(1, 3))]
            blocks.append("\n".join([header, rule] + rows))
        elif kind == 2:
            blocks.append(f"## {sentence(rng, scripts, 2)}")
        else:
            blocks.append(markdown_inline(rng, scripts))
    return "\n\n".join(blocks) + "\n"


def main():
    out = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    rng = random.Random(20261214)
    groups = [["english", "german", "french"], ["english", "czech", "polish"],
              ["english", "greek", "russian"], ["english", "chinese", "japanese", "korean"],
              ["english", "arabic", "hebrew"], ["english", "symbols", "emoji"],
              list(WORDS)]
    for kind in ("libreoffice", "pandoc"):
        (out / kind).mkdir(parents=True, exist_ok=True)
    for n in range(count):
        scripts = groups[n % len(groups)]
        (out / "libreoffice" / f"lo-{n:02d}.html").write_text(html_document(rng, scripts), "utf-8")
        (out / "pandoc" / f"pandoc-md-{n:02d}.md").write_text(markdown_document(rng, scripts),
                                                              "utf-8")
        (out / "pandoc" / f"pandoc-html-{n:02d}.html").write_text(html_document(rng, scripts),
                                                                  "utf-8")


if __name__ == "__main__":
    main()
