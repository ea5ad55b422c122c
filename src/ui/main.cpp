#include <QApplication>

#include "ui/main_window.h"
#include "ui/single_instance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessaly HTML Converter");
  QApplication::setApplicationDisplayName("Tessaly HTML Converter");
  QApplication::setWindowIcon(QIcon(":/tessaly.svg"));
  tessaly::SingleInstance guard;
  if (guard.HandOverToRunningInstance(QApplication::arguments().mid(1))) return 0;
  tessaly::TForm1 window;
  QObject::connect(&guard, &tessaly::SingleInstance::secondStart, &window,
                   [&window](const QStringList&) { window.BringToFront(); });
  window.show();
  return QApplication::exec();
}
