// The HTML exporter: coloured code inside a preformatted block, as a page or a fragment.
#pragma once

#include <string>
#include <string_view>

#include "export/custom_exporter.h"

namespace tessaly {

// The HTML font size of the document: 1 to 7, or none written.
enum THTMLFontSize { fs01, fs02, fs03, fs04, fs05, fs06, fs07, fsDefault };

// A colour as HTML writes it: "#RRGGBB" with its double quotes, system colours resolved.
std::string HtmlColorText(TColor color);

// Writes each token inside font, span and style tags that reproduce its look. The text form
// (ExportAsText) is a page or fragment to save or show; the clipboard form is the same body
// behind the description block of the "HTML Format" clipboard format.
class TExporterHTML : public TCustomExporter {
 public:
  TExporterHTML();

  THTMLFontSize HTMLFontSize() const { return htmlFontSize_; }
  void SetHTMLFontSize(THTMLFontSize size) { htmlFontSize_ = size; }
  // True leaves out the page frame (html, head, body).
  bool CreateHTMLFragment() const { return createHTMLFragment_; }
  void SetCreateHTMLFragment(bool value) { createHTMLFragment_ = value; }

 protected:
  void CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                      TFontStyles stylesRemoved) override;
  void OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                     TFontStyles stylesAdded) override;
  void CloseLastAttribute() override;
  void OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                          TFontStyles styles) override;
  void WriteNewLine() override { AppendLineBreak(); }
  std::string Header() override;
  std::string Footer() override;

 private:
  void OpenBackground();
  void OpenForeground();
  void OpenColorTag(std::string_view start, TColor color, bool openingQuote);
  void OpenStyles(TFontStyles styles);
  void CloseStyles(TFontStyles styles);
  std::string TextFormHeader() const;
  std::string ClipboardFormHeader();

  THTMLFontSize htmlFontSize_ = fs03;
  bool createHTMLFragment_ = false;
  // Whether the closing step of the current change of look ended the style tags.
  bool stylesClosed_ = false;
};

}  // namespace tessaly
