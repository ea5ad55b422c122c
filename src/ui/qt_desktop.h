// The desktop services of the page logic, met with Qt: clipboard, file dialogs, error boxes
// and the desktop's file handler.
#pragma once

#include <QString>

#include "app/desktop.h"

class QWidget;

namespace tessaly {

class QtDesktop : public Desktop {
 public:
  explicit QtDesktop(QWidget* parent) : parent_(parent) {}

  std::optional<std::string> ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void SetClipboardRichText(const std::string& rtf, const std::string& html,
                            const std::string& plain) override;
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override;
  void ShowError(const std::string& text) override;
  void ShowInfo(const std::string& text) override;
  bool OpenWithShell(const std::string& path) override;

 private:
  QWidget* parent_;
};

// Turns a filter of the form "Name (*.a;*.b)|*.a;*.b|All Files|*.*" into Qt's
// "Name (*.a *.b);;All Files (*)".
QString ToQtFilter(const std::string& filter);

}  // namespace tessaly
