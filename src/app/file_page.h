// Which page a file handed to the desktop program (on its command line, or by a second start)
// opens on, and how it is opened there.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/desktop.h"

namespace tessaly {

// The pages of the main window, by their index in the page control.
enum class MainPage { kHtmlToOther = 0, kTextToHtml = 1, kRtfToHtml = 2, kCodeExporter = 3 };

struct FilePage {
  MainPage page = MainPage::kTextToHtml;
  int language = -1;  // for the Code Exporter: the index in Languages(); -1 elsewhere
};

// .rtf on "RTF to HTML", .htm and .html on "HTML to Other", an extension of a Code Exporter
// language on "Code Exporter" with that language, anything else on "TXT to HTML". Extensions
// are compared without regard to case.
FilePage PageForFile(std::string_view fileName);

// The index in AllLanguages() of the language that the file's name or, failing it, its first
// line tells, as `tessaly code` chooses it; -1 when neither tells one.
int LanguageIndexForFile(std::string_view fileName, std::string_view firstLine = {});

// Passes every request on to the desktop it wraps, except that the next open dialog is
// answered with a file chosen in advance. Opening a handed file thus runs the very steps of
// the page's "Load File", its error messages and resets included.
class PresetFileDesktop : public Desktop {
 public:
  explicit PresetFileDesktop(Desktop& desktop) : desktop_(desktop) {}

  void PresetNextOpen(std::string fileName) { preset_ = std::move(fileName); }
  // Drops a preset that no dialog asked for, so that it cannot answer a later one.
  void ClearPreset() { preset_.reset(); }

  std::optional<std::string> ClipboardText() override { return desktop_.ClipboardText(); }
  void SetClipboardText(const std::string& text) override { desktop_.SetClipboardText(text); }
  void SetClipboardRichText(const std::string& rtf, const std::string& html,
                            const std::string& plain) override {
    desktop_.SetClipboardRichText(rtf, html, plain);
  }
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override {
    return desktop_.ChooseFileToSave(request);
  }
  void ShowError(const std::string& text) override { desktop_.ShowError(text); }
  void ShowInfo(const std::string& text) override { desktop_.ShowInfo(text); }
  bool OpenWithShell(const std::string& path) override { return desktop_.OpenWithShell(path); }

 private:
  Desktop& desktop_;
  std::optional<std::string> preset_;
};

// What the main window does to open a file: show a page, choose a Code Exporter language,
// and run a page's "Load File" (indexed by MainPage).
struct PageActions {
  std::function<void(MainPage)> showPage;
  std::function<void(int)> chooseLanguage;
  std::array<std::function<void()>, 4> loadFile;
};

// Shows the file's page (choosing its language on the Code Exporter) and loads the file there
// through the page's own "Load File", the open dialog answered by `desktop` with the file.
void OpenFileOnItsPage(const std::string& fileName, PresetFileDesktop& desktop,
                       const PageActions& actions);

}  // namespace tessaly
