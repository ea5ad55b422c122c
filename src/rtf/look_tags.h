// The tags that open and close a look on the classic page, made once per look and kept, so
// that a change of look copies them instead of building them anew.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/document_events.h"
#include "rtf/html_lines.h"

namespace tessaly::rtf {

// "#RRGGBB" for a colour value.
std::string ColorText(std::int32_t color);
// The FONT SIZE tag for a size in whole points.
std::string_view SizeTag(int points);
// Appends text escaped for a double-quoted attribute value.
void AppendAttribute(std::string& out, std::string_view text);

// Tags as the writer appends them: their HTML, and the extents of each tag in it.
struct MadeTags {
  std::string html;
  std::vector<TagExtent> tags;
};

// A look opens its tags in a fixed order (B, I, U, SUB, SUP, S, then FONT for the colour, the
// face and the size) and closes them in the reverse order. The closing tags depend only on
// which of them are open, a small number that the opening gives.
class LookTags {
 public:
  struct Opening {
    const MadeTags* tags;
    std::uint8_t closing;
  };

  Opening Open(const Look& look);
  const MadeTags& Closing(std::uint8_t closing);

 private:
  struct Entry {
    bool used = false;
    std::uint32_t features = 0;
    std::int32_t color = -1;
    std::string face;
    std::uint8_t closing = 0;
    MadeTags tags;
  };
  static constexpr std::size_t kSlotBits = 6;

  // Openings in slots chosen by a hash of the look (a document has a few dozen looks), and
  // the closings by what they close; made on first use.
  struct Tables {
    std::array<Entry, std::size_t{1} << kSlotBits> entries;
    std::array<MadeTags, 256> closings;
    std::array<bool, 256> closingsMade{};
  };

  static void Build(const Look& look, Entry& entry);

  std::unique_ptr<Tables> tables_;
};

}  // namespace tessaly::rtf
