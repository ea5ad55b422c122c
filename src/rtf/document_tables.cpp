/*
 * Holds the font, colour, style and list tables an RTF document declares and derives values from
 * their raw text: 0xRRGGBB colours, heading levels from style names, and a style's look as its
 * base's control words followed by its own.
 */
#include "rtf/document_tables.h"

#include <algorithm>
#include <array>

#include "core/replace_all.h"

namespace tessaly::rtf {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the digits right after the first occurrence of name, clamping at each step, so \red300
// gives 30, then 255; no digits give 0.
int Component(std::string_view entry, std::string_view name) {
  const std::size_t found = entry.find(name);
  if (found == std::string_view::npos) return 0;
  int value = 0;
  for (std::size_t i = found + name.size(); i < entry.size(); ++i) {
    if (entry[i] < '0' || entry[i] > '9') break;
    value = std::min(value * 10 + (entry[i] - '0'), 255);
  }
  return value;
}

bool ContainsIndent(std::string_view text) {
  return text.find("\\fi") != std::string_view::npos || text.find("\\li") != std::string_view::npos;
}

}  // namespace

std::string_view DocumentTables::FontFace(std::int32_t number) const {
  for (const FontEntry& font : fonts) {
    if (font.number == number) return font.name;
  }
  // No slot has the number: the last slot's face is the fallback.
  return fonts.back().name;
}

int DocumentTables::FontCharset(std::int32_t number) const {
  for (const auto& [font, charset] : fontCharsets) {
    if (font == number) return charset;
  }
  return -1;
}

// Matches case-insensitively by setting bit 0x20 of each name letter, so " Heading 2;" trims to
// "2" and gives 2, while "heading 10" gives 0.
int DocumentTables::HeadingLevel(std::int32_t style) const {
  if (style < 0 || static_cast<std::size_t>(style) >= kStyleSlots) return 0;
  std::string_view name = styles[style].name;
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  constexpr std::string_view kHeading = "heading";
  if (name.size() < kHeading.size()) return 0;
  for (std::size_t i = 0; i < kHeading.size(); ++i) {
    if ((name[i] | 0x20) != kHeading[i]) return 0;
  }
  name.remove_prefix(kHeading.size());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.remove_suffix(1);
  return name.size() == 1 && name[0] >= '1' && name[0] <= '9' ? name[0] - '0' : 0;
}

int HexValue(char high, char low) {
  const int h = DigitValue(high);
  const int l = DigitValue(low);
  // For example 'A' and 'f' give 10 * 16 + 15 = 175.
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

std::int32_t ColorToHex(std::string_view entry) {
  return Component(entry, "red") << 16 | Component(entry, "green") << 8 | Component(entry, "blue");
}

std::string RemoveControlWord(std::string_view word, std::string_view text) {
  std::string result(text);
  for (;;) {
    const std::size_t found = result.find(word);
    // An empty word would match at position 0 of any text, so the text is returned unchanged.
    if (found == std::string::npos || word.empty()) return result;
    std::size_t end = found + word.size();
    while (end < result.size() && result[end] != '\\' && result[end] != ' ') ++end;
    // Removes the word with its parameter everywhere: \sb in \sb120\sa60 takes out \sb120, leaving
    // \sa60.
    result = ReplaceAll(result.substr(found, end - found), "", result);
  }
}

std::string MergeStyle(std::string_view base, std::string_view own) {
  static constexpr std::array<std::string_view, 6> kDropped = {
      "\\widctlpar", "\\adjustright", "\\nowidctlpar", "\\keepn", "\\cgrid", "\\widctl"};
  static constexpr std::array<std::string_view, 12> kNotLook = {
      "\\sbasedon", "\\snext",        "\\sa",      "\\sb",      "\\lang",  "\\slmult",
      "\\sl",       "\\outlinelevel", "\\kerning", "\\expndtw", "\\expnd", "\\tx"};
  std::string result(own);
  // \widctlpar is removed before \widctl, which would otherwise leave par behind.
  for (const std::string_view word : kDropped) result = ReplaceAll(word, "", result);
  for (const std::string_view word : kNotLook) result = RemoveControlWord(word, result);
  std::string baseWords(base);
  if (!baseWords.empty() && result.find(baseWords) != std::string::npos) baseWords.clear();
  // When both set \fi or \li, only the style's own indents are kept.
  if (ContainsIndent(result) && ContainsIndent(baseWords)) {
    baseWords = RemoveControlWord("\\fi", baseWords);
    baseWords = RemoveControlWord("\\li", baseWords);
  }
  // Base \ql\fi-360 with own \s2\li720 gives \ql\s2\li720.
  return baseWords + result;
}

}  // namespace tessaly::rtf
