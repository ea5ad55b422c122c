// The highlighter instances that the main window's panes show, built from the language
// registry with the settings each pane gives its instance.
#pragma once

#include <memory>
#include <string_view>

#include "app/html_script_page.h"
#include "highlight/highlighter.h"

namespace tessaly {

// A highlighter of a registered language with its default look, or null for an unknown id.
std::unique_ptr<Highlighter> MakeHighlighter(std::string_view languageId);

struct PaneHighlighters {
  std::unique_ptr<Highlighter> html;  // input and output panes of HTML
  // The output of "HTML to Other" per target: Visual Basic for ASP, PHP with a string colour
  // of its own for each other target.
  std::array<std::unique_ptr<Highlighter>, 5> scriptTargets;

  HtmlToScriptPage::TargetHighlighters TargetPointers() const;
};

PaneHighlighters MakePaneHighlighters();

}  // namespace tessaly
