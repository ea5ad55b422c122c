#include "ui/highlighter_adapter.h"

#include <QTextCharFormat>
#include <QTimer>

#include "highlight/highlighter.h"

namespace tessaly {
namespace {

// A block's state is the range after it plus one, so that -1 (never coloured) stays
// distinct; kDeferred marks a block whose colours wait for a later slice. A block after a
// deferred one waits too, since the range it starts in is not known yet.
constexpr int kDeferred = -2;

// How long one turn of the event loop may spend colouring before it lets the window react.
constexpr qint64 kSliceMs = 30;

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

HighlighterAdapter::~HighlighterAdapter() { Detach(); }

void HighlighterAdapter::Detach() {
  if (highlighter_) highlighter_->UnhookAttributeChange(&AttributesChanged, this);
  highlighter_ = nullptr;
}

void HighlighterAdapter::SetHighlighter(TCustomHighlighter* highlighter) {
  if (highlighter == highlighter_) return;
  Detach();
  highlighter_ = highlighter;
  if (highlighter_) highlighter_->HookAttributeChange(&AttributesChanged, this);
  if (document()) rehighlight();
}

void HighlighterAdapter::AttributesChanged(void* context, TCustomHighlighter&) {
  static_cast<HighlighterAdapter*>(context)->rehighlight();
}

// A slice opens with the first block of a pass over the document, or of the first pass in a
// turn of the event loop, and holds blocks that follow one another; it closes when control is
// back in the loop or a pass starts elsewhere (the next keystroke, say), so small changes are
// always coloured at once.
bool HighlighterAdapter::SliceSpent(const QTextBlock& block) {
  const bool samePass = sliceOpen_ && block.previous() == lastBlock_;
  lastBlock_ = block;
  if (!samePass) {
    if (!sliceOpen_) QTimer::singleShot(0, this, [this] { sliceOpen_ = false; });
    sliceOpen_ = true;
    slice_.start();
  }
  return slice_.elapsed() >= kSliceMs;
}

void HighlighterAdapter::Defer(int blockNumber) {
  setCurrentBlockState(kDeferred);
  if (continueQueued_) {
    resumeAt_ = std::min(resumeAt_, blockNumber);
    return;
  }
  continueQueued_ = true;
  resumeAt_ = blockNumber;
  QTimer::singleShot(0, this, &HighlighterAdapter::Continue);
}

// Colours the next slice from the first deferred block on. Colouring a deferred block always
// changes its state, so Qt goes on to the next block until the slice is spent.
void HighlighterAdapter::Continue() {
  continueQueued_ = false;
  if (!highlighter_ || !document()) return;
  QTextBlock block = document()->findBlockByNumber(resumeAt_);
  while (block.isValid() && block.userState() != kDeferred) block = block.next();
  if (!block.isValid()) {
    emit coloured();
    return;
  }
  rehighlightBlock(block);
  if (!continueQueued_) {
    // The chain ended without running out of time; look for deferred blocks further on.
    continueQueued_ = true;
    resumeAt_ = block.blockNumber();
    QTimer::singleShot(0, this, &HighlighterAdapter::Continue);
  }
}

void HighlighterAdapter::highlightBlock(const QString& text) {
  if (!highlighter_) return;
  const QTextBlock block = currentBlock();
  const int previous = previousBlockState();
  const bool first = !block.previous().isValid();
  if ((!first && previous == kDeferred) || SliceSpent(block)) {
    if (first || previous != kDeferred || !continueQueued_) {
      Defer(block.blockNumber());
    } else {
      setCurrentBlockState(kDeferred);
    }
    return;
  }
  if (previous <= 0) {
    highlighter_->ResetRange();
  } else {
    highlighter_->SetRange(static_cast<std::uint32_t>(previous - 1));
  }
  const QByteArray utf8 = text.toUtf8();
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
                        block.blockNumber() + 1);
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
  setCurrentBlockState(static_cast<int>(highlighter_->GetRange() + 1));
}

}  // namespace tessaly
