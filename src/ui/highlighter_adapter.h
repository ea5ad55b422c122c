// Colours a QTextDocument with one of our highlighters, keeping the lexer's state in the
// block state.
// A large document is coloured a slice at a time from the top, so the window stays live.
#pragma once

#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace tessaly {

class Highlighter;

class HighlighterAdapter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit HighlighterAdapter(QTextDocument* document);
  ~HighlighterAdapter() override;

  // Null shows plain text. The adapter listens for style changes and repaints at once.
  void SetHighlighter(Highlighter* highlighter);
  // Stops listening to the highlighter without colouring the document again: for when the
  // highlighter or the document is about to go.
  void Detach();
  Highlighter* highlighter() const { return highlighter_; }

  // True while blocks further down still wait for their colours.
  bool Colouring() const { return continueQueued_; }

 signals:
  // Every block has its colours.
  void coloured();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  static void StylesChanged(void* context, Highlighter& sender);
  class FormatSink;

  bool SliceSpent(const QTextBlock& block);
  void Defer(int blockNumber);
  void Continue();

  Highlighter* highlighter_ = nullptr;
  QElapsedTimer slice_;
  QTextBlock lastBlock_;
  bool sliceOpen_ = false;
  bool continueQueued_ = false;
  int resumeAt_ = 0;
};

}  // namespace tessaly
