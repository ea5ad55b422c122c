#include "rtf/line_reader.h"

#include <algorithm>
#include <cstring>

namespace tessaly::rtf {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// The offset of the first CR or LF in the bytes, or their length. The search for CR stops at
// the first LF, so that a long buffer of short lines is not searched to its end for each one.
std::size_t BreakOffset(const char* bytes, std::size_t length) {
  const void* lf = std::memchr(bytes, '\n', length);
  const std::size_t beforeLf =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : length;
  const void* cr = std::memchr(bytes, '\r', beforeLf);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) : beforeLf;
}

}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(new char[kBufferSize]) {}

bool LineReader::Fill() {
  if (!in_) return false;
  in_.read(buffer_.get(), static_cast<std::streamsize>(kBufferSize));
  const auto got = static_cast<std::size_t>(in_.gcount());
  if (in_.bad()) failed_ = true;
  bytesRead_ += got;
  pos_ = 0;
  end_ = got;
  return got > 0;
}

// CR, LF and CR LF all end a line: RTF gives line breaks no meaning, and a CR left inside a
// line would end up as a stray character in the page.
void LineReader::ConsumeBreak(char first) {
  ++pos_;
  if (first == '\r' && (pos_ < end_ || Fill()) && buffer_[pos_] == '\n') ++pos_;
  lineDone_ = true;
  endedByBreak_ = true;
}

bool LineReader::ReadPiece(std::string& out, std::size_t limit) {
  while (!lineDone_ && limit > 0) {
    if (pos_ == end_ && !Fill()) {
      lineDone_ = true;
      endedByBreak_ = false;
      break;
    }
    const std::size_t stop = pos_ + std::min(limit, end_ - pos_);
    const auto count = BreakOffset(&buffer_[pos_], stop - pos_);
    out.append(&buffer_[pos_], count);
    pos_ += count;
    limit -= count;
    if (pos_ < stop) ConsumeBreak(buffer_[pos_]);
  }
  return lineDone_;
}

bool LineReader::HasFurtherLine() {
  std::string ignored;
  while (!lineDone_) {
    ignored.clear();
    ReadPiece(ignored, kBufferSize);
  }
  return endedByBreak_ && (pos_ < end_ || Fill());
}

bool LineReader::NextLine() {
  if (!HasFurtherLine()) return false;
  lineDone_ = false;
  endedByBreak_ = false;
  return true;
}

}  // namespace tessaly::rtf
