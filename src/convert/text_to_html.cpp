/*
 * Escapes each text line through the HTML exporter's table, optionally turning blanks into &nbsp;,
 * and ends it with "<br />". With addHeader, the lines are wrapped in the given header and footer.
 */
#include "convert/text_to_html.h"

#include "convert/header_footer_templates.h"
#include "export/html_table.h"

namespace tessaly {

LineList ConvertTextToHtml(const LineList& text, const TextToHtmlOptions& options,
                           const LineList& header, const LineList& footer) {
  ReplacementTable table = NewHtmlExporterTable(options.encoding);
  table.SetReplacement(' ', options.blanks == BlankMode::NonBreaking ? "&nbsp;" : " ");
  LineList html;
  html.writeLfOnly = text.writeLfOnly;
  html.lines.reserve(text.lines.size());
  for (const std::string& line : text.lines) {
    std::string converted;
    // The reserve allows a quarter more for entities plus the six bytes of "<br />".
    converted.reserve(line.size() + line.size() / 4 + 6);
    table.AppendEscaped(converted, line);
    converted += "<br />";
    html.lines.push_back(std::move(converted));
  }
  if (!options.addHeader) return html;
  return WrapInTemplates(header, html, footer);
}

}  // namespace tessaly
