// The character and paragraph look of RTF text, and the stack of HTML tags opened for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtf/tag_run.h"

namespace tessaly::rtf {

struct Format {
  bool hidden = false;
  bool caps = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;
  bool subscript = false;
  bool strike = false;
  std::int32_t fontNumber = -1;
  // 0xRRGGBB of an entry of the colour table; -1 for none.
  std::int32_t color = -1;
  // Whole points; -1 for none.
  std::int32_t fontSize = -1;
  bool alignRight = false;
  bool alignCenter = false;
  // How many fallback characters follow a Unicode character (\ucN), and the document font
  // whose character set decodes 8-bit text (set by \fN even when faces are ignored). Both
  // belong to the group like the look does, but they are no part of the look.
  int unicodeSkip = 1;
  std::int32_t codeFont = -1;
};

enum class ResetMode { Text, Paragraph, All };

void ResetFormat(Format& format, ResetMode mode);
void CopyFormat(Format& target, const Format& source);
// Restores what a group keeps of its own beyond the look: the Unicode skip count and the
// decoding font.
void RestoreGroupState(Format& target, const Format& saved);
// Whether the two looks need different tags; caps, the Unicode skip count and the decoding
// font do not.
bool FormatDiffers(const Format& a, const Format& b);

// "#RRGGBB" for a colour value.
std::string ColorText(std::int32_t color);
void AppendColorText(std::string& out, std::int32_t color);

// The FONT SIZE tag for a size in whole points.
std::string_view SizeTag(int points);

// Whether two looks open the same tags (given the same font faces).
bool SameTags(const Format& a, const Format& b);

// The HTML tags that are open, kept as the text that closes them.
class TagStack {
 public:
  // Adds the closing tags of tags opened after the open ones, in the order they close.
  void PushClosings(TagRun& closings) {
    if (closings_.empty()) {
      only_ = &closings;
      closings_.assign(closings.text());
    } else {
      only_ = nullptr;
      closings_.insert(0, closings.text());
    }
  }
  bool empty() const { return closings_.empty(); }
  // Appends the closing tags of every open tag, the last opened first, and empties the stack.
  // Returns the run that was pushed when it was the only one, as a hint for the writer.
  TagRun* CloseAllTags(std::string& out) {
    out += closings_;
    closings_.clear();
    return std::exchange(only_, nullptr);
  }

 private:
  std::string closings_;
  TagRun* only_ = nullptr;
};

}  // namespace tessaly::rtf
