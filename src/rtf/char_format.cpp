#include "rtf/char_format.h"

namespace tessaly::rtf {

void ResetFormat(Format& format, ResetMode mode) {
  if (mode != ResetMode::Paragraph) {
    format.hidden = format.caps = format.bold = format.italic = format.underline = false;
    format.superscript = format.subscript = format.strike = false;
    format.fontNumber = -1;
    format.codeFont = -1;
    format.color = -1;
    format.fontSize = -1;
  }
  if (mode != ResetMode::Text) format.alignRight = format.alignCenter = false;
}

void CopyFormat(Format& target, const Format& source) {
  target = source;
}

void RestoreGroupState(Format& target, const Format& saved) {
  target.unicodeSkip = saved.unicodeSkip;
  target.codeFont = saved.codeFont;
}

bool FormatDiffers(const Format& a, const Format& b) {
  return a.hidden != b.hidden || a.bold != b.bold || a.italic != b.italic ||
         a.underline != b.underline || a.superscript != b.superscript ||
         a.subscript != b.subscript || a.strike != b.strike || a.fontNumber != b.fontNumber ||
         a.color != b.color || a.fontSize != b.fontSize || a.alignRight != b.alignRight ||
         a.alignCenter != b.alignCenter;
}

void AppendColorText(std::string& out, std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char text[7] = {'#'};
  for (int i = 1, shift = 20; shift >= 0; ++i, shift -= 4)
    text[i] = kDigits[(color >> shift) & 0xF];
  out.append(text, sizeof text);
}

std::string ColorText(std::int32_t color) {
  std::string text;
  AppendColorText(text, color);
  return text;
}

std::string_view SizeTag(int points) {
  if (points == 12) return "<FONT SIZE=+0>";
  if (points <= 8) return "<FONT SIZE=-2>";
  if (points <= 11) return "<FONT SIZE=-1>";
  if (points <= 15) return "<FONT SIZE=+1>";
  if (points <= 20) return "<FONT SIZE=+2>";
  if (points <= 28) return "<FONT SIZE=+3>";
  return "<FONT SIZE=+4>";
}

bool SameTags(const Format& a, const Format& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.subscript == b.subscript && a.superscript == b.superscript && a.strike == b.strike &&
         a.color == b.color && a.fontNumber == b.fontNumber && a.fontSize == b.fontSize;
}

}  // namespace tessaly::rtf
