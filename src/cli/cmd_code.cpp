// `tessaly code`: source code to syntax-coloured HTML or RTF, with the Code Exporter's
// defaults and options.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "cli/batch.h"
#include "cli/cli_common.h"
#include "cli/language_option.h"
#include "convert/header_footer_templates.h"
#include "core/file_io.h"
#include "export/code_export.h"

namespace tessaly::cli {
namespace {

// Word's largest font size; RTF writes sizes in half points.
constexpr int kLargestRtfPoints = 1638;

struct CodeOptions {
  std::string language;
  std::string format;  // empty: as -o's extension says, else HTML
  std::string font = "Courier New";
  std::string size;
  bool full = false;
  bool minimum = false;
  bool header = false;
  bool page = false;
  std::string scheme;
  std::string title;
  std::string style = "classic";
  std::string theme;
  std::string stylesheet;
  bool lineNumbers = false;
  long long lineStart = 1;
  InputOutputOptions io;
  BatchOptions batch;
};

// What the options mean once checked.
struct CodeSettings {
  CodeFormat format = CodeFormat::kHtml;
  HtmlFontSize htmlSize = kHtmlSize3;
  int rtfPoints = 10;
  HtmlOutputOptions html;
  LineNumbering numbering;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<HtmlFontSize> ParseHtmlSize(std::string_view text) {
  if (EqualIgnoringCase(text, "default")) return kHtmlSizeDefault;
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') {
    return static_cast<HtmlFontSize>(kHtmlSize1 + (text[0] - '1'));
  }
  return std::nullopt;
}

std::optional<int> ParseRtfPoints(const std::string& text) {
  if (text.empty() || text.size() > 4 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int points = std::stoi(text);
  if (points < 1 || points > kLargestRtfPoints) return std::nullopt;
  return points;
}

// The format that an output file's extension names, if any.
std::optional<CodeFormat> FormatOfFile(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view extension = path.substr(dot + 1);
  if (EqualIgnoringCase(extension, "rtf")) return CodeFormat::kRtf;
  if (EqualIgnoringCase(extension, "html") || EqualIgnoringCase(extension, "htm")) {
    return CodeFormat::kHtml;
  }
  return std::nullopt;
}

// The output format: -f's, else the one the output file's extension names, else HTML. A -f
// that the extension contradicts gives the message of a usage error.
std::optional<std::string> ChooseFormat(const CodeOptions& options, CodeFormat& format) {
  const std::optional<CodeFormat> ofFile =
      OutputIsFolder(options.io) ? std::nullopt : FormatOfFile(options.io.output);
  if (options.format.empty()) {
    format = ofFile.value_or(CodeFormat::kHtml);
    return std::nullopt;
  }
  format = EqualIgnoringCase(options.format, "rtf") ? CodeFormat::kRtf : CodeFormat::kHtml;
  if (ofFile && *ofFile != format) {
    return "--format " + options.format + " contradicts the extension of '" + options.io.output +
           "'";
  }
  return std::nullopt;
}

HtmlMarkup MarkupNamed(std::string_view style) {
  if (EqualIgnoringCase(style, "inline")) return HtmlMarkup::kInline;
  if (EqualIgnoringCase(style, "classes")) return HtmlMarkup::kClasses;
  return HtmlMarkup::kClassic;
}

// The markup, theme and numbering options that exclude each other.
std::optional<std::string> CheckLookOptions(const CodeOptions& options, CodeSettings& settings) {
  settings.numbering = {options.lineNumbers, options.lineStart};
  const HtmlMarkup markup = MarkupNamed(options.style);
  if (settings.format == CodeFormat::kRtf) {
    if (markup != HtmlMarkup::kClassic) return "--style applies to HTML output only, not to RTF";
    return std::nullopt;
  }
  if (options.minimum) {
    const std::pair<bool, const char*> looks[] = {{markup != HtmlMarkup::kClassic, "--style"},
                                                  {!options.theme.empty(), "--theme"},
                                                  {options.lineNumbers, "--line-numbers"}};
    for (const auto& [given, name] : looks) {
      if (given) return std::string("--minimum writes the text alone; it takes no ") + name;
    }
  }
  if (options.lineNumbers && markup == HtmlMarkup::kClassic) {
    return "--line-numbers in HTML needs --style inline or classes, whose numbers a reader "
           "does not copy with the code";
  }
  settings.html.markup = markup;
  return std::nullopt;
}

// The theme of the run: the one named, else `classic` for the classic markup, for RTF and
// with a scheme file of the user's, else the readable one shipped for the CSS markups. A
// scheme file colours `classic` only. Throws ThemeError, or std::invalid_argument with the
// message of a usage error.
Theme ChooseTheme(const CodeOptions& options, const CodeSettings& settings) {
  std::string_view name = options.theme;
  if (name.empty()) {
    const bool css =
        settings.format == CodeFormat::kHtml && settings.html.markup != HtmlMarkup::kClassic;
    name = css && options.scheme.empty() ? kReadableTheme : kClassicTheme;
  }
  Theme theme = LoadTheme(name);
  if (!options.scheme.empty() && !theme.languageColours) {
    throw std::invalid_argument("--scheme colours the classic theme only; --theme " +
                                std::string(name) + " gives every colour itself");
  }
  return theme;
}

// Checks the options that depend on each other; gives the message of a usage error.
std::optional<std::string> CheckOptions(const CodeOptions& options, CodeSettings& settings) {
  if (auto problem = ChooseFormat(options, settings.format)) return problem;
  if (auto problem = CheckLookOptions(options, settings)) return problem;
  if (settings.format == CodeFormat::kRtf) {
    const std::pair<bool, const char*> htmlOnly[] = {{options.full, "--full"},
                                                     {options.minimum, "--minimum"},
                                                     {options.header, "--header"},
                                                     {options.page, "--page"}};
    for (const auto& [given, name] : htmlOnly) {
      if (given) return std::string(name) + " applies to HTML output only, not to RTF";
    }
    if (options.size.empty()) return std::nullopt;
    const std::optional<int> points = ParseRtfPoints(options.size);
    if (!points) {
      return "--size for RTF is a whole number of points from 1 to " +
             std::to_string(kLargestRtfPoints) + ", not '" + options.size + "'";
    }
    settings.rtfPoints = *points;
    return std::nullopt;
  }
  settings.html.addHeaderFooter = options.header;
  settings.html.fullConversion = options.full;
  settings.html.minimumCode = options.minimum;
  if (options.size.empty()) return std::nullopt;
  const std::optional<HtmlFontSize> size = ParseHtmlSize(options.size);
  if (!size) return "--size for HTML is 1 to 7 or 'default', not '" + options.size + "'";
  settings.htmlSize = *size;
  return std::nullopt;
}

// The scheme loader stays silent about a file it cannot read, so the file is checked before
// anything is exported. A device is refused: one such as /dev/zero would never end.
void CheckSchemeFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw FileError("open", path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw FileError("open", path, std::strerror(EISDIR));
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    throw FileError("open", path, "it is a device, not a file");
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError("open", path, std::strerror(errno));
  ::close(fd);
}

// The scheme warnings of one run: each language is warned about once, whichever thread
// meets it first.
class SchemeWarnings {
 public:
  void MissingAttributes(const std::string& scheme, const LanguageInfo& language) {
    std::lock_guard lock(mutex_);
    if (!warned_.insert(language.id).second) return;
    ReportError("warning: '" + scheme + "' does not hold every " + std::string(language.item) +
                " attribute; those from the first one missing on keep their colours");
  }

 private:
  std::mutex mutex_;
  std::set<std::string_view> warned_;
};

// The highlighter of each language met in a run, with the colour scheme loaded: built on
// first use and then only read, so every thread shares it.
class RunHighlighters {
 public:
  RunHighlighters(const std::string& scheme, const Theme& theme, SchemeWarnings& warnings)
      : scheme_(scheme), theme_(theme), warnings_(warnings) {}

  const Highlighter& For(const LanguageInfo& language) {
    std::lock_guard lock(mutex_);
    auto& slot = highlighters_[language.id];
    if (!slot) {
      slot = NewHighlighter(language);
      StyleTable styles = slot->styles();
      if (!scheme_.empty() && !styles.LoadFromFile(scheme_)) {
        warnings_.MissingAttributes(scheme_, language);
      }
      slot->SetStyles(ThemedStyles(theme_, styles));
    }
    return *slot;
  }

 private:
  const std::string& scheme_;
  const Theme& theme_;
  SchemeWarnings& warnings_;
  std::mutex mutex_;
  std::map<std::string_view, std::unique_ptr<Highlighter>> highlighters_;
};

// What every converter of one run shares.
struct CodeRun {
  const CodeOptions& options;
  CodeSettings settings;
  Encoding encoding;
  LineBreak lineBreak;
  Theme theme;
  SchemeWarnings warnings;
  RunHighlighters highlighters{options.scheme, theme, warnings};
};

// One exporter: a thread's converter.
class CodeConverter : public BatchConverter {
 public:
  // Pieces of a document that are given their line breaks one at a time, so that a large
  // document is not copied whole; small enough to reuse the same memory every time.
  static constexpr std::size_t kPiece = std::size_t{64} << 10;

  explicit CodeConverter(CodeRun& run) : run_(run) {
    exporter_.SetEncoding(run.encoding);
    exporter_.SetHtmlFontName(run.options.font);
    exporter_.SetHtmlSize(run.settings.htmlSize);
    exporter_.SetCreateHTMLFragment(!run.options.page);
    exporter_.SetTheme(run.theme);
    exporter_.SetLineNumbering(run.settings.numbering);
    exporter_.Rtf().SetFontName(run.options.font);
    exporter_.Rtf().SetFontSize(run.settings.rtfPoints);
    if (!run.options.title.empty()) exporter_.Rtf().SetTitle(run.options.title);
  }

  PendingReplacement Convert(const std::string& input, const std::string& output,
                             std::string* held) override {
    // Read first: an input that cannot be read (a folder) says so rather than that its name
    // tells no language.
    std::string bytes = ReadInput(input);
    exporter_.SetHighlighter(
        &run_.highlighters.For(ResolveLanguage(run_.options.language, input, FirstLineOf(bytes))));
    const std::string title = TitleFor(run_.options.title, input);
    exporter_.Html().SetTitle(title);
    exporter_.CssHtml().SetTitle(title);
    const WrapTemplates templates{DefaultHeaderLines(run_.encoding, title).lines,
                                  DefaultFooterLines().lines};
    // The lines refer into the text, and the document is written from the exporter's own
    // buffer: a large file is not copied line by line.
    const std::string text = DecodeInput(std::move(bytes), input, run_.encoding);
    std::string_view document = exporter_.ExportDocument(SplitLineViews(text), run_.settings.format,
                                                         run_.settings.html, templates);
    // An input without text still gives a whole page or RTF document.
    if (document.empty() && !run_.settings.html.minimumCode) {
      document = exporter_.EmptyDocument(run_.settings.format, run_.settings.html);
    }
    // The exporters break lines with CR LF, "Minimum Code" as its input does.
    if (run_.lineBreak == LineBreak::CrLf && !run_.settings.html.minimumCode) {
      return Write(document, output, held);
    }
    return WriteWithLineBreaks(document, output, held);
  }

 private:
  static PendingReplacement Write(std::string_view document, const std::string& output,
                                  std::string* held) {
    if (!output.empty()) return WriteReplacement(output, document);
    if (held != nullptr) {
      held->assign(document);
    } else {
      WriteStdout(document);
    }
    return {};
  }

  PendingReplacement WriteWithLineBreaks(std::string_view document, const std::string& output,
                                         std::string* held) {
    std::optional<AtomicFileWriter> file;
    if (!output.empty()) file.emplace(output);
    if (held != nullptr) held->clear();
    while (!document.empty()) {
      std::size_t size = std::min(document.size(), kPiece);
      // A piece never ends between the CR and the LF of one break.
      if (size < document.size() && document[size - 1] == '\r') --size;
      piece_ = WithLineBreaks(document.substr(0, size), run_.lineBreak);
      if (file) {
        file->stream().write(piece_.data(), static_cast<std::streamsize>(piece_.size()));
      } else if (held != nullptr) {
        held->append(piece_);
      } else {
        WriteStdout(piece_);
      }
      document.remove_prefix(size);
    }
    return file ? file->Complete() : PendingReplacement();
  }

  CodeRun& run_;
  CodeExporter exporter_;
  std::string piece_;
};

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// `--stylesheet THEME`: the CSS of the classes markup, alone.
int PrintStylesheet(const CodeOptions& options, const CodeSettings& settings) {
  std::string css;
  try {
    const Theme theme = LoadTheme(options.stylesheet);
    CodeFrame frame{theme.background,           theme.foreground, theme.lineNumberForeground,
                    theme.lineNumberBackground, options.font,     settings.htmlSize};
    if (theme.languageColours) {
      if (options.language.empty()) {
        ReportUsageError("code",
                         "the classic theme colours each language its own way; "
                         "--stylesheet classic needs --lang");
        return kExitUsage;
      }
      const LanguageInfo& language = ResolveLanguage(options.language, "");
      frame.background = kWhite;
      frame.foreground = kBlack;
      css = CodeStylesheet(frame, ClassLooksOf(language.defaultStyles()));
    } else {
      css = CodeStylesheet(frame, ClassLooksOf(theme));
    }
  } catch (const std::exception& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  try {
    if (options.io.output.empty()) {
      WriteStdout(css);
    } else {
      WriteFileAtomically(options.io.output, css);
    }
  } catch (const FileError& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  return kExitOk;
}

// Reads a file's first line ahead of the run, so that its language is known before anything
// is written; standard input is only read once, when it is converted.
std::string_view FirstLineAhead(const std::string& input, const std::string& language,
                                std::string& start) {
  if (!language.empty() || input == "-") return {};
  start = ReadFileStart(input);
  return FirstLineOf(start);
}

int RunCode(const CodeOptions& options, const GlobalOptions& global) {
  CodeRun run{options, {}, global.encoding, global.lineBreak, {}, {}};
  if (const auto problem = CheckOptions(options, run.settings)) {
    ReportUsageError("code", *problem);
    return kExitUsage;
  }
  if (!options.stylesheet.empty()) return PrintStylesheet(options, run.settings);
  try {
    run.theme = ChooseTheme(options, run.settings);
  } catch (const std::invalid_argument& error) {
    ReportUsageError("code", error.what());
    return kExitUsage;
  } catch (const ThemeError& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  const std::vector<std::string> inputs =
      options.io.inputs.empty() ? std::vector<std::string>{"-"} : options.io.inputs;
  std::set<const LanguageInfo*> languages;
  try {
    // A folder fails on its own when it is read, as any input that cannot be read does.
    for (const std::string& input : inputs) {
      if (IsDirectory(input) || (input == "-" && options.language.empty())) continue;
      std::string start;
      const std::string_view firstLine = FirstLineAhead(input, options.language, start);
      languages.insert(&ResolveLanguage(options.language, input, firstLine));
    }
  } catch (const std::exception& error) {
    ReportUsageError("code", error.what());
    return kExitUsage;
  }
  if (!options.scheme.empty()) {
    try {
      CheckSchemeFile(options.scheme);
      // Each language's styles are made here, with the scheme loaded, so that a value it
      // cannot read stops the run before anything is written.
      for (const LanguageInfo* language : languages) run.highlighters.For(*language);
    } catch (const FileError& error) {
      ReportError(error.what());
      return kExitFailure;
    }
  }
  const std::string_view extension = run.settings.format == CodeFormat::kRtf ? "rtf" : "html";
  const OutputPlan plan = PlanOutputs("code", options.io, extension);
  if (plan.exitCode != kExitOk) return plan.exitCode;
  return RunBatch(plan.items, options.batch,
                  [&run] { return std::make_unique<CodeConverter>(run); });
}

}  // namespace

void AddCodeCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<CodeOptions>();
  CLI::App* command =
      app.add_subcommand("code", "Export source code as syntax-coloured HTML or RTF");
  AddLanguageOption(*command, options->language);
  command
      ->add_option("-f,--format", options->format,
                   "Output format: html or rtf (default: as -o's extension .rtf, .html or .htm "
                   "says, else html)")
      ->check(CLI::IsMember({"html", "rtf"}, CLI::ignore_case));
  command->add_option("--font", options->font, "Font name (default: Courier New)");
  command->add_option("--size", options->size,
                      "Font size: HTML 1 to 7 or 'default' (default: 3); RTF points (default: 10)");
  command->add_flag("--full", options->full,
                    "HTML: replace every special character by its named reference");
  CLI::Option* minimum = command->add_flag("--minimum", options->minimum,
                                           "HTML: only escape the text, without colours or fonts");
  CLI::Option* header = command->add_flag("--header", options->header,
                                          "HTML: wrap the result in the default header and footer");
  command
      ->add_flag("--page", options->page,
                 "HTML: write a whole page rather than a fragment (not with --minimum, nor "
                 "with --header, which makes a page of its own)")
      ->excludes(minimum)
      ->excludes(header);
  command->add_option("--title", options->title,
                      "Title of the page (--page or --header) or of the RTF document (default: "
                      "the input's file name, 'Untitled' for standard input; for RTF the "
                      "exporter's own)");
  command->add_option("--scheme", options->scheme,
                      "Colour scheme file to load into the language's highlighter first (the "
                      "classic theme only)");
  command
      ->add_option("--style", options->style,
                   "HTML markup: classic (font tags, as always), inline (HTML5 with CSS in "
                   "style attributes) or classes (HTML5 with CSS classes; --page embeds "
                   "the stylesheet)")
      ->check(CLI::IsMember({"classic", "inline", "classes"}, CLI::ignore_case));
  command->add_option("--theme", options->theme,
                      "Colour theme, HTML and RTF: an id from 'tessaly themes' or a style "
                      "scheme file (default: classic; 'tessaly' for --style inline and classes)");
  command->add_option("--stylesheet", options->stylesheet,
                      "Print the CSS of --style classes for this theme and stop (the classic "
                      "theme with --lang)");
  CLI::Option* lineNumbers =
      command->add_flag("--line-numbers", options->lineNumbers,
                        "Number the lines (RTF, and HTML with --style inline or classes)");
  command->add_option("--line-start", options->lineStart, "Number of the first line (default: 1)")
      ->check(CLI::Range(0LL, 999'999'999'999LL))
      ->needs(lineNumbers);
  AddInputOutputOptions(*command, options->io);
  AddBatchOptions(*command, options->batch);
  command->callback([options, &global, &exitCode] { exitCode = RunCode(*options, global); });
}

}  // namespace tessaly::cli
