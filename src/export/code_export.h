// The Code Exporter's export: source code to coloured HTML or RTF, shared by the command
// line and the desktop page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "core/line_list.h"
#include "export/css_html_exporter.h"
#include "export/html_exporter.h"
#include "export/rtf_exporter.h"
#include "highlight/highlighter.h"

namespace tessaly {

enum class CodeFormat { kHtml, kRtf };

// The options of "HTML Output Settings"; none of them applies to RTF.
struct HtmlOutputOptions {
  // Wrap the result in the header and footer templates.
  bool addHeaderFooter = false;
  // Full conversion turns every special character into a named reference; Optimal only
  // HTML's own and the trade mark, copyright and registered signs.
  bool fullConversion = false;
  // Only escape the text, line by line: no colours, fonts or document frame.
  bool minimumCode = false;
  // Font tags, or CSS inline or by classes.
  HtmlMarkup markup = HtmlMarkup::kClassic;
  // What the desktop's page applies to its exporters and highlighters before an export: the
  // theme by id, and numbered lines (CSS markups and RTF).
  std::string theme = std::string(kClassicTheme);
  bool lineNumbers = false;
};

// Numbered lines, in the CSS markups and in RTF.
struct LineNumbering {
  bool enabled = false;
  long long first = 1;
};

// The header and footer templates that "Add Header / Footer" wraps around the result.
struct WrapTemplates {
  std::vector<std::string> header;
  std::vector<std::string> footer;
};

// The Code Exporter's two exporters, configured as its page configures them, sharing one
// highlighter.
class CodeExporter {
 public:
  CodeExporter();

  HtmlExporter& Html() { return html_; }
  CssHtmlExporter& CssHtml() { return css_; }
  RtfExporter& Rtf() { return rtf_; }

  // The page colours of a theme for every exporter; `classic` leaves the classic exporters
  // as they were. The highlighter's styles carry the theme's token looks (ThemedStyles).
  void SetTheme(const Theme& theme);
  void SetLineNumbering(LineNumbering numbering);
  // The HTML font name and size, for the classic and the CSS exporters alike.
  void SetHtmlFontName(const std::string& name);
  void SetHtmlSize(HtmlFontSize size);
  void SetCreateHTMLFragment(bool value);

  // Takes over the fonts, sizes, colours, titles and encoding of another pair (not its
  // highlighter), so that an export can run on a copy while the original stays in use.
  void CopySettings(const CodeExporter& source);

  // The language's working highlighter, given to both exporters; not owned.
  void SetHighlighter(const Highlighter* highlighter);
  void SetEncoding(Encoding encoding);

  // Exports the lines and gives the document. HTML documents and wrapped results use CR LF
  // line breaks; "Minimum Code" keeps the input's, and, wrapped in a page, goes into a <pre>
  // block so that the page keeps its lines and blanks. An empty input gives an empty document
  // (or, wrapped, the templates around two empty lines).
  std::string ExportCode(const LineList& input, CodeFormat format, const HtmlOutputOptions& options,
                         const WrapTemplates& templates);
  // The same over lines that refer into one text; the document stays valid until the next
  // export, and is not copied out of the exporter that wrote it.
  std::string_view ExportDocument(const LineViews& input, CodeFormat format,
                                  const HtmlOutputOptions& options, const WrapTemplates& templates);
  // The document of an input without text that the export leaves empty: the page or RTF
  // document with nothing in it. Valid as ExportDocument's result is.
  std::string_view EmptyDocument(CodeFormat format, const HtmlOutputOptions& options);

 private:
  // The HTML exporter of the options' markup, emptied and set to their conversion.
  Exporter& PrepareHtml(const HtmlOutputOptions& options);

  HtmlExporter html_;
  CssHtmlExporter css_;
  RtfExporter rtf_;
  // A document that had to be assembled beside the exporters' buffers.
  std::string document_;
};

}  // namespace tessaly
