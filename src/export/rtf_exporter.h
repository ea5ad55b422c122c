// The RTF exporter: coloured code as a Rich Text Format document.
#pragma once

#include <string>
#include <vector>

#include "export/exporter.h"

namespace tessaly {

// Writes a font table with the exporter's font, a colour table of the colours the tokens
// use, an information group, and the tokens with control words for colour, highlight and
// style. In UTF-8 mode every non-ASCII character is written as a \uN? escape, since RTF
// readers take raw bytes above 127 as Windows-1252; in cp1252 mode they pass unchanged.
class RtfExporter : public Exporter {
 public:
  RtfExporter();

  // Also forgets the colours of the last export.
  void Clear() override;

  // True writes the font colour as the text's and the background colour behind every
  // paragraph, as a theme asks; false leaves both to the reader, as the classic export does.
  bool PageColors() const { return pageColors_; }
  void SetPageColors(bool value) { pageColors_ = value; }
  // The colour of line numbers (see SetLineNumbers).
  Color LineNumberColor() const { return lineNumberColor_; }
  void SetLineNumberColor(Color color) { lineNumberColor_ = color; }

 protected:
  void CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                      FontStyles stylesRemoved) override;
  void OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                     FontStyles stylesAdded) override;
  void CloseLastAttribute() override {}
  void OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                          FontStyles styles) override;
  void WriteNewLine() override { AppendText("\r\n\\par "); }
  void WriteLineNumber(long long number) override;
  std::string Header() override;
  std::string Footer() override { return "}"; }
  bool AppendEscaped(std::string& out, std::string_view text) const override;

 private:
  // The colour's number in the colour table, adding it on first use.
  int ColorNumber(Color color);
  void AppendControlWord(std::string_view word);
  std::string ColorTable() const;
  std::string PageColorWords();

  // Control words have been written that still need the blank that ends them.
  bool controlWordOpen_ = false;
  std::vector<Color> colors_;
  bool pageColors_ = false;
  Color lineNumberColor_ = kGray;
};

}  // namespace tessaly
