#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>

#include "app/temp_folder.h"
#include "langdef/definition_languages.h"
#include "ui/main_window.h"
#include "ui/single_instance.h"
#include "ui/style.h"

namespace {

// A running instance has a current folder of its own, so files are handed over by their
// absolute names.
QStringList AbsoluteNames(const QStringList& arguments) {
  QStringList names;
  for (const QString& argument : arguments) {
    if (!argument.isEmpty()) names << QFileInfo(argument).absoluteFilePath();
  }
  return names;
}

// Every page holds one input, so only the first file is opened.
void OpenFirst(tessaly::MainWindow& window, const QStringList& files) {
  if (!files.isEmpty()) window.OpenFile(QFile::encodeName(files.front()).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // No display name: Qt would append it to every window title on X11, and the main window's
  // title is exactly "Tessaly HTML Converter 3.0".
  QApplication::setApplicationName("Tessaly HTML Converter");
  QApplication::setWindowIcon(tessaly::ProgramIcon());
  const QStringList files = AbsoluteNames(QApplication::arguments().mid(1));
  tessaly::SingleInstance guard;
  if (guard.HandOverToRunningInstance(files)) return 0;
  // What runs that ended without cleaning up left behind (a running instance would have
  // answered above).
  tessaly::RemoveStaleTempFiles(tessaly::PrivateTempFolder(), std::chrono::hours(24));
  // The installed syntax definitions join our languages in the Code Exporter's list.
  static const tessaly::langdef::DefinitionLanguages definitions(
      tessaly::langdef::DefinitionCatalog::DefaultFolders(),
      [](const std::string& warning) { qWarning("%s", warning.c_str()); });
  tessaly::UseLanguageProvider(&definitions);
  tessaly::MainWindow window;
  QObject::connect(&guard, &tessaly::SingleInstance::secondStart, &window,
                   [&window](const QStringList& handed) {
                     window.BringToFront();
                     OpenFirst(window, handed);
                   });
  window.show();
  // Once the window is on screen, so that a message about the file has a window to sit on.
  QMetaObject::invokeMethod(
      &window, [&window, files] { OpenFirst(window, files); }, Qt::QueuedConnection);
  return QApplication::exec();
}
