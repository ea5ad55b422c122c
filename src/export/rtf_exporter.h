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

 protected:
  void CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                      FontStyles stylesRemoved) override;
  void OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                     FontStyles stylesAdded) override;
  void CloseLastAttribute() override {}
  void OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                          FontStyles styles) override;
  void WriteNewLine() override { AppendText("\r\n\\par "); }
  std::string Header() override;
  std::string Footer() override { return "}"; }
  bool AppendEscaped(std::string& out, std::string_view text) const override;

 private:
  // The colour's number in the colour table, adding it on first use.
  int ColorNumber(Color color);
  void AppendControlWord(std::string_view word);
  std::string ColorTable() const;

  // Control words have been written that still need the blank that ends them.
  bool controlWordOpen_ = false;
  std::vector<Color> colors_;
};

}  // namespace tessaly
