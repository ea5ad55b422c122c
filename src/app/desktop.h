// The desktop services the page logic uses: clipboard, file dialogs, error boxes and the
// shell. The desktop program implements them with Qt; tests with a fake.
#pragma once

#include <optional>
#include <string>

namespace tessaly {

struct FileDialogRequest {
  std::string title;             // empty: the desktop's own title
  std::string filter;            // "HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"
  std::string defaultExtension;  // without dot; added when the user types a name without one
  std::string initialFolder;     // empty: wherever the desktop places the dialog
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The clipboard's text, or nothing when it holds none.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Puts one document on the clipboard in several forms at once, so that a word processor
  // pastes the RTF, a web editor the HTML and a plain editor the text.
  virtual void SetClipboardRichText(const std::string& rtf, const std::string& html,
                                    const std::string& plain) = 0;

  // A chosen file name, or nothing when the dialog was cancelled. Save dialogs ask before
  // overwriting an existing file.
  virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) = 0;

  // A modal error box captioned "Error" with one OK button.
  virtual void ShowError(const std::string& text) = 0;
  // A modal box captioned "Information" with one OK button, for news that is no failure.
  virtual void ShowInfo(const std::string& text) = 0;

  // Asks the desktop to open the file with its handler; false when the request itself
  // could not be made.
  virtual bool OpenWithShell(const std::string& path) = 0;
};

}  // namespace tessaly
