#include "app/code_export_page.h"

#include <charconv>
#include <exception>
#include <limits>
#include <sstream>

#include "app/pane_commands.h"
#include "app/temp_folder.h"
#include "core/file_io.h"
#include "rtf/r2hconv.h"

namespace tessaly {
namespace {

constexpr int kMaxRtfPoints = std::numeric_limits<int>::max() / 2;

}  // namespace

CodeExportPage::CodeExportPage(TextPane& input, TextPane& htmlOutput, RichView& rtfOutput,
                               Desktop& desktop, HeaderFooterTemplates& templates,
                               Encoding encoding)
    : input_(input),
      htmlOutput_(htmlOutput),
      rtfOutput_(rtfOutput),
      desktop_(desktop),
      templates_(templates),
      encoding_(encoding) {
  for (const LanguageInfo& info : Languages()) {
    working_.push_back(info.create());
    working_.back()->SetEncoding(encoding);
  }
  exporter_.SetEncoding(encoding);
  if (!working_.empty()) LanguageChanged(0);
}

void CodeExportPage::LanguageChanged(int index) {
  if (index < 0 || index >= static_cast<int>(working_.size())) return;
  htmlOutput_.Clear();
  language_ = index;
  input_.SetHighlighter(working_[index].get());
  exporter_.SetHighlighter(working_[index].get());
}

void CodeExportPage::FormatChanged(bool html) {
  htmlMode_ = html;
  Reset();
}

void CodeExportPage::HtmlFontChanged(const std::string& name) {
  htmlOutput_.Clear();
  exporter_.Html().SetFontName(name);
}

void CodeExportPage::HtmlSizeChanged(THTMLFontSize size) {
  htmlOutput_.Clear();
  exporter_.Html().SetHTMLFontSize(size);
}

void CodeExportPage::RtfFontChanged(const std::string& name) {
  rtfOutput_.Clear();
  exporter_.Rtf().SetFontName(name);
}

bool CodeExportPage::RtfSizeChanged(const std::string& text) {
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

bool CodeExportPage::WriteWorkFile(const std::string& document) {
  // The work file stays after the export, as a copy of the last result.
  const std::string folder = PrivateTempFolder();
  if (folder.empty()) {
    desktop_.ShowError(std::string("cannot create '") + kWorkFileName +
                       "': the private temporary folder is missing or not the user's own");
    return false;
  }
  try {
    WriteFileAtomically(folder + "/" + kWorkFileName, document);
  } catch (const FileError& error) {
    desktop_.ShowError(error.what());
    return false;
  }
  return true;
}

void CodeExportPage::Export() {
  if (working_.empty()) return;
  const WrapTemplates templates{templates_.header().lines, templates_.footer().lines};
  const CodeFormat format = htmlMode_ ? CodeFormat::kHtml : CodeFormat::kRtf;
  const std::string document = exporter_.ExportCode(input_.Lines(), format, options_, templates);
  // "Minimum Code" escapes straight into the pane; every other result goes through the
  // work file, and an export whose work file cannot be written stops there.
  if (!(htmlMode_ && options_.minimumCode) && !WriteWorkFile(document)) return;
  if (!htmlMode_) {
    rtfOutput_.ShowRtf(document);
    return;
  }
  // The pane was filled by the program, not read from a file, so it saves with CR LF even
  // when the input's lines (kept by "Minimum Code") had LF alone.
  LineList lines = SplitLines(document);
  lines.writeLfOnly = false;
  htmlOutput_.SetLines(lines);
}

void CodeExportPage::LoadFile() {
  if (LoadPaneFromFile(input_, desktop_, kLoadFilter, encoding_)) Reset();
}

void CodeExportPage::Paste() {
  PastePane(input_, desktop_);
}

void CodeExportPage::Copy() {
  if (htmlMode_) {
    CopyPane(htmlOutput_, desktop_);
    return;
  }
  const std::string rtf = rtfOutput_.Rtf();
  if (rtf.empty()) return;
  std::istringstream in(rtf);
  std::ostringstream html;
  rtf::RtfOptions options;
  options.encoding = encoding_;
  rtf::ConvertRtfToHtml(in, html, "", options);
  desktop_.SetClipboardRichText(rtf, html.str(), JoinLines(input_.Lines().lines, "\r\n"));
}

void CodeExportPage::Save() {
  if (htmlMode_) {
    SavePaneToFile(htmlOutput_, desktop_, "htm", kHtmlFilter);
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
  htmlOutput_.Clear();
  rtfOutput_.Clear();
}

}  // namespace tessaly
