#include "ui/style.h"

#include <QPalette>
#include <QWidget>
#include <cstdlib>

namespace tessaly {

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
