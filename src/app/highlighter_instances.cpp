/*
 * Builds the highlighters for the main window's panes from the language registry, giving four of
 * the script targets a PHP highlighter each with a String colour of its own.
 */
#include "app/highlighter_instances.h"

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// PHP's highlighter with a string colour of its own.
std::unique_ptr<Highlighter> PhpWithStrings(Color stringForeground) {
  auto highlighter = MakeHighlighter("php");
  // The style table is copied, edited and set back whole, so each instance gets its own String
  // colour without touching the others.
  StyleTable styles = highlighter->styles();
  styles.Named("String").foreground = stringForeground;
  highlighter->SetStyles(std::move(styles));
  return highlighter;
}

}  // namespace

std::unique_ptr<Highlighter> MakeHighlighter(std::string_view languageId) {
  const LanguageInfo* language = FindLanguage(languageId);
  return language ? NewHighlighter(*language) : nullptr;
}

// The pointers stay owned by scriptTargets and are valid only while this set lives.
HtmlToScriptPage::TargetHighlighters PaneHighlighters::TargetPointers() const {
  HtmlToScriptPage::TargetHighlighters pointers{};
  for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] = scriptTargets[i].get();
  return pointers;
}

PaneHighlighters MakePaneHighlighters() {
  PaneHighlighters set;
  set.html = MakeHighlighter("html");
  // The array is indexed by the enum's value, so ScriptTarget must number its five targets 0 to 4.
  const auto slot = [&set](ScriptTarget target) -> auto& {
    return set.scriptTargets[static_cast<std::size_t>(target)];
  };
  slot(ScriptTarget::Asp) = MakeHighlighter("asp");
  slot(ScriptTarget::Perl) = PhpWithStrings(kPurple);
  slot(ScriptTarget::Php) = PhpWithStrings(kTeal);
  slot(ScriptTarget::Jsp) = PhpWithStrings(kMaroon);
  slot(ScriptTarget::JavaScript) = PhpWithStrings(kRed);
  return set;
}

}  // namespace tessaly
