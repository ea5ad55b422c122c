// The tables an RTF document declares before its text: fonts, colours and styles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/document_events.h"

namespace tessaly::rtf {

struct FontEntry {
  std::string name;
  std::int32_t number = 0;
};

struct StyleEntry {
  std::string name;
  // The style's control words, each with its backslash, run together.
  std::string controls;
};

// A list of the list table: its identifier and how each of its nine levels numbers.
struct ListDefinition {
  struct Level {
    ListNumbering numbering = ListNumbering::Decimal;
    std::int32_t start = 1;
  };
  std::int32_t id = 0;
  std::array<Level, 9> levels{};
};

struct DocumentTables {
  static constexpr std::size_t kFontSlots = 201;
  static constexpr std::size_t kStyleSlots = 301;
  static constexpr int kLevels = 9;

  DocumentTables() {
    tocStyle.fill(-1);
    headingStyle.fill(-1);
  }

  // The face of the first font slot with this number; slot 200's face when none has it.
  std::string_view FontFace(std::int32_t number) const;
  // The heading level (1 to 9) of a paragraph style named "heading N" in any case; 0 for any
  // other style.
  int HeadingLevel(std::int32_t style) const;
  // The character set (\fcharsetN) of a document font; -1 when it names none.
  int FontCharset(std::int32_t number) const;

  std::array<FontEntry, kFontSlots> fonts;
  // Font numbers with their character sets, read even when faces are ignored.
  std::vector<std::pair<std::int32_t, int>> fontCharsets;
  // 0xRRGGBB values; entry k is the document's colour number k.
  std::vector<std::int32_t> colors;
  std::array<StyleEntry, kStyleSlots> styles;
  // The list table's lists, up to a limit far beyond any document's.
  static constexpr std::size_t kMaxLists = 4096;
  std::vector<ListDefinition> lists;
  // Style numbers of the contents and heading styles of levels 1 to 9; -1 for none.
  std::array<int, kLevels> tocStyle;
  std::array<int, kLevels> headingStyle;
};

// The value of two hexadecimal digits, or -1 when either is not one.
int HexValue(char high, char low);

// The colour of one colour table entry ("\red255\green0\blue0"); components without digits
// count as 0 and components above 255 as 255.
std::int32_t ColorToHex(std::string_view entry);

// The text without the control word `word`, its parameter and every longer word that begins
// with it, wherever they occur.
std::string RemoveControlWord(std::string_view word, std::string_view text);

// A style's control words after those of the style it is based on, without the words that
// do not describe the look and without the base's indents when the style has its own.
std::string MergeStyle(std::string_view base, std::string_view own);

}  // namespace tessaly::rtf
