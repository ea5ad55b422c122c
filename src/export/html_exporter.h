// The HTML exporter: coloured code inside a preformatted block, as a page or a fragment.
#pragma once

#include <string>
#include <string_view>

#include "export/exporter.h"

namespace tessaly {

// The HTML font size of the document: 1 to 7, or none written.
enum HtmlFontSize {
  kHtmlSize1,
  kHtmlSize2,
  kHtmlSize3,
  kHtmlSize4,
  kHtmlSize5,
  kHtmlSize6,
  kHtmlSize7,
  kHtmlSizeDefault
};

// A colour as HTML writes it: "#RRGGBB" with its double quotes, system colours resolved.
std::string HtmlColorText(Color color);

// Writes each token inside font, span and style tags that reproduce its look. The text form
// (ExportAsText) is a page or fragment to save or show; the clipboard form is the same body
// behind the description block of the "HTML Format" clipboard format.
class HtmlExporter : public Exporter {
 public:
  HtmlExporter();

  HtmlFontSize HtmlSize() const { return htmlFontSize_; }
  void SetHtmlSize(HtmlFontSize size) { htmlFontSize_ = size; }
  // True leaves out the page frame (html, head, body).
  bool CreateHTMLFragment() const { return createHTMLFragment_; }
  void SetCreateHTMLFragment(bool value) { createHTMLFragment_ = value; }

 protected:
  void CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                      FontStyles stylesRemoved) override;
  void OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                     FontStyles stylesAdded) override;
  void CloseLastAttribute() override;
  void OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                          FontStyles styles) override;
  void WriteNewLine() override { AppendLineBreak(); }
  std::string Header() override;
  std::string Footer() override;

 private:
  void OpenBackground();
  void OpenForeground();
  void OpenColorTag(std::string_view start, Color color, bool openingQuote);
  void OpenStyles(FontStyles styles);
  void CloseStyles(FontStyles styles);
  std::string TextFormHeader() const;
  std::string ClipboardFormHeader();

  HtmlFontSize htmlFontSize_ = kHtmlSize3;
  bool createHTMLFragment_ = false;
  // Whether the closing step of the current change of look ended the style tags.
  bool stylesClosed_ = false;
};

}  // namespace tessaly
