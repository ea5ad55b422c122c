#include "rtf/line_reader.h"

#include <algorithm>

namespace tessaly::rtf {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(kBufferSize) {}

bool LineReader::Fill() {
  if (!in_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto got = static_cast<std::size_t>(in_.gcount());
  if (in_.bad()) failed_ = true;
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
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(pos_);
    const auto found = std::find_if(begin, buffer_.begin() + static_cast<std::ptrdiff_t>(stop),
                                    IsBreak);
    const auto count = static_cast<std::size_t>(found - begin);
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
