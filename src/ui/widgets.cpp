/*
 * Small builders that the pages share: buttons and labels made with their object names, edge rows,
 * bold fonts, tab order, a group check, and a radio button that reports presses. The buttons,
 * labels and rows come back without a parent, and the caller's layout then takes them.
 */
#include "ui/widgets.h"

#include <QMouseEvent>

namespace tessaly {

PressRadioButton::PressRadioButton(const QString& objectName, const QString& caption)
    : QRadioButton(caption) {
  setObjectName(objectName);
}

void PressRadioButton::mousePressEvent(QMouseEvent* event) {
  // Emitted before the base class handles the press, so listeners see the state before any check.
  emit mousePressed(event->button());
  QRadioButton::mousePressEvent(event);
}

QPushButton* NamedButton(const QString& objectName, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  return button;
}

QLabel* NamedLabel(const QString& objectName, const QString& caption) {
  auto* label = new QLabel(caption);
  label->setObjectName(objectName);
  return label;
}

QHBoxLayout* EdgeRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : left) row->addWidget(widget);
  row->addStretch(1);
  for (QWidget* widget : right) row->addWidget(widget);
  return row;
}

void SetBold(QWidget* widget) {
  QFont bold = widget->font();
  bold.setBold(true);
  widget->setFont(bold);
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    // Each widget is linked after the one before it; a list of one widget sets nothing.
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void CheckOnly(std::initializer_list<QAbstractButton*> group, int index) {
  int i = 0;
  for (QAbstractButton* button : group) {
    // Auto-exclusive buttons refuse to be unchecked one by one.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    // The counter moves on for every button, so index counts positions in the list as given.
    button->setChecked(i++ == index);
    button->setAutoExclusive(exclusive);
  }
}

}  // namespace tessaly
