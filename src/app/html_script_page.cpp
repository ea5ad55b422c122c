/*
 * Runs the "HTML to Other" page: it converts the input pane's HTML into the chosen target's
 * program, remembers the checked target and takes the save format from it. Reset clears the output
 * and forgets the target, so after an edit or a load a target must be pressed again before Save
 * uses its format.
 */
#include "app/html_script_page.h"

#include <exception>

#include "app/pane_commands.h"
#include "core/file_io.h"

namespace tessaly {
namespace {

struct SaveFormat {
  const char* extension;
  const char* filter;
};

// With no checked target, as after Reset, the output is saved as HTML; the final return serves
// only values outside the enum.
SaveFormat SaveFormatOf(std::optional<ScriptTarget> target) {
  if (!target) return {"htm", "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*"};
  switch (*target) {
    case ScriptTarget::Asp:
      return {"asp", "ASP Files (*.asp)|*.asp|All Files|*.*"};
    case ScriptTarget::Perl:
      return {"pl", "Perl Files (*.pl)|*.pl|CGI files (*.cgi)|*.cgi|All Files|*.*"};
    case ScriptTarget::Php:
      return {"php", "PHP Files (*.php)|*.php|All Files|*.*"};
    case ScriptTarget::Jsp:
      return {"jsp", "JSP Files (*.jsp)|*.jsp|All Files|*.*"};
    case ScriptTarget::JavaScript:
      return {"js",
              "JavaScript Files (*.js)|*.js|HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*"};
  }
  return {"htm", "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*"};
}

}  // namespace

HtmlToScriptPage::HtmlToScriptPage(TextPane& input, TextPane& output, Desktop& desktop,
                                   TargetHighlighters highlighters, Encoding encoding)
    : input_(input),
      output_(output),
      desktop_(desktop),
      highlighters_(highlighters),
      encoding_(encoding) {}

void HtmlToScriptPage::TargetMouseDown(ScriptTarget target, bool leftButton) {
  // Every press converts, even on the checked target, so a right-button press refreshes the output
  // without changing the target that Save uses.
  Convert(target);
  if (leftButton) checked_ = target;
}

void HtmlToScriptPage::TargetChecked(ScriptTarget target) {
  // A left press has already set checked_, so the check event that follows it converts nothing.
  if (checked_ == target) return;
  Convert(target);
  checked_ = target;
}

void HtmlToScriptPage::Convert(ScriptTarget target) {
  output_.Clear();
  output_.SetHighlighter(highlighters_[static_cast<std::size_t>(target)]);
  LineList program = ConvertHtmlToScript(input_.Lines(), target);
  program.writeLfOnly = true;  // a converted pane is saved with the platform's line end
  output_.SetLines(program);
}

void HtmlToScriptPage::LoadFile() {
  const auto name = desktop_.ChooseFileToOpen({.title = {}, .filter = kLoadFilter,
                                               .defaultExtension = {}, .initialFolder = {}});
  if (!name) return;
  try {
    input_.SetLines(ReadLineListFile(*name, encoding_));
  } catch (const std::exception& error) {
    // Unlike the other pages, the input keeps its text and the page is not reset.
    desktop_.ShowError(error.what());
    return;
  }
  // Reset runs only after a successful read, so an old output never stands beside a new input.
  Reset();
}

void HtmlToScriptPage::Paste() { PastePane(input_, desktop_); }

void HtmlToScriptPage::Copy() { CopyPane(output_, desktop_); }

void HtmlToScriptPage::Save() {
  const SaveFormat format = SaveFormatOf(checked_);
  SavePaneToFile(output_, desktop_, format.extension, format.filter);
}

void HtmlToScriptPage::Reset() {
  output_.Clear();
  checked_.reset();
}

}  // namespace tessaly
