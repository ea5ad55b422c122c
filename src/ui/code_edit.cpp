#include "ui/code_edit.h"

#include <QPainter>
#include <QTextBlock>

#include "ui/highlighter_adapter.h"

namespace tessaly {

class TCodeEdit::Gutter : public QWidget {
 public:
  explicit Gutter(TCodeEdit* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

 private:
  TCodeEdit* editor_;
};

TCodeEdit::TCodeEdit(const QString& objectName, bool gutter, QWidget* parent)
    : QPlainTextEdit(parent), adapter_(new HighlighterAdapter(document())) {
  setObjectName(objectName);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(' ') * 8);
  revision_ = document()->revision();
  connect(document(), &QTextDocument::contentsChange, this, &TCodeEdit::OnContentsChange);
  if (gutter) {
    gutter_ = new Gutter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEdit::UpdateGutter);
    UpdateGutterWidth();
  }
}

LineList TCodeEdit::Lines() const {
  LineList list;
  list.writeLfOnly = writeLfOnly_;
  if (document()->isEmpty()) return list;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    list.lines.push_back(block.text().toStdString());
  }
  return list;
}

void TCodeEdit::SetLines(const LineList& lines) {
  programChange_ = true;
  QString text;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    if (i) text += QChar('\n');
    text += QString::fromStdString(lines.lines[i]);
  }
  setPlainText(text);
  writeLfOnly_ = lines.writeLfOnly;
  programChange_ = false;
}

void TCodeEdit::Clear() {
  programChange_ = true;
  clear();
  writeLfOnly_ = false;
  programChange_ = false;
}

void TCodeEdit::ReplaceByEdit(const std::string& text) {
  QString value = QString::fromStdString(text);
  value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  selectAll();
  insertPlainText(value);  // an edit: contentsChange notifies the page
}

void TCodeEdit::SetHighlighter(TCustomHighlighter* highlighter) {
  adapter_->SetHighlighter(highlighter);
}

void TCodeEdit::OnContentsChange(int, int, int) {
  // Re-colouring is reported as a contents change too, but only a change of text moves the
  // document's revision.
  const int revision = document()->revision();
  if (revision == revision_) return;
  revision_ = revision;
  if (programChange_) return;
  writeLfOnly_ = false;
  emit edited();
}

int TCodeEdit::GutterWidth() const {
  if (!gutter_) return 0;
  int digits = 1;
  for (int max = qMax(1, blockCount()); max >= 10; max /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void TCodeEdit::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void TCodeEdit::UpdateGutter(const QRect& rect, int dy) {
  if (dy) {
    gutter_->scroll(0, dy);
  } else {
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  }
}

void TCodeEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (gutter_) {
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
  }
}

void TCodeEdit::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), QColor(240, 240, 240));
  painter.setPen(Qt::gray);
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
