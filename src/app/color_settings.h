// The logic of the "Color Settings" dialog: an edit of a copy of the working highlighter's
// styles, with defaults, clearing and colour scheme files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "highlight/language_registry.h"

namespace tessaly {

class ColorSettings {
 public:
  // Scheme files are offered in `schemeFolder`, which is created when missing each time a
  // file dialog opens.
  explicit ColorSettings(Desktop& desktop, std::string schemeFolder = SchemeFolderPath());

  // Shown for a language item (an index of AllLanguages()): the dialog's own instance of
  // that item takes the working instance's styles. Gives the attribute names for the combo,
  // in list order.
  std::vector<std::string> ShowLanguage(int language, Highlighter& working);

  // The dialog's instance of the language last shown, which the preview pane shows.
  Highlighter& instance() { return *copies_[language_]; }
  const Style& Attribute(int index) const { return copies_[language_]->styles()[index]; }
  // Each change shows in the preview at once.
  void SetForeground(int index, Color color);
  void SetBackground(int index, Color color);
  void SetFontStyle(int index, FontStyles style);
  // A few lines of the language last shown, so that the preview shows its colours; empty
  // for the languages of syntax definitions, which have none.
  std::string_view PreviewSample() const;

  void ClearAll();
  void RestoreDefaults();
  // Every attribute takes the look its kind has in the theme (`classic`: the defaults); a
  // theme that cannot be read is shown as an error and changes nothing.
  void StartFromTheme(const std::string& themeId);
  void SaveToFile();
  void LoadFromFile();
  // "OK (Apply Changes)": the working instance takes every attribute back.
  void Ok();

  // "ColorSchemes" beside the program when such a folder exists and can be written (a
  // portable or build-tree run), else in the user's data folder.
  static std::string SchemeFolderPath();

 private:
  FileDialogRequest SchemeDialog(const std::string& title) const;
  const LanguageInfo& language() const { return *languages_[language_]; }

  Desktop& desktop_;
  std::string schemeFolder_;
  template <class Change>
  void ChangeStyle(int index, Change change);

  std::vector<const LanguageInfo*> languages_ = AllLanguages();
  // Per language item: the dialog's own instance, made when the item is first shown.
  std::vector<std::unique_ptr<Highlighter>> copies_;
  int language_ = 0;
  Highlighter* working_ = nullptr;
};

}  // namespace tessaly
