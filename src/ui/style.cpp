#include "ui/style.h"

#include <QIcon>
#include <QPalette>
#include <QWidget>
#include <cstdlib>

// The icon pictures live in this static library, whose unreferenced parts the linker would
// leave out of a program.
static void LoadIconResources() { Q_INIT_RESOURCE(tessaly); }

namespace tessaly {

QIcon ProgramIcon() {
  LoadIconResources();
  QIcon icon(":/tessaly.svg");
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/tessaly-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

void ApplyFormBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(214, 223, 247));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

std::string SupportAddress() {
  if (const char* address = std::getenv("TESSALY_SUPPORT_ADDRESS"); address && *address) {
    return address;
  }
  return "support@tessaly.example";
}

}  // namespace tessaly
