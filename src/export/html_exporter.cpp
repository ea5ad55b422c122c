#include "export/html_exporter.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "export/html_table.h"

namespace tessaly {
namespace {

struct StyleTag {
  FontStyles style;
  const char* open;
  const char* close;
};

// In opening order; closing runs backwards so the tags nest.
constexpr StyleTag kStyleTags[] = {
    {kBold, "<b>", "</b>"},
    {kItalic, "<i>", "</i>"},
    {kUnderline, "<u>", "</u>"},
    {kStrikeOut, "<strike>", "</strike>"},
};

// The tags of every set of styles, start and end, each written in one piece.
struct StyleTagTexts {
  std::array<std::string, 16> open;
  std::array<std::string, 16> close;
};

const StyleTagTexts kTagsOfStyles = [] {
  StyleTagTexts built;
  for (unsigned styles = 0; styles < 16; ++styles) {
    for (const StyleTag& tag : kStyleTags) {
      if (styles & tag.style) built.open[styles] += tag.open;
    }
    for (auto tag = std::rbegin(kStyleTags); tag != std::rend(kStyleTags); ++tag) {
      if (styles & tag->style) built.close[styles] += tag->close;
    }
  }
  return built;
}();

constexpr std::string_view kEndFragment = "</code></pre><!--EndFragment-->";

// The description block is always this long, as each offset has ten digits.
constexpr std::size_t kDescriptionLength = 105;

std::string DescriptionBlock(std::size_t startHtml, std::size_t endHtml, std::size_t startFragment,
                             std::size_t endFragment) {
  char block[kDescriptionLength + 1];
  std::snprintf(block, sizeof block,
                "Version:0.9\r\nStartHTML:%.10zu\r\nEndHTML:%.10zu\r\nStartFragment:%.10zu\r\n"
                "EndFragment:%.10zu\r\n",
                startHtml, endHtml, startFragment, endFragment);
  return block;
}

// The colour as "#RRGGBB" between double quotes; built in place, as it is written at every
// change of look.
std::array<char, 9> QuotedHexColor(Color color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto rgb = static_cast<std::uint32_t>(ResolveSystemColor(color));
  std::array<char, 9> text = {'"', '#'};
  for (int channel = 0; channel < 3; ++channel) {
    const std::uint32_t value = (rgb >> (8 * channel)) & 0xFF;
    text[2 + 2 * channel] = kDigits[value >> 4];
    text[3 + 2 * channel] = kDigits[value & 0xF];
  }
  text[8] = '"';
  return text;
}

}  // namespace

std::string HtmlColorText(Color color) {
  const std::array<char, 9> text = QuotedHexColor(color);
  return std::string(text.data(), text.size());
}

HtmlExporter::HtmlExporter() {
  SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
  MutableTable() = NewHtmlExporterTable();
}

// A start tag with a colour, put together in place and written in one piece.
void HtmlExporter::OpenColorTag(std::string_view start, Color color, bool openingQuote) {
  const std::array<char, 9> quoted = QuotedHexColor(color);
  const std::string_view colorText(quoted.data() + (openingQuote ? 0 : 1),
                                   quoted.size() - (openingQuote ? 0 : 1));
  std::array<char, 48> tag;
  start.copy(tag.data(), start.size());
  colorText.copy(tag.data() + start.size(), colorText.size());
  tag[start.size() + colorText.size()] = '>';
  AppendText(std::string_view(tag.data(), start.size() + colorText.size() + 1));
}

void HtmlExporter::OpenBackground() {
  // The style attribute takes the colour without its opening quote.
  OpenColorTag("<span style=\"background-color: ", LastBackground(), false);
}

void HtmlExporter::OpenForeground() {
  OpenColorTag("<font color=", LastForeground(), true);
}

void HtmlExporter::OpenStyles(FontStyles styles) {
  AppendText(kTagsOfStyles.open[styles & 0x0F]);
}

void HtmlExporter::CloseStyles(FontStyles styles) {
  AppendText(kTagsOfStyles.close[styles & 0x0F]);
}

// A span is open exactly while the look's background differs from Color (and backgrounds are
// written), and a font tag exactly while its foreground differs from the Font colour, so
// every tag opened here is closed again and nothing leaks out of a fragment.
void HtmlExporter::OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                                       FontStyles styles) {
  if (backgroundChanged) OpenBackground();
  if (foregroundChanged) OpenForeground();
  OpenStyles(styles);
}

void HtmlExporter::CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                                   FontStyles stylesRemoved) {
  const bool colorChanged = backgroundChanged || foregroundChanged;
  stylesClosed_ = colorChanged || stylesRemoved != 0;
  if (stylesClosed_) CloseStyles(LastStyle());
  if (colorChanged && Font().color != LastForeground()) AppendText("</font>");
  if (backgroundChanged && LastBackground() != BackgroundColor()) AppendText("</span>");
}

void HtmlExporter::OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                                  FontStyles stylesAdded) {
  const bool colorChanged = backgroundChanged || foregroundChanged;
  if (backgroundChanged && LastBackground() != BackgroundColor()) OpenBackground();
  if (colorChanged && Font().color != LastForeground()) OpenForeground();
  if (stylesClosed_) {
    OpenStyles(LastStyle());
  } else if (stylesAdded != 0) {
    // The old styles are still open; end and restart them so that the tags keep their
    // nesting order.
    CloseStyles(LastStyle() & ~stylesAdded);
    OpenStyles(LastStyle());
  }
}

void HtmlExporter::CloseLastAttribute() {
  CloseStyles(LastStyle());
  if (Font().color != LastForeground()) AppendText("</font>");
  if (UseBackground() && LastBackground() != BackgroundColor()) AppendText("</span>");
}

std::string HtmlExporter::Header() {
  return ExportAsText() ? TextFormHeader() : ClipboardFormHeader();
}

std::string HtmlExporter::Footer() {
  std::string footer;
  if (ExportAsText()) footer = "</font>\r\n</code></pre>\r\n";
  if (!createHTMLFragment_) footer += "</body>\r\n</html>";
  return footer;
}

std::string HtmlExporter::TextFormHeader() const {
  std::string header;
  if (!createHTMLFragment_) {
    header = "<html>\r\n<head>\r\n";
    // Pages are written in UTF-8 then, and a browser must not guess otherwise.
    if (encoding() == Encoding::Utf8) {
      header += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n";
    }
    // The title may come from a file name; escaped, it cannot end the element or open a tag.
    header += "<title>" + EscapeText(Title()).text + "</title>\r\n</head>\r\n";
    header += "<!-- Generated by Tessaly HTML exporter -->\r\n";
    header += "<body text=" + HtmlColorText(Font().color) +
              " bgcolor=" + HtmlColorText(BackgroundColor()) + ">\r\n";
  }
  header += "<pre>\r\n<code><font ";
  if (htmlFontSize_ != kHtmlSizeDefault) header += " size=" + std::to_string(htmlFontSize_ + 1);
  // The font name comes from the user; escaped, it cannot end the attribute or open a tag.
  header += " face=\"" + EscapeText(Font().name).text + "\">";
  return header;
}

// The offsets count from the first byte of the description block; the body is the buffer as
// it stands, and the end marker goes after it here.
std::string HtmlExporter::ClipboardFormHeader() {
  const std::string_view page = createHTMLFragment_ ? "" : "<html>\r\n<head></head>\r\n<body>";
  const std::string_view startMarker = "<!--StartFragment-->";
  const std::string_view codeStart = "<pre><code>";
  const std::size_t bodyLength = BufferSize();
  AppendText(kEndFragment);

  const std::size_t startHtml = kDescriptionLength;
  const std::size_t startFragment = startHtml + page.size() + startMarker.size();
  const std::size_t endFragment =
      startFragment + codeStart.size() + bodyLength + std::string_view("</code></pre>").size();
  const std::size_t endHtml = startHtml + page.size() + startMarker.size() + codeStart.size() +
                              bodyLength + kEndFragment.size() + Footer().size();
  std::string header = DescriptionBlock(startHtml, endHtml, startFragment, endFragment);
  header += page;
  header += startMarker;
  header += codeStart;
  return header;
}

}  // namespace tessaly
