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

void CopyFormat(Format& target, const Format& source) { target = source; }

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

std::string ColorText(std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(color >> shift) & 0xF];
  return text;
}

std::string SizeTag(int points) {
  if (points == 12) return "<FONT SIZE=+0>";
  const char* size;
  if (points <= 8) {
    size = "-2";
  } else if (points <= 11) {
    size = "-1";
  } else if (points <= 15) {
    size = "+1";
  } else if (points <= 20) {
    size = "+2";
  } else if (points <= 28) {
    size = "+3";
  } else {
    size = "+4";
  }
  return std::string("<FONT SIZE=") + size + ">";
}

void TagStack::CloseAllTags(std::string& out) {
  for (auto it = closings_.rbegin(); it != closings_.rend(); ++it) out += *it;
  closings_.clear();
}

}  // namespace tessaly::rtf
