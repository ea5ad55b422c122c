// The logic of the "Color Settings" dialog: an edit of a copy of the working highlighter's
// attributes, with defaults, clearing and colour scheme files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "highlight/language_registry.h"

namespace tessaly {

class ColorSettings {
 public:
  explicit ColorSettings(Desktop& desktop) : desktop_(desktop) {}

  // Shown for a language: the dialog's own instance takes the working instance's colours
  // and styles position by position. Gives the attribute names for the combo.
  std::vector<std::string> FormShow(const LanguageInfo& language, TCustomHighlighter& working);

  // The dialog's instance, which the preview pane shows.
  TCustomHighlighter* instance() { return copy_.get(); }
  THighlighterAttributes& Attribute(int index) { return *copy_->AttributeAt(index); }

  void ClearAll();
  void RestoreDefaults();
  void SaveToFile();
  void LoadFromFile();
  // "OK (Apply Changes)": the working instance takes every attribute back.
  void Ok();

  // "ColorSchemes" beside the program when that folder can be written, else in the user's
  // data folder; created when missing.
  static std::string SchemeFolder();

 private:
  FileDialogRequest SchemeDialog(const std::string& verb) const;

  Desktop& desktop_;
  const LanguageInfo* language_ = nullptr;
  TCustomHighlighter* working_ = nullptr;
  std::unique_ptr<TCustomHighlighter> copy_;
};

// Copies foreground, background and style of each attribute position from one instance to
// another of the same class.
void CopyLooks(const TCustomHighlighter& from, TCustomHighlighter& to);

}  // namespace tessaly
