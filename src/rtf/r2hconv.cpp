/*
 * Runs the whole RTF-to-HTML conversion. It writes the page head, parses the document's groups
 * into the writer, and then closes open tags, alignment and lists before ending the page. The file
 * overload opens the input first and only then creates the output through AtomicFileWriter. It
 * commits the output only if the conversion returns normally.
 */
#include "rtf/r2hconv.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/file_io.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"
#include "rtf/group_parser.h"
#include "rtf/html_writer.h"
#include "rtf/line_reader.h"
#include "rtf/paragraphs.h"
#include "rtf/render_text.h"

namespace tessaly::rtf {
namespace {

// Registered with the writer as patterns, but only when optimizing.
constexpr std::array<std::string_view, 7> kSizePatterns = {
    "<FONT SIZE=-2></FONT>", "<FONT SIZE=-1></FONT>", "<FONT SIZE=+0></FONT>",
    "<FONT SIZE=+1></FONT>", "<FONT SIZE=+2></FONT>", "<FONT SIZE=+3></FONT>",
    "<FONT SIZE=+4></FONT>"};

void WriteHead(HtmlWriter& writer, std::string_view title, ConversionState& state) {
  writer.WriteLine("<HTML>");
  writer.WriteLine("<HEAD>");
  // The charset META line is written only for UTF-8 output.
  if (state.utf8()) {
    writer.WriteLine("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">");
  }
  std::string line = "<TITLE>";
  // The title is escaped as attribute text, so a quote in the file name becomes &quot;.
  AppendAttributeText(line, title, state);
  line += "</TITLE>";
  writer.WriteLine(line);
  writer.WriteLine("</HEAD>");
  writer.WriteLine(
      "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#3333FF\" VLINK=\"#999999\" "
      "ALINK=\"#FF0000\">");
}

// Closes the open tags before the alignment elements, and both go out as one HTML string before
// the lists are ended.
void CloseDocument(HtmlWriter& writer, const Format& format, ConversionState& state) {
  std::string html;
  state.CloseAllTags(html);
  if (format.alignRight) html += "</DIV>";
  if (format.alignCenter) html += "</CENTER>";
  state.EmitHtml(html);
  CloseLists(state);
  writer.FinishRest();
  writer.WriteLine("</BODY>");
  writer.WriteLine("</HTML>");
  writer.Flush();
}

std::string ErrnoText() {
  return std::strerror(errno);
}

}  // namespace

void ConvertRtfToHtml(std::istream& rtf, std::ostream& html, std::string_view title,
                      const RtfOptions& options, const std::string& inputName,
                      const std::string& outputName) {
  HtmlWriter writer(html, options.optimize);
  ConversionState state(writer, options);
  if (options.optimize) {
    for (const std::string_view pattern : kSizePatterns) writer.AddPattern(pattern);
  }
  WriteHead(writer, title, state);
  Format format;
  LineReader reader(rtf);
  CurrentLine line(reader);
  try {
    // A failed read closes the page as far as it got and then rethrows the original exception.
    ParseGroup(line, state, format);
  } catch (...) {
    // A document that fails to read still gets a closed page; an output that failed takes
    // nothing more, and its own error is the one to report.
    if (html.good()) CloseDocument(writer, format, state);
    throw;
  }
  CloseDocument(writer, format, state);
  // Checked only after the page is closed; a read failure is reported ahead of a write failure.
  if (reader.failed()) throw FileError("read", inputName, "input/output error");
  if (!html) throw FileError("write", outputName, "input/output error");
}

void ConvertRtfToHtml(const std::string& rtfFile, const std::string& htmlFile,
                      const std::vector<std::string>& optionWords, Encoding encoding) {
  struct stat info {};
  // A directory is refused here with EISDIR. If stat itself fails, the open below reports its own
  // errno.
  if (::stat(rtfFile.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw FileError("open", rtfFile, std::strerror(EISDIR));
  }
  std::ifstream rtf(rtfFile, std::ios::binary);
  if (!rtf) throw FileError("open", rtfFile, ErrnoText());
  // Created only after the input opened, and committed only after the conversion returns without
  // throwing.
  AtomicFileWriter html(htmlFile);
  // The RTF file's name serves both as the page title and as the input name in errors.
  ConvertRtfToHtml(rtf, html.stream(), rtfFile, ParseOptionWords(optionWords, encoding), rtfFile,
                   htmlFile);
  html.Commit();
}

}  // namespace tessaly::rtf
