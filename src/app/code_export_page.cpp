#include "app/code_export_page.h"

#include <charconv>
#include <exception>
#include <limits>

#include "app/file_page.h"
#include "app/pane_commands.h"
#include "app/stoppable_work.h"
#include "app/temp_folder.h"
#include "core/file_io.h"

namespace tessaly {
namespace {

constexpr int kMaxRtfPoints = std::numeric_limits<int>::max() / 2;

// The HTML font size (1 to 7) that comes nearest a size in points from below, as browsers
// show them: 8, 10, 12, 14, 18, 24 and 36 points.
HtmlFontSize HtmlFontSizeFor(int points) {
  constexpr int kPoints[] = {10, 12, 14, 18, 24, 36};
  int size = kHtmlSize1;
  while (size < kHtmlSize7 && points >= kPoints[size]) ++size;
  return static_cast<HtmlFontSize>(size);
}

}  // namespace

CodeExportPage::CodeExportPage(TextPane& input, TextPane& htmlOutput, RichView& rtfOutput,
                               Desktop& desktop, HeaderFooterTemplates& templates,
                               Encoding encoding)
    : input_(input),
      htmlOutput_(htmlOutput),
      rtfOutput_(rtfOutput),
      desktop_(desktop),
      templates_(templates),
      encoding_(encoding),
      languages_(AllLanguages()) {
  working_.resize(languages_.size());
  exporter_.SetEncoding(encoding);
  if (!working_.empty()) LanguageChanged(0);
}

std::vector<CodeExportPage::MenuItem> CodeExportPage::LanguageMenu() const {
  std::vector<MenuItem> menu;
  const std::size_t ours = Languages().size();
  for (std::size_t index = 0; index < languages_.size(); ++index) {
    const LanguageInfo& info = *languages_[index];
    if (index >= ours && (index == ours || info.section != languages_[index - 1]->section)) {
      menu.push_back({info.section.empty() ? std::string("Other") : std::string(info.section)});
    }
    menu.push_back({std::string(info.item), static_cast<int>(index)});
  }
  return menu;
}

// Only the languages a user chooses are built: a syntax definition is compiled when its
// language is first chosen, and ours cost nothing either until then.
Highlighter& CodeExportPage::WorkingHighlighter(int index) {
  std::unique_ptr<Highlighter>& working = working_[index];
  if (!working) {
    const LanguageInfo& language = *languages_[index];
    auto made = NewHighlighter(language);
    made->SetEncoding(encoding_);
    if (theme_) made->SetStyles(ThemedStyles(*theme_, language.defaultStyles()));
    working = std::move(made);
  }
  return *working;
}

bool CodeExportPage::LanguageChanged(int index) {
  if (index < 0 || index >= static_cast<int>(working_.size())) return false;
  Highlighter* working = nullptr;
  try {
    working = &WorkingHighlighter(index);
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
    return false;
  }
  Forget();
  htmlOutput_.Clear();
  language_ = index;
  input_.SetHighlighter(working);
  exporter_.SetHighlighter(working);
  return true;
}

void CodeExportPage::FormatChanged(bool html) {
  htmlMode_ = html;
  Reset();
}

void CodeExportPage::HtmlFontChanged(const std::string& name) {
  Forget();
  htmlOutput_.Clear();
  exporter_.Html().SetFontName(name);
}

void CodeExportPage::HtmlSizeChanged(HtmlFontSize size) {
  Forget();
  htmlOutput_.Clear();
  exporter_.Html().SetHtmlSize(size);
}

void CodeExportPage::RtfFontChanged(const std::string& name) {
  Forget();
  rtfOutput_.Clear();
  exporter_.Rtf().SetFontName(name);
}

bool CodeExportPage::RtfSizeChanged(const std::string& text) {
  Forget();
  rtfOutput_.Clear();
  int points = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
  // The RTF states the size in half points, which must still fit the exporter's integer.
  const bool fits = points <= kMaxRtfPoints && points >= -kMaxRtfPoints;
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !fits) {
    desktop_.ShowError("'" + text + "' is not a valid integer value");
    return false;
  }
  exporter_.Rtf().SetFontSize(points);
  return true;
}

struct CodeExportPage::Job {
  LineList input;
  bool html = true;
  HtmlOutputOptions options;
  WrapTemplates templates;
  bool writeWorkFile = true;
  std::string workFolder;
  // For an export beside the window: the language's lexer and copies of the working
  // highlighter's styles and of the exporters, taken while the settings are those asked for.
  const Lexer* lexer = nullptr;
  StyleTable styles;
  Encoding encoding = Encoding::Utf8;
  std::unique_ptr<CodeExporter> exporter;
  std::string document;
  LineList lines;
  std::string error;
};

namespace {

constexpr std::size_t kBesideBytes = 1 << 20;

// Runs an export beside the window on the job's copies, over a lexer that stops the export
// when the work is asked to stop; a stopped export ends quietly, as its result is dropped.
template <typename Job, typename Export>
void ExportBesideWindow(Job& job, std::stop_token stop, Export&& exportCode) {
  const StoppingLexer lexer(*job.lexer, std::move(stop));
  Highlighter highlighter(lexer, job.styles);
  highlighter.SetEncoding(job.encoding);
  job.exporter->SetHighlighter(&highlighter);
  try {
    exportCode();
  } catch (const WorkStopped&) {
  }
  job.exporter->SetHighlighter(nullptr);
}

std::size_t TextBytes(const LineList& list) {
  std::size_t bytes = 0;
  for (const std::string& line : list.lines) bytes += line.size() + 1;
  return bytes;
}

}  // namespace

std::string CodeExportPage::WorkFilePath() {
  const std::string folder = PrivateTempFolder();
  return folder.empty() ? std::string() : folder + "/" + kWorkFileName;
}

// Exports, keeps the document in the work file (which stays after the export, as a copy of
// the last result) and cuts an HTML result into lines. Touches nothing but the job and the
// exporter, so that it can run beside the window.
void CodeExportPage::RunExport(Job& job, CodeExporter& exporter) {
  const CodeFormat format = job.html ? CodeFormat::kHtml : CodeFormat::kRtf;
  job.document = exporter.ExportCode(job.input, format, job.options, job.templates);
  if (job.writeWorkFile) {
    if (job.workFolder.empty()) {
      job.error = std::string("cannot create '") + kWorkFileName +
                  "': the private temporary folder is missing or not the user's own";
      return;
    }
    try {
      WriteFileAtomically(job.workFolder + "/" + kWorkFileName, job.document);
    } catch (const FileError& error) {
      job.error = error.what();
      return;
    }
  }
  if (job.html) {
    // The pane was filled by the program, not read from a file, so it saves with the
    // platform's line end, whatever the exporter broke its lines with.
    job.lines = SplitLines(job.document);
    job.lines.writeLfOnly = true;
  }
}

void CodeExportPage::ShowResult(Job& job) {
  // An export whose work file cannot be written stops there.
  if (!job.error.empty()) {
    desktop_.ShowError(job.error);
  } else if (job.html) {
    htmlOutput_.SetLines(job.lines);
  } else {
    rtfOutput_.ShowRtf(job.document);
  }
}

bool CodeExportPage::ApplyTheme() {
  if (options_.theme == appliedTheme_) return true;
  try {
    Theme theme = LoadTheme(options_.theme);
    exporter_.SetTheme(theme);
    for (std::size_t index = 0; index < working_.size(); ++index) {
      if (!working_[index]) continue;
      working_[index]->SetStyles(ThemedStyles(theme, languages_[index]->defaultStyles()));
    }
    theme_ = std::move(theme);
  } catch (const ThemeError& error) {
    desktop_.ShowError(error.what());
    return false;
  }
  appliedTheme_ = options_.theme;
  return true;
}

void CodeExportPage::Export() {
  if (working_.empty()) return;
  Forget();
  if (!ApplyTheme()) return;
  exporter_.SetLineNumbering({options_.lineNumbers, 1});
  exporter_.CssHtml().SetCreateHTMLFragment(options_.addHeaderFooter);
  auto job = std::make_shared<Job>();
  job->input = input_.Lines();
  job->html = htmlMode_;
  job->options = options_;
  job->templates = {templates_.header().lines, templates_.footer().lines};
  // "Minimum Code" escapes straight into the pane; every other result goes through the
  // work file.
  job->writeWorkFile = !(htmlMode_ && options_.minimumCode);
  if (job->writeWorkFile) job->workFolder = PrivateTempFolder();
  if (!runner_ || TextBytes(job->input) < kBesideBytes) {
    RunExport(*job, exporter_);
    ShowResult(*job);
    return;
  }
  ExportBeside(std::move(job));
}

void CodeExportPage::TakeCopies(Job& job) const {
  const Highlighter& working = *working_[language_];
  job.lexer = &working.lexer();
  job.styles = working.styles();
  job.encoding = encoding_;
  job.exporter = std::make_unique<CodeExporter>();
  job.exporter->CopySettings(exporter_);
}

void CodeExportPage::ExportBeside(std::shared_ptr<Job> job) {
  // The input pane goes on colouring with the working highlighter meanwhile, and the user
  // may change the settings, so the export runs on copies.
  TakeCopies(*job);
  if (job->html) {
    htmlOutput_.Clear();
  } else {
    rtfOutput_.Clear();
  }
  auto work = [job](std::stop_token stop) {
    ExportBesideWindow(*job, std::move(stop), [&job] {
      try {
        RunExport(*job, *job->exporter);
      } catch (const std::exception& error) {
        job->error = error.what();
      }
    });
  };
  auto done = [this, job, number = exports_] {
    if (number == exports_) ShowResult(*job);
  };
  runner_(std::move(work), std::move(done));
}

void CodeExportPage::LoadFile() {
  const auto file = LoadPaneFromFile(input_, desktop_, kLoadFilter, encoding_);
  if (!file) return;
  // The file's name or first line chooses the language, as on the command line; a file that
  // tells none keeps the one chosen.
  const LineList& lines = input_.Lines();
  LanguageChanged(LanguageIndexForFile(*file, lines.lines.empty() ? "" : lines.lines.front()));
  Reset();
}

void CodeExportPage::Paste() {
  PastePane(input_, desktop_);
}

void CodeExportPage::Copy() {
  if (htmlMode_) {
    CopyPane(htmlOutput_, desktop_);
    return;
  }
  struct Clip {
    std::string rtf;
    std::string html;
    std::string plain;
  };
  auto clip = std::make_shared<Clip>();
  clip->rtf = rtfOutput_.Rtf();
  if (clip->rtf.empty()) return;
  clip->plain = JoinLines(input_.Lines().lines, "\r\n");
  // The clipboard's HTML form is the same code as the HTML exporter writes it, in the RTF's
  // font and colours, with its blanks kept. It is written from the tokens again, on copies of
  // the highlighter and the exporters, so that a large one can be written beside the window.
  auto job = std::make_shared<Job>();
  job->input = input_.Lines();
  TakeCopies(*job);
  HtmlExporter& html = job->exporter->Html();
  const Exporter& rtf = exporter_.Rtf();
  html.SetFont(rtf.Font());
  html.SetBackgroundColor(rtf.BackgroundColor());
  html.SetUseBackground(rtf.UseBackground());
  html.SetHtmlSize(HtmlFontSizeFor(rtf.Font().size));
  html.SetCreateHTMLFragment(false);
  auto work = [clip, job](std::stop_token stop) {
    ExportBesideWindow(*job, std::move(stop), [&clip, &job] {
      clip->html = job->exporter->ExportCode(job->input, CodeFormat::kHtml, {}, {});
    });
  };
  auto done = [this, clip] { desktop_.SetClipboardRichText(clip->rtf, clip->html, clip->plain); };
  RunWork(clip->rtf.size() >= kBesideBytes ? runner_ : WorkRunner(), std::move(work),
          std::move(done));
}

void CodeExportPage::Save() {
  if (htmlMode_) {
    SavePaneToFile(htmlOutput_, desktop_, "htm", kHtmlFilter);
    return;
  }
  if (rtfOutput_.Rtf().empty()) {
    desktop_.ShowInfo(kNothingToSave);
    return;
  }
  const auto name = desktop_.ChooseFileToSave(
      {.title = {}, .filter = kRtfFilter, .defaultExtension = "rtf", .initialFolder = {}});
  if (!name) return;
  try {
    WriteFileAtomically(*name, rtfOutput_.Rtf());
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
  }
}

void CodeExportPage::Preview() {
  PreviewLines(htmlOutput_.Lines(), desktop_);
}

void CodeExportPage::Reset() {
  Forget();
  htmlOutput_.Clear();
  rtfOutput_.Clear();
}

}  // namespace tessaly
