/*
 * Chooses a main-window page for a handed file by its extension, asking the language detector when
 * the extension is not RTF or HTML, and opens the file there. OpenFileOnItsPage switches the page
 * first, then presets the wrapper's next open dialog so that the page's own Load File reads the
 * file, and clears the preset afterwards.
 */
#include "app/file_page.h"

#include <strings.h>

#include <utility>

#include "highlight/language_detector.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// Only the last path component counts: for "a.b/readme" the part before the slash is cut first, so
// rfind finds no dot and the extension is empty rather than "b/readme".
std::string_view Extension(std::string_view fileName) {
  const auto slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const auto dot = fileName.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return {};
  return fileName.substr(dot + 1);
}

bool IsOneOf(std::string_view extension, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    // The sizes are compared first because strncasecmp stops after name.size() characters; without
    // that check "html" would match "htm".
    if (extension.size() == name.size() &&
        ::strncasecmp(extension.data(), name.data(), name.size()) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

FilePage PageForFile(std::string_view fileName) {
  const std::string_view extension = Extension(fileName);
  if (IsOneOf(extension, {"rtf"})) return {MainPage::kRtfToHtml};
  if (IsOneOf(extension, {"htm", "html"})) return {MainPage::kHtmlToOther};
  // No first line is passed here, so only the file name decides the language.
  if (const int language = LanguageIndexForFile(fileName); language >= 0) {
    return {MainPage::kCodeExporter, language};
  }
  return {MainPage::kTextToHtml};
}

int LanguageIndexForFile(std::string_view fileName, std::string_view firstLine) {
  const LanguageInfo* language = DetectLanguage(fileName, firstLine);
  if (!language) return -1;
  const std::vector<const LanguageInfo*> languages = AllLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i] == language) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> PresetFileDesktop::ChooseFileToOpen(const FileDialogRequest& request) {
  // std::exchange hands out the preset and empties it in one step, so it answers exactly one
  // dialog.
  if (preset_) return std::exchange(preset_, std::nullopt);
  return desktop_.ChooseFileToOpen(request);
}

void OpenFileOnItsPage(const std::string& fileName, PresetFileDesktop& desktop,
                       const PageActions& actions) {
  const FilePage target = PageForFile(fileName);
  actions.showPage(target.page);
  if (target.page == MainPage::kCodeExporter) actions.chooseLanguage(target.language);
  desktop.PresetNextOpen(fileName);
  actions.loadFile[static_cast<int>(target.page)]();
  desktop.ClearPreset();
}

}  // namespace tessaly
