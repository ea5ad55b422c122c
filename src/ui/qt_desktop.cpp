/*
 * Meets the Desktop interface with Qt: clipboard reading and writing, modal open and save dialogs,
 * message boxes, and opening a file with the desktop's handler. Every dialog and box is parented
 * to the widget given at construction. File filters arrive in a pipe-separated form and are turned
 * into Qt's by ToQtFilter before a dialog is built. OpenWithShell starts xdg-open and returns at
 * once, reporting a later failure from its finished handler.
 */
#include "ui/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tessaly {

// Parts are read in pairs, name then patterns; a trailing unpaired part is dropped by the i + 1 <
// size test. A name's " (" suffix is cut and rebuilt from the patterns, and "*.*" becomes "*":
// "Text (*.txt)|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*)". An empty filter gives an
// empty string.
QString ToQtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    const qsizetype paren = name.indexOf(" (");
    if (paren >= 0) name.truncate(paren);
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      if (pattern == "*.*") pattern = "*";
    }
    entries << name + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

std::optional<std::string> QtDesktop::ClipboardText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // No data or no text gives nullopt, which callers can tell apart from an empty text.
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void QtDesktop::SetClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtDesktop::SetClipboardRichText(const std::string& rtf, const std::string& html,
                                     const std::string& plain) {
  // The clipboard takes ownership of this QMimeData.
  auto* data = new QMimeData;
  const QByteArray rtfBytes = QByteArray::fromStdString(rtf);
  // The same bytes go under both RTF MIME types, so a reader asking for either finds them.
  data->setData("text/rtf", rtfBytes);
  data->setData("application/rtf", rtfBytes);
  data->setHtml(QString::fromStdString(html));
  data->setText(QString::fromStdString(plain));
  QApplication::clipboard()->setMimeData(data);
}

namespace {

std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, QString::fromStdString(request.title),
                     QString::fromStdString(request.initialFolder), ToQtFilter(request.filter));
  dialog.setAcceptMode(mode);
  // Opening requires an existing file; saving accepts a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // Added when the user types a name without a suffix.
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  // Cancelling, or accepting with nothing selected, gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtDesktop::ChooseFileToOpen(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDesktop::ChooseFileToSave(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptSave);
}

namespace {

QString MessageText(const std::string& text) {
  QString message = QString::fromStdString(text);
  // Carriage returns from CRLF line ends are dropped so the box shows plain line breaks.
  message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return message;
}

}  // namespace

void QtDesktop::ShowError(const std::string& text) {
  QMessageBox::critical(parent_, QStringLiteral("Error"), MessageText(text));
}

void QtDesktop::ShowInfo(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Information"), MessageText(text));
}

// The desktop's opener is started and watched: a handler that fails after it started (a
// browser that refuses to run, a file type nothing opens) ends it with a failure status,
// which the user hears of with the file's place. Its output goes nowhere, so that a browser
// it leaves running outlives the program unharmed; where there is no opener, Qt's own way
// of asking the desktop is the fallback.
bool QtDesktop::OpenWithShell(const std::string& path) {
  const QString file = QString::fromStdString(path);
  auto* opener = new QProcess(parent_);
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({file});
  // A QPointer, so the box gets a null parent if the widget is gone when the opener ends.
  const QPointer<QWidget> parent = parent_;
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, parent, file](int status, QProcess::ExitStatus exit) {
                     // deleteLater, because the process is still emitting this signal.
                     opener->deleteLater();
                     // Only a normal exit with status 0 is success; status 4 reads "ended with
                     // status 4", and a crash reads "stopped unexpectedly".
                     if (exit == QProcess::NormalExit && status == 0) return;
                     const QString how = exit == QProcess::NormalExit
                                             ? QStringLiteral("ended with status %1").arg(status)
                                             : QStringLiteral("stopped unexpectedly");
                     QMessageBox::critical(parent, QStringLiteral("Error"),
                                           QStringLiteral("The program that opens this file "
                                                          "failed (xdg-open %1):\n%2\nOpen it "
                                                          "by hand.")
                                               .arg(how, file));
                   });
  opener->start();
  // true means only that xdg-open started; a later failure is reported by the handler above.
  if (opener->waitForStarted()) return true;
  // Deleted at once, since a process that never started does not emit finished.
  delete opener;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace tessaly
