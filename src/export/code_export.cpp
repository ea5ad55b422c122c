#include "export/code_export.h"

#include <utility>

namespace tessaly {

CodeExporter::CodeExporter() {
  html_.SetCreateHTMLFragment(true);
  html_.SetUseBackground(true);
  html_.SetHtmlSize(kHtmlSize3);
  html_.SetFont(ExportFont{"Courier New", 10, kBlack, 0});
  html_.SetBackgroundColor(kWindowColor);
  html_.SetTitle("Untitled");

  rtf_.SetFont(ExportFont{"Courier New", 10, kBlack, 0});
  rtf_.SetBackgroundColor(kWindowColor);
  rtf_.SetTitle("Exported by Marbrook Tessaly HTML Converter");
  rtf_.SetUseBackground(true);
}

void CodeExporter::CopySettings(const CodeExporter& source) {
  for (auto [to, from] : {std::pair<Exporter*, const Exporter*>{&html_, &source.html_},
                          {&rtf_, &source.rtf_}}) {
    to->SetFont(from->Font());
    to->SetBackgroundColor(from->BackgroundColor());
    to->SetTitle(from->Title());
    to->SetUseBackground(from->UseBackground());
    to->SetEncoding(from->encoding());
  }
  html_.SetHtmlSize(source.html_.HtmlSize());
  html_.SetCreateHTMLFragment(source.html_.CreateHTMLFragment());
}

void CodeExporter::SetHighlighter(const Highlighter* highlighter) {
  html_.SetHighlighter(highlighter);
  rtf_.SetHighlighter(highlighter);
}

void CodeExporter::SetEncoding(Encoding encoding) {
  html_.SetEncoding(encoding);
  rtf_.SetEncoding(encoding);
}

std::string CodeExporter::ExportCode(const LineList& input, CodeFormat format,
                                     const HtmlOutputOptions& options,
                                     const WrapTemplates& templates) {
  return std::string(ExportDocument(ViewsOf(input), format, options, templates));
}

std::string_view CodeExporter::ExportDocument(const LineViews& input, CodeFormat format,
                                              const HtmlOutputOptions& options,
                                              const WrapTemplates& templates) {
  if (format == CodeFormat::kRtf) {
    rtf_.Clear();
    rtf_.SetUseBackground(true);
    rtf_.ExportLines(input.lines);
    return rtf_.Output();
  }
  PrepareHtml(options);
  LineList document;
  if (options.minimumCode) {
    document.writeLfOnly = input.writeLfOnly;
    document.lines.reserve(input.lines.size() + 2);
    // Escaped text alone is a fragment for a <pre> block of the user's; a page around it
    // needs the block, or a browser runs the lines together.
    if (options.addHeaderFooter) document.lines.emplace_back("<pre>");
    for (const std::string_view line : input.lines) {
      document.lines.push_back(html_.EscapeText(line).text);
    }
    if (options.addHeaderFooter) document.lines.emplace_back("</pre>");
  } else {
    // An empty input aborts the export and leaves the document empty.
    html_.ExportLines(input.lines);
    if (!options.addHeaderFooter) return html_.Output();
    document = SplitLines(html_.Output());
    document.writeLfOnly = false;  // the exporter breaks lines with CR LF, even when it wrote none
  }
  if (!options.addHeaderFooter) {
    document_ = JoinLines(document);
    return document_;
  }
  LineList wrapped{templates.header, document.writeLfOnly};
  wrapped.lines.emplace_back();
  wrapped.lines.insert(wrapped.lines.end(), document.lines.begin(), document.lines.end());
  wrapped.lines.emplace_back();
  wrapped.lines.insert(wrapped.lines.end(), templates.footer.begin(), templates.footer.end());
  document_ = JoinLines(wrapped);
  return document_;
}

std::string_view CodeExporter::EmptyDocument(CodeFormat format, const HtmlOutputOptions& options) {
  if (format == CodeFormat::kRtf) {
    rtf_.Clear();
    rtf_.SetUseBackground(true);
    rtf_.ExportNoLines();
    return rtf_.Output();
  }
  PrepareHtml(options);
  html_.ExportNoLines();
  return html_.Output();
}

void CodeExporter::PrepareHtml(const HtmlOutputOptions& options) {
  if (options.fullConversion) {
    html_.UseFullConversion();
  } else {
    html_.UseOptimalConversion();
  }
  html_.Clear();
  html_.SetExportAsText(true);
}

}  // namespace tessaly
