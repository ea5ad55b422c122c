// The current line of the RTF reader: the not yet processed input, held as a buffer with a
// cursor so that moving past converted text never copies the rest.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/line_reader.h"

namespace tessaly::rtf {

// Positions are 0-based offsets from the start of the line. Long physical lines are loaded
// piece by piece as positions are asked for. Where two texts were joined into one line (a
// following input line appended, or text put in front), the join is kept as a line break:
// it ends a control word but is no character.
class CurrentLine {
 public:
  static constexpr std::size_t npos = std::string::npos;

  // Starts on the reader's first line.
  explicit CurrentLine(LineReader& reader);

  // Whether position i exists in the line; loads more of the line as needed.
  bool Has(std::size_t i) { return begin_ + i < buffer_.size() || (!complete_ && LoadUntil(i)); }
  // The character at position i; only after Has(i).
  char At(std::size_t i) const { return buffer_[begin_ + i]; }
  // The characters from position `from` up to `to` (exclusive); only after Has(to - 1).
  std::string_view View(std::size_t from, std::size_t to) const {
    return std::string_view(buffer_).substr(begin_ + from, to - from);
  }
  // The loaded characters from position 0 on; valid until the line changes or loads more.
  const char* Data() const { return buffer_.data() + begin_; }
  // How many characters are loaded from position 0 on.
  std::size_t Loaded() const { return buffer_.size() - begin_; }

  // The line becomes its rest from position n (n may be the length: the line is then empty).
  void Drop(std::size_t n) {
    begin_ += n;
    if (prepended_ > 0) prepended_ -= std::min(n, prepended_);
    if (firstJoin_ < joins_.size()) DropStaleJoins();
  }
  // The line becomes the next input line; false (and an empty line) when there is none.
  bool Replace();
  // The next input line is joined to the end of this one; false when there is none.
  bool Append();
  // Whether the input holds a further line after this one.
  bool HasFurtherLine();
  // Puts text in front of the line.
  void Prepend(std::string_view text);
  // Cuts the characters from `from` up to `to` (exclusive) out of the line.
  void Erase(std::size_t from, std::size_t to);

  // How many bytes have been read from the input so far.
  std::uint64_t BytesRead() const { return reader_.bytesRead(); }

  // Whether position 0 holds text that was put in front of the line.
  bool AtPrepended() const { return prepended_ > 0; }

  // The first position after `from` at which a join lies just before the character, or npos.
  std::size_t NextJoinAfter(std::size_t from) const {
    return firstJoin_ == joins_.size() ? npos : FindJoinAfter(from);
  }

 private:
  bool LoadUntil(std::size_t i);
  std::size_t FindJoinAfter(std::size_t from) const;
  void Compact();
  void DropStaleJoins();

  LineReader& reader_;
  std::string buffer_;
  std::size_t begin_;
  bool complete_ = false;
  // Offsets in buffer_ of the first character after each join, ascending; entries before
  // firstJoin_ are gone.
  std::vector<std::size_t> joins_;
  std::size_t firstJoin_ = 0;
  // How many characters at the front of the line were put there by Prepend.
  std::size_t prepended_ = 0;
};

}  // namespace tessaly::rtf
