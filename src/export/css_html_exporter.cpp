#include "export/css_html_exporter.h"

#include "export/html_table.h"

namespace tessaly {
namespace {

// "#RRGGBB", system colours resolved.
std::string HexColor(Color color) {
  const std::string quoted = HtmlColorText(color);
  return quoted.substr(1, quoted.size() - 2);
}

// A font name as a CSS family list. The name comes from the user and ends up inside a style
// attribute or element, so only the characters of real family names are kept: nothing can
// end the string, the declaration or the markup around it.
std::string FontFamily(const std::string& name) {
  std::string family;
  for (const char c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == ' ' || c == '-' || c == '_' || c == '.';
    if (keep) family += c;
  }
  if (family.find_first_not_of(' ') == std::string::npos) return "monospace";
  return "'" + family + "',monospace";
}

// HTML's sizes 1 to 7 as CSS keywords; 3 and "default" leave the browser's own.
std::string_view FontSizeKeyword(HtmlFontSize size) {
  constexpr std::string_view kKeywords[] = {"x-small", "small",    "",         "large",
                                            "x-large", "xx-large", "xxx-large"};
  if (size < kHtmlSize1 || size > kHtmlSize7) return "";
  return kKeywords[size];
}

std::string FontDeclarations(const CodeFrame& frame) {
  std::string declarations = "font-family:" + FontFamily(frame.fontName);
  if (const std::string_view size = FontSizeKeyword(frame.size); !size.empty()) {
    declarations += ";font-size:";
    declarations += size;
  }
  return declarations;
}

std::string PageColors(const CodeFrame& frame) {
  return "background-color:" + HexColor(frame.background) + ";color:" + HexColor(frame.foreground);
}

// Both columns use one font and line height and never wrap, so their lines stay side by side.
constexpr std::string_view kBlock = "margin:0;padding:.5em;line-height:1.3";
constexpr std::string_view kCodeColumn = "flex:1;overflow-x:auto";
constexpr std::string_view kNumbered = "display:flex";

std::string LineNumberDeclarations(const CodeFrame& frame) {
  const Color background =
      frame.lineNumberBackground == kNoColor ? frame.background : frame.lineNumberBackground;
  return "color:" + HexColor(frame.lineNumberForeground) +
         ";background-color:" + HexColor(background) +
         ";text-align:right;user-select:none;-webkit-user-select:none";
}

const std::array<std::string, kTokenClassCount> kClassSpans = [] {
  std::array<std::string, kTokenClassCount> spans;
  for (const TokenClassInfo& info : TokenClasses()) {
    if (!info.cssClass.empty()) {
      spans[static_cast<std::size_t>(info.tokenClass)] =
          "<span class=\"" + std::string(info.cssClass) + "\">";
    }
  }
  return spans;
}();

}  // namespace

ClassLooks ClassLooksOf(const Theme& theme) {
  ClassLooks looks;
  for (const TokenClassInfo& info : TokenClasses()) {
    if (info.tokenClass != TokenClass::kPlain) {
      looks[static_cast<std::size_t>(info.tokenClass)] = theme.LookOf(info.tokenClass);
    }
  }
  return looks;
}

ClassLooks ClassLooksOf(const StyleTable& styles) {
  ClassLooks looks;
  for (const Style& style : styles) {
    const TokenClass tokenClass = ClassOfAttribute(style.name);
    auto& look = looks[static_cast<std::size_t>(tokenClass)];
    if (tokenClass != TokenClass::kPlain && !look) {
      look = ThemeLook{style.foreground, style.background, style.fontStyle};
    }
  }
  return looks;
}

std::string CssDeclarations(const ThemeLook& look, const CodeFrame& frame) {
  std::string declarations;
  auto add = [&declarations](std::string_view declaration) {
    if (!declarations.empty()) declarations += ';';
    declarations += declaration;
  };
  if (look.foreground != kNoColor && look.foreground != frame.foreground) {
    add("color:" + HexColor(look.foreground));
  }
  if (look.background != kNoColor && look.background != frame.background) {
    add("background-color:" + HexColor(look.background));
  }
  if (look.style & kBold) add("font-weight:bold");
  if (look.style & kItalic) add("font-style:italic");
  if (look.style & (kUnderline | kStrikeOut)) {
    std::string lines = "text-decoration:";
    if (look.style & kUnderline) lines += "underline";
    if ((look.style & kUnderline) && (look.style & kStrikeOut)) lines += ' ';
    if (look.style & kStrikeOut) lines += "line-through";
    add(lines);
  }
  return declarations;
}

std::string CodeStylesheet(const CodeFrame& frame, const ClassLooks& looks) {
  std::string css;
  css += ".tessaly{" + PageColors(frame) + "}\n";
  css += ".tessaly,.tessaly pre{" + FontDeclarations(frame) + "}\n";
  css += "pre.tessaly,.tessaly pre{" + std::string(kBlock) + "}\n";
  css += ".tessaly-numbered{" + std::string(kNumbered) + "}\n";
  css += ".tessaly-numbered pre.tessaly-code{" + std::string(kCodeColumn) + "}\n";
  css += ".tessaly pre.tessaly-ln{" + LineNumberDeclarations(frame) + "}\n";
  for (const TokenClassInfo& info : TokenClasses()) {
    const auto& look = looks[static_cast<std::size_t>(info.tokenClass)];
    if (!look || info.cssClass.empty()) continue;
    // A class that looks like the text needs no rule.
    const std::string declarations = CssDeclarations(*look, frame);
    if (declarations.empty()) continue;
    css += ".tessaly ." + std::string(info.cssClass) + "{" + declarations + "} /* " +
           std::string(info.description) + " */\n";
  }
  return css;
}

CssHtmlExporter::CssHtmlExporter(HtmlMarkup markup) : markup_(markup) {
  SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
  MutableTable() = NewHtmlExporterTable();
  // HTML5 allows no control characters but blanks and line breaks, not even as references: a
  // stray one in the code shows as the replacement character instead.
  for (int byte = 0; byte < 0x20; ++byte) {
    if (byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') {
      SetReplacement(static_cast<unsigned char>(byte), "&#xFFFD;");
    }
  }
  SetReplacement(0x7F, "&#xFFFD;");
  SetExportAsText(true);
  SetMarkup(markup);
}

void CssHtmlExporter::SetMarkup(HtmlMarkup markup) {
  markup_ = markup == HtmlMarkup::kClasses ? HtmlMarkup::kClasses : HtmlMarkup::kInline;
  // Classes leave every colour to the stylesheet; inline spans carry backgrounds too.
  SetUseBackground(markup_ == HtmlMarkup::kInline);
  Clear();
}

void CssHtmlExporter::SetFrameColors(const Theme& theme) {
  SetBackgroundColor(theme.background);
  ExportFont font = Font();
  font.color = theme.foreground;
  SetFont(font);
  lineNumberForeground_ = theme.lineNumberForeground;
  lineNumberBackground_ = theme.lineNumberBackground;
}

CodeFrame CssHtmlExporter::Frame() const {
  return {ResolveSystemColor(BackgroundColor()),
          ResolveSystemColor(Font().color),
          lineNumberForeground_,
          lineNumberBackground_,
          Font().name,
          size_};
}

// A kind that looks like the text needs no span: most tokens of most languages (names,
// symbols, text between tags) are written without markup, as in the other markups.
int CssHtmlExporter::GroupOf(const Style& style) const {
  if (markup_ != HtmlMarkup::kClasses) return 0;
  const bool looksLikeText =
      (style.foreground == kNoColor || style.foreground == Font().color) &&
      (style.background == kNoColor || style.background == BackgroundColor()) &&
      style.fontStyle == 0;
  return static_cast<int>(looksLikeText ? TokenClass::kPlain : ClassOfAttribute(style.name));
}

const std::string& CssHtmlExporter::InlineSpan(const ThemeLook& look) {
  for (const auto& [known, span] : inlineSpans_) {
    if (known == look) return span;
  }
  const std::string declarations = CssDeclarations(look, Frame());
  inlineSpans_.emplace_back(
      look, declarations.empty() ? std::string() : "<span style=\"" + declarations + "\">");
  return inlineSpans_.back().second;
}

void CssHtmlExporter::OpenSpan() {
  const std::string* span = nullptr;
  if (markup_ == HtmlMarkup::kClasses) {
    span = &kClassSpans[static_cast<std::size_t>(LastGroup())];
  } else {
    const Color background = UseBackground() ? LastBackground() : kNoColor;
    span = &InlineSpan(ThemeLook{LastForeground(), background, LastStyle()});
  }
  if (span->empty()) return;
  spanStart_ = BufferSize();
  AppendText(*span);
  spanTextStart_ = BufferSize();
  spanOpen_ = true;
}

std::string CssHtmlExporter::LineNumberColumn() const {
  std::string column = "<pre class=\"tessaly-ln\" aria-hidden=\"true\"";
  if (markup_ == HtmlMarkup::kInline) {
    // A <pre> takes the browser's monospace rather than the font around it: the column names
    // the code's font, or its lines would not stand beside the code's.
    column += " style=\"" + std::string(kBlock) + ";" + FontDeclarations(Frame()) + ";" +
              LineNumberDeclarations(Frame()) + "\"";
  }
  column += ">";
  const long long first = FirstLineNumber();
  for (long long line = 0; line < LinesExported(); ++line) {
    column += std::to_string(first + line);
    column += "\r\n";
  }
  column += "</pre>";
  return column;
}

std::string CssHtmlExporter::CodeStart() const {
  const CodeFrame frame = Frame();
  const bool inlineLooks = markup_ == HtmlMarkup::kInline;
  if (!LineNumbers()) {
    if (!inlineLooks) return "<pre class=\"tessaly\"><code>";
    return "<pre class=\"tessaly\" style=\"" + PageColors(frame) + ";" + FontDeclarations(frame) +
           ";" + std::string(kBlock) + "\"><code>";
  }
  std::string start = "<div class=\"tessaly tessaly-numbered\"";
  if (inlineLooks) {
    start += " style=\"" + std::string(kNumbered) + ";" + PageColors(frame) + ";" +
             FontDeclarations(frame) + "\"";
  }
  start += ">" + LineNumberColumn() + "<pre class=\"tessaly-code\"";
  if (inlineLooks) {
    start += " style=\"" + std::string(kBlock) + ";" + std::string(kCodeColumn) + ";" +
             FontDeclarations(frame) + "\"";
  }
  return start + "><code>";
}

std::string CssHtmlExporter::StylesheetLines() const {
  const ClassLooks looks =
      Highlighter() != nullptr ? ClassLooksOf(Highlighter()->styles()) : ClassLooks{};
  std::string lines;
  for (const char c : CodeStylesheet(Frame(), looks)) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

std::string CssHtmlExporter::StyleElement() const {
  return "<style>\r\n" + StylesheetLines() + "</style>\r\n";
}

std::string CssHtmlExporter::PageHeader() const {
  const CodeFrame frame = Frame();
  std::string header = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n";
  header += encoding() == Encoding::Utf8 ? "<meta charset=\"utf-8\">\r\n"
                                         : "<meta charset=\"windows-1252\">\r\n";
  // The title may come from a file name; escaped, it cannot end the element or open a tag.
  header += "<title>" + EscapeText(Title()).text + "</title>\r\n";
  header += "<meta name=\"generator\" content=\"Tessaly HTML Converter\">\r\n";
  if (markup_ == HtmlMarkup::kClasses) {
    header += "<style>\r\nbody{" + PageColors(frame) + "}\r\n" + StylesheetLines() +
              "</style>\r\n</head>\r\n<body>\r\n";
  } else {
    header += "</head>\r\n<body style=\"" + PageColors(frame) + "\">\r\n";
  }
  return header;
}

std::string CssHtmlExporter::Header() {
  inlineSpans_.clear();
  return fragment_ ? CodeStart() : PageHeader() + CodeStart();
}

std::string CssHtmlExporter::Footer() {
  const std::string_view end = LineNumbers() ? "</code></pre></div>\r\n" : "</code></pre>\r\n";
  return fragment_ ? std::string(end) : std::string(end) + "</body>\r\n</html>\r\n";
}

}  // namespace tessaly
