/*
 * Resets, copies, restores and compares the reader's Format. RestoreGroupState copies back only
 * fields that FormatDiffers never compares, so a group's end can change them without counting as a
 * change of the look.
 */
#include "rtf/char_format.h"

namespace tessaly::rtf {

// Text mode clears the character look, Paragraph mode the alignment and paragraph layout, All
// both; unicodeSkip and listText are left as they are in every mode.
void ResetFormat(Format& format, ResetMode mode) {
  if (mode != ResetMode::Paragraph) {
    format.hidden = format.caps = format.bold = format.italic = format.underline = false;
    format.superscript = format.subscript = format.strike = false;
    format.fontNumber = -1;
    format.codeFont = -1;
    format.color = -1;
    format.fontSize = -1;
    format.smallCaps = false;
    format.background = -1;
  }
  if (mode != ResetMode::Text) {
    format.alignRight = format.alignCenter = false;
    format.paragraph = ParagraphLook();
  }
}

// A plain assignment: every field, unicodeSkip and codeFont included, is copied.
void CopyFormat(Format& target, const Format& source) {
  target = source;
}

void RestoreGroupState(Format& target, const Format& saved) {
  target.caps = saved.caps;
  target.unicodeSkip = saved.unicodeSkip;
  target.codeFont = saved.codeFont;
  target.smallCaps = saved.smallCaps;
  target.listText = saved.listText;
  target.background = saved.background;
  target.paragraph = saved.paragraph;
}

bool FormatDiffers(const Format& a, const Format& b) {
  return a.hidden != b.hidden || a.bold != b.bold || a.italic != b.italic ||
         a.underline != b.underline || a.superscript != b.superscript ||
         a.subscript != b.subscript || a.strike != b.strike || a.fontNumber != b.fontNumber ||
         a.color != b.color || a.fontSize != b.fontSize || a.alignRight != b.alignRight ||
         a.alignCenter != b.alignCenter;
}

}  // namespace tessaly::rtf
