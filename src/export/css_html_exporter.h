// HTML5 exporters whose looks are CSS: spans with a style attribute (inline) or with the
// class of each token kind and a stylesheet (classes), a copy-safe column of line numbers,
// and pages that declare their type, charset and title.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/exporter.h"
#include "export/html_exporter.h"
#include "highlight/theme.h"
#include "highlight/token_class.h"

namespace tessaly {

// How the HTML export writes looks: the classic font tags, or CSS.
enum class HtmlMarkup { kClassic, kInline, kClasses };

// The frame around the code: page colours and the font.
struct CodeFrame {
  Color background = kWhite;
  Color foreground = kBlack;
  Color lineNumberForeground = kGray;
  Color lineNumberBackground = kNoColor;  // the background
  std::string fontName = "Courier New";
  HtmlFontSize size = kHtmlSize3;
};

// The look of each token class that a stylesheet gives a rule; classes without a look get
// none.
using ClassLooks = std::array<std::optional<ThemeLook>, kTokenClassCount>;

// Every class of a theme.
ClassLooks ClassLooksOf(const Theme& theme);
// The classes of a language's styles (under any theme); the first style of a class gives
// its look.
ClassLooks ClassLooksOf(const StyleTable& styles);

// The CSS declarations of a look on a page of that frame, "color:#A31515;font-style:italic";
// the same text for a style attribute and a stylesheet rule.
std::string CssDeclarations(const ThemeLook& look, const CodeFrame& frame);

// The stylesheet of the classes markup: the frame, the line numbers and one rule per class.
std::string CodeStylesheet(const CodeFrame& frame, const ClassLooks& looks);

class CssHtmlExporter : public Exporter {
 public:
  explicit CssHtmlExporter(HtmlMarkup markup = HtmlMarkup::kInline);

  HtmlMarkup Markup() const { return markup_; }
  // kInline or kClasses; empties the buffer.
  void SetMarkup(HtmlMarkup markup);
  // The page colours and the line numbers' (the font and size are the exporter's own).
  void SetFrameColors(const Theme& theme);
  Color LineNumberForeground() const { return lineNumberForeground_; }
  Color LineNumberBackground() const { return lineNumberBackground_; }
  void SetLineNumberColors(Color foreground, Color background) {
    lineNumberForeground_ = foreground;
    lineNumberBackground_ = background;
  }
  HtmlFontSize HtmlSize() const { return size_; }
  void SetHtmlSize(HtmlFontSize size) { size_ = size; }
  // True writes the code block alone; false a whole HTML5 page.
  bool CreateHTMLFragment() const { return fragment_; }
  void SetCreateHTMLFragment(bool value) { fragment_ = value; }

  CodeFrame Frame() const;
  // The stylesheet of the classes markup as a <style> element, lines ended by CR LF: a page
  // carries it in its head, and code wrapped in the user's own header and footer before it.
  std::string StyleElement() const;

 protected:
  void CloseAttribute(bool, bool, FontStyles) override { CloseSpan(); }
  void OpenAttribute(bool, bool, FontStyles) override { OpenSpan(); }
  void CloseLastAttribute() override { CloseSpan(); }
  void OpenFirstAttribute(bool, bool, FontStyles) override { OpenSpan(); }
  void WriteNewLine() override { AppendLineBreak(); }
  int GroupOf(const Style& style) const override;
  std::string Header() override;
  std::string Footer() override;

 private:
  void OpenSpan();
  // A span that nothing was written into is taken back rather than closed.
  void CloseSpan() {
    if (!spanOpen_) return;
    if (BufferSize() == spanTextStart_) {
      CutBufferTo(spanStart_);
    } else {
      AppendText("</span>");
    }
    spanOpen_ = false;
  }
  const std::string& InlineSpan(const ThemeLook& look);
  // The rules of CodeStylesheet for this exporter's frame and looks, lines ended by CR LF.
  std::string StylesheetLines() const;
  std::string PageHeader() const;
  std::string CodeStart() const;
  std::string LineNumberColumn() const;

  HtmlMarkup markup_;
  HtmlFontSize size_ = kHtmlSize3;
  bool fragment_ = true;
  Color lineNumberForeground_ = kGray;
  Color lineNumberBackground_ = kNoColor;
  bool spanOpen_ = false;
  std::size_t spanStart_ = 0;      // where the open span's tag starts in the buffer
  std::size_t spanTextStart_ = 0;  // and where its text does
  // The start tags of the looks met so far; a document uses a handful.
  std::vector<std::pair<ThemeLook, std::string>> inlineSpans_;
};

}  // namespace tessaly
