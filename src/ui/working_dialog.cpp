/*
 * Builds the Working... tool window: the form background and one bold, centred Please, wait...
 * label. The label has a fixed size, and through the layout that size sets the size of the dialog.
 */
#include "ui/working_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/style.h"
#include "ui/widgets.h"

namespace tessaly {

WorkingDialog::WorkingDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Form12");
  setWindowTitle("Working...");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
  ApplyFormBackground(this);
  auto* layout = new QVBoxLayout(this);
  QLabel* wait = NamedLabel("Panel1c", "Please, wait...");
  QFont bold = wait->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  wait->setFont(bold);
  wait->setAlignment(Qt::AlignCenter);
  wait->setFixedSize(253, 77);
  layout->addWidget(wait);
}

}  // namespace tessaly
