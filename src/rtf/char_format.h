// The character and paragraph look of RTF text as the reader keeps it.
#pragma once

#include <cstdint>

#include "rtf/document_events.h"

namespace tessaly::rtf {

// The look as the writer is given it (its face is filled in only then, from the font number),
// with what only the reader needs.
struct Format : Look {
  std::int32_t fontNumber = -1;
  // How many fallback characters follow a Unicode character (\ucN), and the document font
  // whose character set decodes 8-bit text (set by \fN even when faces are ignored). Both
  // belong to the group like the look does, but they are no part of the look.
  int unicodeSkip = 1;
  std::int32_t codeFont = -1;
};

enum class ResetMode { Text, Paragraph, All };

void ResetFormat(Format& format, ResetMode mode);
void CopyFormat(Format& target, const Format& source);
// Restores what a group keeps of its own beyond the look that the classic page compares:
// capitals, the Unicode skip count, the decoding font, small capitals, the background and the
// paragraph's layout. Only writers that show the last three compare them, so their change
// alone is no change of the look.
void RestoreGroupState(Format& target, const Format& saved);
// Whether the two looks differ, so that a group's end changes the look; caps, the Unicode skip
// count and the decoding font are not compared.
bool FormatDiffers(const Format& a, const Format& b);

}  // namespace tessaly::rtf
