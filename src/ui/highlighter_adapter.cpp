#include "ui/highlighter_adapter.h"

#include <QTextCharFormat>
#include <QTimer>

#include "highlight/highlighter.h"
#include "highlight/lexer.h"

namespace tessaly {
namespace {

// A block's state is the lexer's state after it plus one, so that -1 (never coloured) stays
// distinct; kDeferred marks a block whose colours wait for a later slice. A block after a
// deferred one waits too, since the state it starts in is not known yet.
constexpr int kDeferred = -2;

// How long one turn of the event loop may spend colouring before it lets the window react.
constexpr qint64 kSliceMs = 30;

QColor ToQColor(Color color) {
  const Color rgb = ResolveSystemColor(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QTextCharFormat FormatOf(const Style& look) {
  QTextCharFormat format;
  if (look.foreground != kNoColor) format.setForeground(ToQColor(look.foreground));
  if (look.background != kNoColor) format.setBackground(ToQColor(look.background));
  const FontStyles style = look.fontStyle;
  if (style & kBold) format.setFontWeight(QFont::Bold);
  if (style & kItalic) format.setFontItalic(true);
  if (style & kUnderline) format.setFontUnderline(true);
  if (style & kStrikeOut) format.setFontStrikeOut(true);
  return format;
}

}  // namespace

HighlighterAdapter::HighlighterAdapter(QTextDocument* document) : QSyntaxHighlighter(document) {}

HighlighterAdapter::~HighlighterAdapter() { Detach(); }

void HighlighterAdapter::Detach() {
  if (highlighter_) highlighter_->UnhookStyleChange(&StylesChanged, this);
  highlighter_ = nullptr;
}

void HighlighterAdapter::SetHighlighter(Highlighter* highlighter) {
  if (highlighter == highlighter_) return;
  Detach();
  highlighter_ = highlighter;
  if (highlighter_) highlighter_->HookStyleChange(&StylesChanged, this);
  if (document()) rehighlight();
}

void HighlighterAdapter::StylesChanged(void* context, Highlighter&) {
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

// Gives each token of the block the format of its style.
class HighlighterAdapter::FormatSink final : public TokenSink {
 public:
  FormatSink(HighlighterAdapter& adapter, const StyleTable& styles, const std::vector<int>& unitAt)
      : adapter_(adapter), styles_(styles), unitAt_(unitAt) {}

  void Take(std::span<const Token> tokens) override {
    for (const Token& token : tokens) {
      if (token.style < 0 || token.style >= styles_.Count()) continue;
      const std::size_t end = token.start + token.length;
      if (token.length != 0 && end < unitAt_.size()) {
        adapter_.setFormat(unitAt_[token.start], unitAt_[end] - unitAt_[token.start],
                           FormatOf(styles_[token.style]));
      }
    }
  }

 private:
  HighlighterAdapter& adapter_;
  const StyleTable& styles_;
  const std::vector<int>& unitAt_;
};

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
  const Lexer& lexer = highlighter_->lexer();
  const LexState state =
      previous <= 0 ? lexer.InitialState() : static_cast<LexState>(previous - 1);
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
  FormatSink sink(*this, highlighter_->styles(), unitAt);
  const LexState next =
      lexer.ScanLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                     state, highlighter_->encoding(), sink);
  setCurrentBlockState(static_cast<int>(next + 1));
}

}  // namespace tessaly
