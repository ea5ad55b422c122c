// The primitives that every reader of the current line shares: control words, numbers and
// skipping a group.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/current_line.h"

namespace tessaly::rtf {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool IsLetter(char c) {
  return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

// The characters that a run of plain text passes on as they are: ASCII text other than the
// RTF specials and NUL. Every character of the document's text is tested.
inline constexpr std::array<bool, 256> kPlainText = [] {
  std::array<bool, 256> plain{};
  for (int c = 1; c < 0x80; ++c) plain[c] = true;
  for (const char c : {'\\', '{', '}'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

// The number of plain text characters at the start of `text`.
inline std::size_t PlainTextLength(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && kPlainText[static_cast<unsigned char>(text[n])]) ++n;
  return n;
}

// The value of an optional "-" and decimal digits, nothing else, within 32 bits.
std::optional<std::int32_t> ParseNumber(std::string_view text);
// The number after the first `skip` characters of a word, or `fallback`.
std::int32_t NumberAfter(std::string_view word, std::size_t skip, std::int32_t fallback = 0);

// What follows a control word once it is read.
enum class AtLineEnd { Replace, Append };

struct ControlWord {
  // The word without its backslash: its letters and parameter.
  std::string_view word() const {
    return long_ ? std::string_view(*long_) : std::string_view(inline_.data(), length_);
  }
  // Every control word is read, and nearly all are short: those are kept without allocating,
  // and no string is made or freed for them.
  void SetWord(std::string_view text);
  // The same for a text that is followed by at least `readable` - text.size() more readable
  // characters, which lets a short word be copied in one fixed-size piece. Inline: every word
  // of the document comes through here.
  void SetWord(std::string_view text, std::size_t readable) {
    // The smallest fixed piece that holds the word and can be read.
    if (text.size() <= 8 && readable >= 8) {
      std::memcpy(inline_.data(), text.data(), 8);
    } else if (text.size() <= 16 && readable >= 16) {
      std::memcpy(inline_.data(), text.data(), 16);
    } else if (text.size() <= kInline && readable >= kInline) {
      std::memcpy(inline_.data(), text.data(), kInline);
    } else {
      SetWord(text);
      return;
    }
    length_ = text.size();
    long_.reset();
  }

  // The position just after the word.
  std::size_t end = 0;
  // A space delimits the word: it stands at `end` and belongs to the word.
  bool spaceFollows = false;

 private:
  static constexpr std::size_t kInline = 32;
  static constexpr std::size_t kMaxLength = 256;
  std::array<char, kInline> inline_{};
  std::size_t length_ = 0;
  std::unique_ptr<std::string> long_;
};

// Reads the control word whose backslash is at `at`. A line break (or a join) ends the word.
// When the word ran to the end of the line, the next input line replaces the line (`end` is
// then 0) or, in Append mode, is joined to it.
ControlWord ReadControlWord(CurrentLine& line, std::size_t at, AtLineEnd atEnd);

// Reads the control word at position 0 and drops it from the line, its delimiting space
// not included.
inline ControlWord TakeControlWord(CurrentLine& line, AtLineEnd atEnd = AtLineEnd::Replace) {
  ControlWord result = ReadControlWord(line, 0, atEnd);
  line.Drop(result.end);
  result.end = 0;
  return result;
}

// Skips the rest of the group in which the line begins, including raw data after \bin. The
// line then begins with that group's closing brace, or is empty when the input ended first.
void SkipGroup(CurrentLine& line);

// The position of the closing brace of the group in which position `from` lies, joining
// further input lines to the line as needed; npos when the input ends first.
std::size_t FindGroupEnd(CurrentLine& line, std::size_t from);

}  // namespace tessaly::rtf
