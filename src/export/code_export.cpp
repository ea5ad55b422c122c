/*
 * Holds a classic HTML exporter, a CSS HTML exporter and an RTF exporter, and forwards each
 * setting to every one of them that has it. An export picks RTF, or the HTML exporter of the
 * options' markup through PrepareHtml. It then returns either that exporter's buffer as it stands,
 * or document_ built from split lines, an optional style element and the wrap templates. A
 * returned view therefore points into an exporter's buffer or into document_, and the next export
 * or Clear replaces what it sees.
 */
#include "export/code_export.h"

#include <utility>

namespace tessaly {

// css_ is given no SetUseBackground here, because its constructor's SetMarkup already sets that
// from its markup.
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

  css_.SetFont(ExportFont{"Courier New", 10, kBlack, 0});
  css_.SetBackgroundColor(kWhite);
  css_.SetTitle("Untitled");
}

// css_ always takes the frame colours. With languageColours, the early return leaves the fonts and
// backgrounds of html_ and rtf_ untouched.
void CodeExporter::SetTheme(const Theme& theme) {
  css_.SetFrameColors(theme);
  rtf_.SetPageColors(!theme.languageColours);
  rtf_.SetLineNumberColor(theme.lineNumberForeground);
  if (theme.languageColours) return;
  for (Exporter* exporter : {static_cast<Exporter*>(&html_), static_cast<Exporter*>(&rtf_)}) {
    // Copying Font first keeps the name and size, so only the colour changes.
    ExportFont font = exporter->Font();
    font.color = theme.foreground;
    exporter->SetFont(font);
    exporter->SetBackgroundColor(theme.background);
  }
}

void CodeExporter::SetLineNumbering(LineNumbering numbering) {
  css_.SetLineNumbers(numbering.enabled, numbering.first);
  rtf_.SetLineNumbers(numbering.enabled, numbering.first);
}

void CodeExporter::SetHtmlFontName(const std::string& name) {
  html_.SetFontName(name);
  css_.SetFontName(name);
}

void CodeExporter::SetHtmlSize(HtmlFontSize size) {
  html_.SetHtmlSize(size);
  css_.SetHtmlSize(size);
}

void CodeExporter::SetCreateHTMLFragment(bool value) {
  html_.SetCreateHTMLFragment(value);
  css_.SetCreateHTMLFragment(value);
}

void CodeExporter::CopySettings(const CodeExporter& source) {
  // The loop copies what every Exporter has, and the lines after it copy each type's own settings.
  // css_.SetMarkup also empties css_'s buffer.
  for (auto [to, from] : {std::pair<Exporter*, const Exporter*>{&html_, &source.html_},
                          {&css_, &source.css_},
                          {&rtf_, &source.rtf_}}) {
    to->SetFont(from->Font());
    to->SetBackgroundColor(from->BackgroundColor());
    to->SetTitle(from->Title());
    to->SetUseBackground(from->UseBackground());
    to->SetEncoding(from->encoding());
    to->SetLineNumbers(from->LineNumbers(), from->FirstLineNumber());
  }
  html_.SetHtmlSize(source.html_.HtmlSize());
  html_.SetCreateHTMLFragment(source.html_.CreateHTMLFragment());
  css_.SetMarkup(source.css_.Markup());
  css_.SetHtmlSize(source.css_.HtmlSize());
  css_.SetCreateHTMLFragment(source.css_.CreateHTMLFragment());
  css_.SetLineNumberColors(source.css_.LineNumberForeground(), source.css_.LineNumberBackground());
  rtf_.SetPageColors(source.rtf_.PageColors());
  rtf_.SetLineNumberColor(source.rtf_.LineNumberColor());
}

void CodeExporter::SetHighlighter(const Highlighter* highlighter) {
  html_.SetHighlighter(highlighter);
  css_.SetHighlighter(highlighter);
  rtf_.SetHighlighter(highlighter);
}

void CodeExporter::SetEncoding(Encoding encoding) {
  html_.SetEncoding(encoding);
  css_.SetEncoding(encoding);
  rtf_.SetEncoding(encoding);
}

std::string CodeExporter::ExportCode(const LineList& input, CodeFormat format,
                                     const HtmlOutputOptions& options,
                                     const WrapTemplates& templates) {
  // The view would be overwritten by the next export, so the caller gets an owned copy.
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
  Exporter& html = PrepareHtml(options);
  LineList document;
  // No highlighting happens here. Each line goes through the chosen exporter's escape table, and
  // its buffer stays as PrepareHtml cleared it.
  if (options.minimumCode) {
    document.writeLfOnly = input.writeLfOnly;
    // The two extra slots are for the <pre> lines.
    document.lines.reserve(input.lines.size() + 2);
    // Escaped text alone is a fragment for a <pre> block of the user's; a page around it
    // needs the block, or a browser runs the lines together.
    if (options.addHeaderFooter) document.lines.emplace_back("<pre>");
    for (const std::string_view line : input.lines) {
      document.lines.push_back(html.EscapeText(line).text);
    }
    if (options.addHeaderFooter) document.lines.emplace_back("</pre>");
  } else {
    // An empty input aborts the export and leaves the document empty.
    html.ExportLines(input.lines);
    // When not wrapped, the exporter's buffer is handed out as it is, with no copy.
    if (!options.addHeaderFooter) return html.Output();
    // Splitting into lines lets the style element and the templates be spliced in as whole lines.
    document = SplitLines(html.Output());
    document.writeLfOnly = false;  // the exporter breaks lines with CR LF, even when it wrote none
    // The user's header is not ours to fill, so the classes' rules come with the code.
    if (options.markup == HtmlMarkup::kClasses && !document.lines.empty()) {
      LineList style = SplitLines(css_.StyleElement());
      document.lines.insert(document.lines.begin(), style.lines.begin(), style.lines.end());
    }
  }
  // Only Minimum Code reaches here unwrapped; the lines are joined with the input's own line ends.
  if (!options.addHeaderFooter) {
    document_ = JoinLines(document);
    return document_;
  }
  // A two-line header, three document lines and a one-line footer give 2 + 1 + 3 + 1 + 1 = 8
  // lines.
  LineList wrapped{templates.header, document.writeLfOnly};
  wrapped.lines.emplace_back();
  wrapped.lines.insert(wrapped.lines.end(), document.lines.begin(), document.lines.end());
  wrapped.lines.emplace_back();
  wrapped.lines.insert(wrapped.lines.end(), templates.footer.begin(), templates.footer.end());
  document_ = JoinLines(wrapped);
  return document_;
}

// Writes only the exporter's header and footer; the templates and Minimum Code are not applied.
std::string_view CodeExporter::EmptyDocument(CodeFormat format, const HtmlOutputOptions& options) {
  if (format == CodeFormat::kRtf) {
    rtf_.Clear();
    rtf_.SetUseBackground(true);
    rtf_.ExportNoLines();
    return rtf_.Output();
  }
  Exporter& html = PrepareHtml(options);
  html.ExportNoLines();
  return html.Output();
}

Exporter& CodeExporter::PrepareHtml(const HtmlOutputOptions& options) {
  Exporter* html = &html_;
  // Inline and Classes both use css_. SetMarkup empties it and decides whether spans carry
  // backgrounds.
  if (options.markup != HtmlMarkup::kClassic) {
    css_.SetMarkup(options.markup);
    html = &css_;
  }
  if (options.fullConversion) {
    html->UseFullConversion();
  } else {
    html->UseOptimalConversion();
  }
  // This empties the buffer and resets the last look before the export writes.
  html->Clear();
  html->SetExportAsText(true);
  return *html;
}

}  // namespace tessaly
