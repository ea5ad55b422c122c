#include "ui/highlighter_adapter.h"

#include <QTextCharFormat>

#include "highlight/highlighter.h"

namespace tessaly {
namespace {

QColor ToQColor(TColor color) {
  const TColor rgb = ResolveSystemColor(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QTextCharFormat FormatOf(const THighlighterAttributes& attribute) {
  QTextCharFormat format;
  if (attribute.Foreground() != clNone) format.setForeground(ToQColor(attribute.Foreground()));
  if (attribute.Background() != clNone) format.setBackground(ToQColor(attribute.Background()));
  const TFontStyles style = attribute.Style();
  if (style & fsBold) format.setFontWeight(QFont::Bold);
  if (style & fsItalic) format.setFontItalic(true);
  if (style & fsUnderline) format.setFontUnderline(true);
  if (style & fsStrikeOut) format.setFontStrikeOut(true);
  return format;
}

}  // namespace

HighlighterAdapter::HighlighterAdapter(QTextDocument* document) : QSyntaxHighlighter(document) {}

HighlighterAdapter::~HighlighterAdapter() { SetHighlighter(nullptr); }

void HighlighterAdapter::SetHighlighter(TCustomHighlighter* highlighter) {
  if (highlighter == highlighter_) return;
  if (highlighter_) highlighter_->UnhookAttributeChange(&AttributesChanged, this);
  highlighter_ = highlighter;
  if (highlighter_) highlighter_->HookAttributeChange(&AttributesChanged, this);
  if (document()) rehighlight();
}

void HighlighterAdapter::AttributesChanged(void* context, TCustomHighlighter&) {
  static_cast<HighlighterAdapter*>(context)->rehighlight();
}

void HighlighterAdapter::highlightBlock(const QString& text) {
  if (!highlighter_) return;
  const QByteArray utf8 = text.toUtf8();
  // The block state holds the range plus one, so that -1 (no state yet) stays distinct.
  const int previous = previousBlockState();
  if (previous <= 0) {
    highlighter_->ResetRange();
  } else {
    highlighter_->SetRange(static_cast<std::uint32_t>(previous - 1));
  }
  // Token offsets are UTF-8 bytes; the document counts UTF-16 units.
  std::vector<int> unitAt(static_cast<std::size_t>(utf8.size()) + 1, 0);
  int unit = 0;
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    unitAt[static_cast<std::size_t>(i)] = unit;
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) unit += byte >= 0xF0 ? 2 : 1;
  }
  unitAt[static_cast<std::size_t>(utf8.size())] = static_cast<int>(text.size());
  highlighter_->SetLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                        currentBlock().blockNumber() + 1);
  while (!highlighter_->AtLineEnd()) {
    if (const THighlighterAttributes* attribute = highlighter_->TokenAttribute()) {
      const auto start = static_cast<std::size_t>(highlighter_->TokenStart());
      const std::size_t end = start + highlighter_->TokenText().size();
      if (end > start && end < unitAt.size()) {
        setFormat(unitAt[start], unitAt[end] - unitAt[start], FormatOf(*attribute));
      }
    }
    highlighter_->Next();
  }
  const std::uint32_t range = highlighter_->GetRange();
  setCurrentBlockState(static_cast<int>(range + 1));
}

}  // namespace tessaly
