// TCodeEdit: the code editor of the text panes, a plain-text editor with an optional
// line-number gutter, coloured by one of our highlighters.
#pragma once

#include <QPlainTextEdit>

#include "app/text_pane.h"

namespace tessaly {

class HighlighterAdapter;

class TCodeEdit : public QPlainTextEdit, public TextPane {
  Q_OBJECT

 public:
  explicit TCodeEdit(const QString& objectName, bool gutter = false, QWidget* parent = nullptr);

  LineList Lines() const override;
  void SetLines(const LineList& lines) override;
  void Clear() override;
  void ReplaceByEdit(const std::string& text) override;
  void SetHighlighter(TCustomHighlighter* highlighter) override;

  int GutterWidth() const;

 signals:
  // Only edits made through the editor (typing, deleting, pasting); never the program's own
  // filling or emptying.
  void edited();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Gutter;
  void PaintGutter(QPaintEvent* event);
  void UpdateGutterWidth();
  void UpdateGutter(const QRect& rect, int dy);
  void OnContentsChange(int position, int removed, int added);

  Gutter* gutter_ = nullptr;
  HighlighterAdapter* adapter_ = nullptr;
  bool programChange_ = false;
  bool writeLfOnly_ = false;
  int revision_ = 0;
};

}  // namespace tessaly
