/*
 * Builds and caches the HTML tags that open and close a text look. Open hashes the look's
 * features, size class, colour and face into one of 64 slots and builds the opening tags there on
 * a miss. It returns those tags together with a one-byte closing code. Closing turns that code
 * into the matching closing tags, made once per code.
 */
#include "rtf/look_tags.h"

#include <functional>

namespace tessaly::rtf {
namespace {

// The features of a look that name a tag of their own, in opening order, as bits; the FONT
// elements are counted in the two bits above them.
constexpr std::array<std::string_view, 6> kOpenings = {"<B>",   "<I>",   "<U>",
                                                       "<SUB>", "<SUP>", "<S>"};
// Closing walks this array from the last index down, so tags close in the reverse of their opening
// order.
constexpr std::array<std::string_view, 6> kClosings = {"</B>",   "</I>",   "</U>",
                                                       "</SUB>", "</SUP>", "</S>"};
// Bits 0 to 5 hold the features and bits 6 and 7 the count of FONT tags (0 to 3), so every code
// fits in one byte: 63 | 3 << 6 = 255, the last of the 256 closings.
constexpr int kFontShift = 6;

std::uint32_t FeatureBits(const Look& look) {
  return (look.bold ? 1U : 0U) | (look.italic ? 2U : 0U) | (look.underline ? 4U : 0U) |
         (look.subscript ? 8U : 0U) | (look.superscript ? 16U : 0U) | (look.strike ? 32U : 0U);
}

// The FONT SIZE tag of a size in whole points, by its place among the seven sizes; 7 for none.
std::uint32_t SizeClass(std::int32_t points) {
  // Twelve points is tested first because it is the only size in class 2, "+0"; 10 falls to class
  // 1 and 14 to class 3.
  if (points < 0) return 7;
  if (points == 12) return 2;
  if (points <= 8) return 0;
  if (points <= 11) return 1;
  if (points <= 15) return 3;
  if (points <= 20) return 4;
  if (points <= 28) return 5;
  return 6;
}

constexpr std::array<std::string_view, 7> kSizeTags = {
    "<FONT SIZE=-2>", "<FONT SIZE=-1>", "<FONT SIZE=+0>", "<FONT SIZE=+1>",
    "<FONT SIZE=+2>", "<FONT SIZE=+3>", "<FONT SIZE=+4>"};

// What tells looks apart: the features, the size's tag and whether a face is named.
std::uint32_t Features(const Look& look) {
  // The size class takes bits 8 to 10 (class 7 means no size) and the face flag bit 12, so no
  // field overlaps the feature bits 0 to 5.
  return FeatureBits(look) | SizeClass(look.fontSize) << 8 | (look.hasFace ? 1U << 12 : 0U);
}

void AppendTag(MadeTags& made, std::string_view tag) {
  // Records the tag's start and end offsets before appending it; a '/' in second place marks a
  // closing tag, so the tag must have at least two characters.
  made.tags.push_back({made.html.size(), made.html.size() + tag.size(), tag[1] == '/'});
  made.html += tag;
}

void AppendColor(std::string& out, std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '#';
  // Writes six hex digits from bits 23 down to 0; 0xFF8000 gives "#FF8000", and any bits above 23
  // are dropped.
  for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(color >> shift) & 0xF];
}

}  // namespace

std::string ColorText(std::int32_t color) {
  std::string text;
  AppendColor(text, color);
  return text;
}

std::string_view SizeTag(int points) {
  // A negative size would give class 7, past the table's end, so it is sent to class 0, "-2".
  return kSizeTags[points < 0 ? 0 : SizeClass(points)];
}

void AppendAttribute(std::string& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view escape;
    switch (text[i]) {
      case '"':
        escape = "&quot;";
        break;
      case '<':
        escape = "&lt;";
        break;
      case '&':
        escape = "&amp;";
        break;
      default:
        continue;
    }
    // Copies the unescaped run before the special character in one append; "a<b" becomes "a&lt;b".
    // The '>' character is left as it is.
    out.append(text, from, i - from);
    out += escape;
    from = i + 1;
  }
  out.append(text, from);
}

LookTags::Opening LookTags::Open(const Look& look) {
  if (!tables_) tables_ = std::make_unique<Tables>();
  const std::uint32_t features = Features(look);
  const std::string_view face = look.hasFace ? look.face : std::string_view();
  // Features go in the high 32 bits and the colour in the low 32, XORed with the face's hash. The
  // multiply then spreads the key so that the top kSlotBits bits pick one of the 64 slots.
  const std::uint64_t key =
      (std::uint64_t{features} << 32 | static_cast<std::uint32_t>(look.color)) ^
      std::hash<std::string_view>{}(face);
  Entry& entry = tables_->entries[(key * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits)];
  // Compares the full look rather than the key, so two looks sharing a slot rebuild it instead of
  // returning the wrong tags. A rebuild overwrites the MadeTags that an earlier Opening points to.
  if (!entry.used || entry.features != features || entry.color != look.color ||
      entry.face != face) {
    entry.used = true;
    entry.features = features;
    entry.color = look.color;
    entry.face.assign(face);
    Build(look, entry);
  }
  return {&entry.tags, entry.closing};
}

void LookTags::Build(const Look& look, Entry& entry) {
  MadeTags& made = entry.tags;
  made.html.clear();
  made.tags.clear();
  const std::uint32_t bits = FeatureBits(look);
  for (std::size_t i = 0; i < kOpenings.size(); ++i) {
    if ((bits & 1U << i) != 0) AppendTag(made, kOpenings[i]);
  }
  std::uint32_t fonts = 0;
  if (look.color >= 0) {
    const std::size_t start = made.html.size();
    // The colour tag is built in pieces, so its extent is recorded by hand rather than through
    // AppendTag.
    made.html += "<FONT COLOR=\"";
    AppendColor(made.html, look.color);
    made.html += "\">";
    made.tags.push_back({start, made.html.size(), false});
    ++fonts;
  }
  if (look.hasFace) {
    const std::size_t start = made.html.size();
    made.html += "<FONT FACE=\"";
    AppendAttribute(made.html, look.face);
    made.html += "\">";
    made.tags.push_back({start, made.html.size(), false});
    ++fonts;
  }
  if (look.fontSize >= 0) {
    AppendTag(made, kSizeTags[SizeClass(look.fontSize)]);
    ++fonts;
  }
  // For example, bold and italic with a colour and a size give bits 3 and fonts 2, so the code is
  // 3 | 2 << 6 = 131.
  entry.closing = static_cast<std::uint8_t>(bits | fonts << kFontShift);
}

const MadeTags& LookTags::Closing(std::uint8_t closing) {
  if (!tables_) tables_ = std::make_unique<Tables>();
  MadeTags& made = tables_->closings[closing];
  if (tables_->closingsMade[closing]) return made;
  // The FONT tags were opened last and close first; code 131 gives "</FONT></FONT></I></B>".
  for (std::uint32_t fonts = closing >> kFontShift; fonts > 0; --fonts) AppendTag(made, "</FONT>");
  for (std::size_t i = kClosings.size(); i-- > 0;) {
    if ((closing & 1U << i) != 0) AppendTag(made, kClosings[i]);
  }
  tables_->closingsMade[closing] = true;
  return made;
}

}  // namespace tessaly::rtf
