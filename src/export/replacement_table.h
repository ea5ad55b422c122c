// The 256-entry character replacement table of the exporters and its two schemes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/encoding.h"

namespace tessaly {

struct EscapedText {
  std::string text;
  bool allBlanks = true;  // the input held nothing but blanks (byte 32), or nothing at all
};

// Whether the text holds nothing but blanks (byte 32), or nothing at all. Asked of every
// token, most of which are not blanks and show it at their first byte.
inline bool AllBlanks(std::string_view text) {
  for (const char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

// One replacement text per Windows-1252 byte value; an empty entry copies the byte.
// In UTF-8 mode a character is looked up by its Windows-1252 byte: an entry that is the byte
// itself keeps the character as it is, any other entry replaces the whole character, and a
// character without such a byte passes unchanged.
class ReplacementTable {
 public:
  ReplacementTable() { SetEncoding(Encoding::Utf8); }

  void SetReplacement(unsigned char byte, std::string_view text);
  const std::string& Replacement(unsigned char byte) const { return entries_[byte]; }

  // Overwrite the 99 entries of the scheme; other entries keep what they hold.
  void UseOptimalConversion();
  void UseFullConversion();

  void SetEncoding(Encoding encoding);
  Encoding encoding() const { return encoding_; }

  EscapedText EscapeText(std::string_view text) const;
  // Appends the escaped text to `out` and tells whether the text was blanks only.
  bool AppendEscaped(std::string& out, std::string_view text) const;

 private:
  void AppendCharacter(std::string& out, std::string_view text, std::size_t pos,
                       std::size_t length) const;
  void UpdateStops(unsigned char byte);

  std::array<std::string, 256> entries_;
  // Entries that replace their byte by something else than the byte itself.
  std::array<bool, 256> replaces_{};
  // The bytes at which escaping must stop and look closer; all others are copied in runs.
  // In UTF-8 mode every byte of a multi-byte character is one, as the character is looked
  // up as a whole.
  std::array<bool, 256> stops_{};
  Encoding encoding_ = Encoding::Utf8;
};

}  // namespace tessaly
