// The page "TXT to HTML": plain text becomes HTML when a mode button is pressed, optionally
// wrapped in the header and footer templates.
#pragma once

#include <optional>

#include "app/desktop.h"
#include "app/text_pane.h"
#include "convert/header_footer_templates.h"
#include "convert/text_to_html.h"

namespace tessaly {

class TextToHtmlPage {
 public:
  TextToHtmlPage(TextPane& input, TextPane& output, Desktop& desktop,
                 HeaderFooterTemplates& templates, Encoding encoding = Encoding::Utf8);

  // A mouse button pressed on a mode button: converts; the left button also checks it.
  void ModeMouseDown(BlankMode mode, bool leftButton);
  void SetChecked(std::optional<BlankMode> mode) { checked_ = mode; }
  std::optional<BlankMode> checked() const { return checked_; }

  // "Add Header" released; the box already shows its new state.
  void AddHeaderReleased(bool checked);

  // "Change Header": empties the output and unchecks the modes before the dialog shows.
  void ChangeHeaderClicked() { Reset(); }

  void InputChanged() { Reset(); }
  void LoadFile();
  void Paste();
  void Copy();
  void Save();
  void Preview();
  void Reset();

  static constexpr const char* kLoadFilter =
      "Text Files (*.txt)|*.txt|HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*";
  static constexpr const char* kSaveFilter =
      "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*";

 private:
  void Convert(BlankMode mode);

  TextPane& input_;
  TextPane& output_;
  Desktop& desktop_;
  HeaderFooterTemplates& templates_;
  Encoding encoding_;
  std::optional<BlankMode> checked_;
  bool addHeader_ = false;
};

}  // namespace tessaly
