// The RTF input as a sequence of physical lines, handed out in pieces so that a document
// written on one single line never has to be held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace tessaly::rtf {

class LineReader {
 public:
  explicit LineReader(std::istream& in);

  // Appends at most `limit` further bytes of the current line to `out`, without its line
  // break; true once the end of the line has been reached.
  bool ReadPiece(std::string& out, std::size_t limit);

  // Skips what is left of the current line and starts the next one; false when none follows.
  bool NextLine();

  // Whether another line follows the current one. Reads the current line to its end first.
  bool HasFurtherLine();

  // True when reading failed for another reason than the end of the input.
  bool failed() const { return failed_; }
  // How many bytes have been taken from the input so far.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  bool Fill();
  void ConsumeBreak(char first);

  std::istream& in_;
  // Not cleared before use: a short input then touches only the memory it fills.
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool lineDone_ = false;
  bool endedByBreak_ = false;
  bool failed_ = false;
  std::uint64_t bytesRead_ = 0;
};

}  // namespace tessaly::rtf
