#include "app/highlighter_instances.h"

#include "highlight/language_registry.h"
#include "highlight/php_highlighter.h"
#include "highlight/vb_highlighter.h"

namespace tessaly {

std::unique_ptr<TCustomHighlighter> MakeHighlighter(std::string_view languageId) {
  const LanguageInfo* language = FindLanguage(languageId);
  return language ? language->create() : nullptr;
}

HtmlToScriptPage::TargetHighlighters PaneHighlighters::TargetPointers() const {
  HtmlToScriptPage::TargetHighlighters pointers{};
  for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] = scriptTargets[i].get();
  return pointers;
}

PaneHighlighters MakePaneHighlighters() {
  PaneHighlighters set;
  set.html = MakeHighlighter("html");
  const auto slot = [&set](ScriptTarget target) -> auto& {
    return set.scriptTargets[static_cast<std::size_t>(target)];
  };
  slot(ScriptTarget::Asp) = NewAspHighlighter();
  slot(ScriptTarget::Perl) = NewPHPHighlighter(clPurple);
  slot(ScriptTarget::Php) = NewPHPHighlighter(clTeal);
  slot(ScriptTarget::Jsp) = NewPHPHighlighter(clMaroon);
  slot(ScriptTarget::JavaScript) = NewPHPHighlighter(clRed);
  return set;
}

}  // namespace tessaly
