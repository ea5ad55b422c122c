// The page "HTML to Other": HTML in the input pane becomes an ASP, Perl, PHP, JSP or
// JavaScript program in the output pane when a target button is pressed.
#pragma once

#include <array>
#include <optional>

#include "app/desktop.h"
#include "app/text_pane.h"
#include "convert/html_to_script.h"
#include "core/encoding.h"

namespace tessaly {

class Highlighter;

class HtmlToScriptPage {
 public:
  // The output pane shows each target's program with that target's highlighter (null: plain).
  using TargetHighlighters = std::array<Highlighter*, 5>;

  HtmlToScriptPage(TextPane& input, TextPane& output, Desktop& desktop,
                   TargetHighlighters highlighters, Encoding encoding = Encoding::Utf8);

  // A mouse button pressed on a target button: converts. Only the left button also checks
  // the target, as a click does.
  void TargetMouseDown(ScriptTarget target, bool leftButton);
  // A target checked some other way (the arrow keys, the space bar) converts too, so that the
  // output and Save always follow the checked target; the one already checked converts nothing.
  void TargetChecked(ScriptTarget target);
  std::optional<ScriptTarget> checked() const { return checked_; }

  void InputChanged() { Reset(); }  // an edit of the input pane
  void LoadFile();
  void Paste();
  void Copy();
  void Save();
  void Reset();

  static constexpr const char* kLoadFilter =
      "HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*";

 private:
  void Convert(ScriptTarget target);

  TextPane& input_;
  TextPane& output_;
  Desktop& desktop_;
  TargetHighlighters highlighters_;
  Encoding encoding_;
  std::optional<ScriptTarget> checked_;
};

}  // namespace tessaly
