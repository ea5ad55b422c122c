// The code editor of the text panes, a plain-text editor with an optional
// line-number gutter, coloured by one of our highlighters.
#pragma once

#include <QPlainTextEdit>
#include <memory>
#include <optional>

#include "app/text_pane.h"
#include "ui/working_progress.h"

namespace tessaly {

class HighlighterAdapter;

class CodeEdit : public QPlainTextEdit, public TextPane {
  Q_OBJECT

 public:
  explicit CodeEdit(const QString& objectName, bool gutter = false, QWidget* parent = nullptr);
  ~CodeEdit() override;

  LineList Lines() const override;
  // A large text is shown a slice at a time, read-only until it is all there; Lines() gives
  // the whole text at once all the same.
  void SetLines(const LineList& lines) override;
  void Clear() override;
  void ReplaceByEdit(const std::string& text) override;
  void SetHighlighter(Highlighter* highlighter) override;
  // Forgets the highlighter without colouring again, before the highlighter goes.
  void DetachHighlighter();

  int GutterWidth() const;
  // True while a large text is still being put into the editor.
  bool Filling() const { return fill_ != nullptr; }
  // True while the highlighter is still colouring blocks further down.
  bool Colouring() const;

 signals:
  // Only edits made through the editor (typing, deleting, pasting); never the program's own
  // filling or emptying.
  void edited();
  // The user stopped the filling of a large text; the pane is empty again.
  void fillCancelled();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Gutter;
  struct Fill {
    LineList lines;
    std::size_t next = 0;
    bool wasReadOnly = false;
    std::optional<WorkingStep> step;
  };

  void PaintGutter(QPaintEvent* event);
  void UpdateGutterWidth();
  void UpdateGutter(const QRect& rect, int dy);
  void OnContentsChange(int position, int removed, int added);
  void FillSlice();
  void StopFill();
  void CancelFill();

  Gutter* gutter_ = nullptr;
  HighlighterAdapter* adapter_ = nullptr;
  bool programChange_ = false;
  // Saved with LF, the platform's line end, unless the pane holds a file read with CR LF.
  bool writeLfOnly_ = true;
  int revision_ = 0;
  std::unique_ptr<Fill> fill_;
  // The lines as last read from the document, until its text changes.
  mutable LineList cache_;
  mutable bool cacheValid_ = false;
};

// Makes every code editor under `owner` forget its highlighter. An owner of highlighters calls
// it in its destructor: its members, the highlighters among them, go before the child widgets
// that point at them.
void DetachHighlighters(QObject& owner);

}  // namespace tessaly
