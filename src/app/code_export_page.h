// The page "Code Exporter": source code in the input pane becomes coloured HTML or RTF in the
// language chosen, with the font, size and output options of the page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/rich_view.h"
#include "app/text_pane.h"
#include "app/work_runner.h"
#include "convert/header_footer_templates.h"
#include "export/code_export.h"
#include "highlight/language_registry.h"
#include "highlight/theme.h"

namespace tessaly {

class CodeExportPage {
 public:
  CodeExportPage(TextPane& input, TextPane& htmlOutput, RichView& rtfOutput, Desktop& desktop,
                 HeaderFooterTemplates& templates, Encoding encoding = Encoding::Utf8);

  // The language items in the order of the language list: ours, then the installed syntax
  // definitions by section.
  const std::vector<const LanguageInfo*>& languages() const { return languages_; }
  int language() const { return language_; }
  // The language list as shown: our languages, then a heading (`language` -1) before the
  // languages of each section of the syntax definitions.
  struct MenuItem {
    std::string text;
    int language = -1;
  };
  std::vector<MenuItem> LanguageMenu() const;
  // The working highlighter of a language item, which the colour settings change; made when
  // the item is first chosen. Throws when the language's definition cannot be used.
  Highlighter& WorkingHighlighter(int index);
  Highlighter& WorkingHighlighter() { return *working_[language_]; }

  HtmlOutputOptions& options() { return options_; }
  CodeExporter& exporter() { return exporter_; }

  // Empties the HTML output only. A language whose definition cannot be used shows its
  // error and keeps the language chosen before; gives whether the language was taken.
  bool LanguageChanged(int index);
  void FormatChanged(bool html);  // empties both outputs
  void HtmlFontChanged(const std::string& name);
  void HtmlSizeChanged(HtmlFontSize size);
  void RtfFontChanged(const std::string& name);
  // The RTF size text as typed; a text that is not a whole number (or one too large for the
  // RTF's half-point count) shows an error and leaves the exporter's size as it was. Gives
  // whether the size was taken.
  bool RtfSizeChanged(const std::string& text);
  void InputChanged() { Reset(); }
  // "HTML Output" and "Color Scheme" empty the outputs they concern before their dialogs.
  void HtmlOutputClicked() {
    Forget();
    htmlOutput_.Clear();
  }
  void ColorSchemeClicked() { Reset(); }

  // Runs large exports, and the conversion of a large RTF result for the clipboard, beside
  // the window. Without a runner, and for small inputs, they run at once.
  void SetRunner(WorkRunner runner) { runner_ = std::move(runner); }

  // Applies the theme and the line numbers of the options, then exports: CSS markups give a
  // whole HTML5 page, titled "Untitled", unless "Add Header / Footer" wraps the code.
  void Export();
  // "Load File": the file's extension also chooses the language (see language()).
  void LoadFile();
  void Paste();
  void Copy();
  void Save();
  void Preview();
  void Reset();

  static constexpr const char* kLoadFilter = "All Files (*.*)|*.*";
  static constexpr const char* kRtfFilter = "RTF files (*.rtf)|*.rtf|All Files|*.*";
  static constexpr const char* kHtmlFilter = "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*";
  static constexpr const char* kWorkFileName = "tmp-export-converter.tmp";
  // The work file in the private temporary folder; empty without that folder.
  static std::string WorkFilePath();

 private:
  struct Job;

  static void RunExport(Job& job, CodeExporter& exporter);
  void ShowResult(Job& job);
  // Gives the job what an export beside the window works on.
  void TakeCopies(Job& job) const;
  void ExportBeside(std::shared_ptr<Job> job);
  // Gives the theme of the options to the exporters and every working highlighter when it
  // changed; false when it cannot be read (the error has been shown).
  bool ApplyTheme();
  // Outputs emptied by a change of input or settings are not filled by an export that was
  // still running.
  void Forget() { ++exports_; }

  TextPane& input_;
  TextPane& htmlOutput_;
  RichView& rtfOutput_;
  Desktop& desktop_;
  HeaderFooterTemplates& templates_;
  Encoding encoding_;
  std::vector<const LanguageInfo*> languages_;
  std::vector<std::unique_ptr<Highlighter>> working_;
  // The theme given to the working highlighters, also to those made later; none: classic.
  std::optional<Theme> theme_;
  int language_ = 0;
  bool htmlMode_ = true;
  HtmlOutputOptions options_;
  std::string appliedTheme_ = std::string(kClassicTheme);
  CodeExporter exporter_;
  WorkRunner runner_;
  unsigned exports_ = 0;
};

}  // namespace tessaly
