// Small widgets and helpers that the pages share.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

namespace tessaly {

// A radio button that reports every mouse press with its button before Qt checks it, so a
// page can convert on the press as its buttons promise.
class PressRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  PressRadioButton(const QString& objectName, const QString& caption);

 signals:
  void mousePressed(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

QPushButton* NamedButton(const QString& objectName, const QString& caption);
QLabel* NamedLabel(const QString& objectName, const QString& caption);

// A row as the pages have above and below their panes: `left` from the left edge, then a
// stretch, then `right` at the right edge, so that the buttons keep their place however wide
// the window is.
QHBoxLayout* EdgeRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

void SetBold(QWidget* widget);

// Tab and Shift+Tab go through the widgets in this order: the order in which a user reads
// them, not the order in which they were made. All must be in one window already.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

// Checks the button at `index` of the group and unchecks the others; -1 unchecks all.
void CheckOnly(std::initializer_list<QAbstractButton*> group, int index);

}  // namespace tessaly
