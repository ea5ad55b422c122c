// Colours a QTextDocument with one of our highlighters, keeping the range in the block state.
#pragma once

#include <QSyntaxHighlighter>

namespace tessaly {

class TCustomHighlighter;

class HighlighterAdapter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit HighlighterAdapter(QTextDocument* document);
  ~HighlighterAdapter() override;

  // Null shows plain text. The adapter listens for attribute changes and repaints at once.
  void SetHighlighter(TCustomHighlighter* highlighter);
  TCustomHighlighter* highlighter() const { return highlighter_; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  static void AttributesChanged(void* context, TCustomHighlighter& sender);

  TCustomHighlighter* highlighter_ = nullptr;
};

}  // namespace tessaly
