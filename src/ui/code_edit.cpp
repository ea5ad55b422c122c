/*
 * Shows a text pane's lines in a plain-text editor and reads them back, keeping a copy of the
 * lines so that repeated reads skip splitting the document again. SetLines puts short texts in at
 * once. Long texts go through FillSlice, which inserts batches of lines for about kFillSliceMs per
 * turn of the event loop and queues itself again until done, reporting progress to a WorkingStep
 * whose cancel empties the pane. programChange_ is set around every insertion the program makes,
 * so OnContentsChange emits edited only for changes made through the editor. The optional gutter
 * paints line numbers beside the visible blocks and widens as the digit count grows.
 */
#include "ui/code_edit.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>

#include "ui/highlighter_adapter.h"

namespace tessaly {
namespace {

// Texts of up to this many lines go into the editor in one step; longer ones a slice at a
// time, since Qt needs about a second per 100 000 lines on this class of machine.
constexpr std::size_t kDirectLines = 5000;
// Each insertText call carries at most this many lines, and the time is checked only between
// calls, so a slice can run past kFillSliceMs by one insert.
constexpr std::size_t kLinesPerInsert = 500;
constexpr qint64 kFillSliceMs = 25;

// Lines joined by LF into one QString: one conversion for many lines rather than one each.
QString JoinedText(const std::vector<std::string>& lines, std::size_t from, std::size_t to,
                   bool leadingBreak) {
  // The count starts at to - from, one byte per line for the LF separators. For lines {"ab","c"}
  // with no leading break it reserves 2 + 3 = 5 bytes for the 4-byte "ab\nc".
  std::size_t bytes = to - from;
  for (std::size_t i = from; i < to; ++i) bytes += lines[i].size();
  std::string joined;
  joined.reserve(bytes);
  for (std::size_t i = from; i < to; ++i) {
    // A leading LF joins this slice to the last line of the previous slice, which ended without
    // one. The first slice starts without one, so the document gains no empty first line.
    if (i > from || leadingBreak) joined += '\n';
    joined += lines[i];
  }
  return QString::fromUtf8(joined.data(), static_cast<qsizetype>(joined.size()));
}

// The document's blocks are separated by U+2029 in its raw text.
std::vector<std::string> SplitBlocks(const QByteArray& utf8) {
  static constexpr std::string_view kSeparator = "\xE2\x80\xA9";
  std::vector<std::string> lines;
  const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  std::size_t start = 0;
  // Each separator closes one line, and the text after the last separator is always one more line.
  // So n separators give n + 1 lines, and a text ending in a separator gives an empty last line.
  for (std::size_t at; (at = text.find(kSeparator, start)) != std::string_view::npos;
       start = at + kSeparator.size()) {
    lines.emplace_back(text.substr(start, at - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

// A child widget in the editor's left margin that only forwards its size and its painting to the
// editor, which holds all the line-number logic.
class CodeEdit::Gutter : public QWidget {
 public:
  explicit Gutter(CodeEdit* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

 private:
  CodeEdit* editor_;
};

CodeEdit::CodeEdit(const QString& objectName, bool gutter, QWidget* parent)
    : QPlainTextEdit(parent), adapter_(new HighlighterAdapter(document())) {
  setObjectName(objectName);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control, as everywhere else in the window, instead of typing a
  // tab character that keeps the keyboard in the pane.
  setTabChangesFocus(true);
  // Eight space widths of the monospace font, so tab characters line up on eight-column stops.
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(' ') * 8);
  // Starting from the current revision makes OnContentsChange ignore reported changes until the
  // text itself changes.
  revision_ = document()->revision();
  connect(document(), &QTextDocument::contentsChange, this, &CodeEdit::OnContentsChange);
  if (gutter) {
    gutter_ = new Gutter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    // updateRequest comes whenever the viewport scrolls or repaints, and the gutter follows it.
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEdit::UpdateGutter);
    UpdateGutterWidth();
  }
}

CodeEdit::~CodeEdit() = default;

LineList CodeEdit::Lines() const {
  LineList list;
  // During a fill, the whole text comes from the lines being filled rather than from the partly
  // filled document.
  if (fill_) {
    list.lines = fill_->lines.lines;
  } else {
    if (!cacheValid_) {
      cache_.lines.clear();
      // An empty document gives no lines, rather than the single empty line that SplitBlocks would
      // return for empty text.
      if (!document()->isEmpty()) cache_.lines = SplitBlocks(document()->toRawText().toUtf8());
      cacheValid_ = true;
    }
    list.lines = cache_.lines;
  }
  list.writeLfOnly = writeLfOnly_;
  return list;
}

void CodeEdit::SetLines(const LineList& lines) {
  StopFill();
  writeLfOnly_ = lines.writeLfOnly;
  programChange_ = true;
  // With kDirectLines at 5000, a 5000-line text goes in at once, and a 5001-line text goes through
  // FillSlice.
  if (lines.lines.size() <= kDirectLines) {
    setPlainText(JoinedText(lines.lines, 0, lines.lines.size(), false));
    programChange_ = false;
    // The cache is set after setPlainText, because the contents change that setPlainText caused
    // has just marked the cache stale.
    cache_ = lines;
    cacheValid_ = true;
    return;
  }
  clear();
  programChange_ = false;
  // Filling is no step the user could undo, and an undo record of a large text is costly.
  document()->setUndoRedoEnabled(false);
  fill_ = std::make_unique<Fill>();
  fill_->lines = lines;
  // The earlier read-only state is kept so that StopFill can restore it. Meanwhile the pane stays
  // read-only, so no typing mixes into the slices.
  fill_->wasReadOnly = isReadOnly();
  fill_->step.emplace(this, [this] { CancelFill(); });
  setReadOnly(true);
  // The first slice runs at once; later slices come from the event loop.
  FillSlice();
  moveCursor(QTextCursor::Start);
}

void CodeEdit::FillSlice() {
  // A slice queued before StopFill or Clear finds no fill and does nothing.
  if (!fill_) return;
  QElapsedTimer slice;
  slice.start();
  const std::vector<std::string>& lines = fill_->lines.lines;
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  programChange_ = true;
  do {
    const std::size_t to = std::min(lines.size(), fill_->next + kLinesPerInsert);
    cursor.insertText(JoinedText(lines, fill_->next, to, fill_->next > 0));
    fill_->next = to;
  } while (fill_->next < lines.size() && slice.elapsed() < kFillSliceMs);
  programChange_ = false;
  // When the last line is in, the lines move into the cache. cacheValid_ is set only after this,
  // since the inserts' contents changes marked the cache stale.
  if (fill_->next == lines.size()) {
    cache_.lines = std::move(fill_->lines.lines);
    StopFill();
    cacheValid_ = true;
    return;
  }
  // The zero-delay single shot hands control back to the event loop before the next slice, so the
  // window can repaint and react between slices.
  QTimer::singleShot(0, this, &CodeEdit::FillSlice);
  // Progress is the share of lines placed: 1500 of 6000 lines reports 0.25.
  fill_->step->Report(static_cast<double>(fill_->next) /
                      static_cast<double>(fill_->lines.lines.size()));
}

// Restores the state from before the fill and drops the fill. Text already inserted stays in the
// document.
void CodeEdit::StopFill() {
  if (!fill_) return;
  setReadOnly(fill_->wasReadOnly);
  document()->setUndoRedoEnabled(true);
  fill_.reset();
}

void CodeEdit::CancelFill() {
  Clear();
  emit fillCancelled();
}

void CodeEdit::Clear() {
  StopFill();
  cacheValid_ = false;
  programChange_ = true;
  clear();
  writeLfOnly_ = true;
  programChange_ = false;
}

// Unlike SetLines, this edits through the selection with programChange_ unset, so the change is
// undoable and counts as the user's edit.
void CodeEdit::ReplaceByEdit(const std::string& text) {
  StopFill();
  cacheValid_ = false;
  QString value = QString::fromStdString(text);
  value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  selectAll();
  insertPlainText(value);  // an edit: contentsChange notifies the page
}

void CodeEdit::DetachHighlighter() { adapter_->Detach(); }

// findChildren searches recursively, so it also reaches editors nested inside other widgets.
void DetachHighlighters(QObject& owner) {
  for (CodeEdit* edit : owner.findChildren<CodeEdit*>()) edit->DetachHighlighter();
}

void CodeEdit::SetHighlighter(Highlighter* highlighter) {
  adapter_->SetHighlighter(highlighter);
}

bool CodeEdit::Colouring() const { return adapter_->Colouring(); }

void CodeEdit::OnContentsChange(int, int, int) {
  // Re-colouring is reported as a contents change too, but only a change of text moves the
  // document's revision.
  const int revision = document()->revision();
  if (revision == revision_) return;
  revision_ = revision;
  // Any change of text marks the cache stale, the program's own changes included; only the signal
  // is held back for those.
  cacheValid_ = false;
  if (programChange_) return;
  emit edited();
}

int CodeEdit::GutterWidth() const {
  if (!gutter_) return 0;
  int digits = 1;
  // The digit count comes from the highest line number, with at least three digits. 9 or 999 lines
  // give three digit widths, 1000 lines give four, and 8 pixels of padding are added.
  for (int max = qMax(1, blockCount()); max >= 10; max /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void CodeEdit::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void CodeEdit::UpdateGutter(const QRect& rect, int dy) {
  // On a scroll the gutter's pixels move by dy along with the text. Otherwise only the strip
  // beside the repainted rectangle is redrawn.
  if (dy) {
    gutter_->scroll(0, dy);
  } else {
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  }
}

void CodeEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // The gutter sits in the viewport margin set by UpdateGutterWidth, so its geometry must be set
  // by hand on each resize.
  if (gutter_) {
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
  }
}

void CodeEdit::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), QColor(240, 240, 240));
  painter.setPen(Qt::gray);
  // Walks the blocks from the first visible one, tracking each block's top in viewport
  // coordinates, and stops past the bottom of the area being repainted. Numbers are one-based and
  // right-aligned 4 pixels in from the gutter's edge.
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible()) {
      painter.drawText(0, top, gutter_->width() - 4, height, Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

}  // namespace tessaly
