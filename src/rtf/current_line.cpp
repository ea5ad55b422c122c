/*
 * Holds the reader's current line in one string: a fixed headroom, then the line from begin_ on,
 * loaded from the LineReader piece by piece until complete_. Drop only moves begin_; Compact trims
 * consumed text; Prepend writes into the headroom, growing it when short. joins_ keeps ascending
 * buffer offsets where appended lines or prepended text meet, and every step that shifts the
 * buffer shifts them too. Replace clears all of this for the next line, while Append keeps the
 * text and records a join.
 */
#include "rtf/current_line.h"

#include <algorithm>
#include <cstring>

namespace tessaly::rtf {
namespace {

// Room kept in front of the line so that a style's control words can be put there without
// moving the rest of the line.
constexpr std::size_t kHeadroom = 4096;
constexpr std::size_t kPiece = 1 << 16;

}  // namespace

CurrentLine::CurrentLine(LineReader& reader)
    : reader_(reader), buffer_(kHeadroom, '\0'), begin_(kHeadroom) {}

// ReadPiece's result becomes complete_, so loading stops at the physical line's end even if i is
// still out of reach.
bool CurrentLine::LoadUntil(std::size_t i) {
  while (begin_ + i >= buffer_.size() && !complete_) {
    Compact();
    complete_ = reader_.ReadPiece(buffer_, kPiece);
  }
  return begin_ + i < buffer_.size();
}

// Forgets converted text once it outweighs what is still to come, keeping the headroom.
void CurrentLine::Compact() {
  // Trims only once begin_ is past twice the headroom and the consumed text is no shorter than the
  // rest; e.g. begin_ 10000, size 12000: shift 5904, begin_ back to 4096.
  if (begin_ < 2 * kHeadroom || begin_ - kHeadroom < buffer_.size() - begin_) return;
  const std::size_t shift = begin_ - kHeadroom;
  buffer_.erase(0, shift);
  begin_ -= shift;
  // Stale joins go first, so each kept join exceeds begin_ and subtracting the shift cannot wrap.
  DropStaleJoins();
  joins_.erase(joins_.begin(), joins_.begin() + static_cast<std::ptrdiff_t>(firstJoin_));
  firstJoin_ = 0;
  for (std::size_t& join : joins_) join -= shift;
}

void CurrentLine::DropStaleJoins() {
  while (firstJoin_ < joins_.size() && joins_[firstJoin_] <= begin_) ++firstJoin_;
}

bool CurrentLine::Replace() {
  buffer_.resize(kHeadroom);
  begin_ = kHeadroom;
  joins_.clear();
  firstJoin_ = 0;
  prepended_ = 0;
  complete_ = !reader_.NextLine();
  return !complete_;
}

bool CurrentLine::Append() {
  if (!HasFurtherLine()) return false;
  reader_.NextLine();
  // An empty line gets no join, since nothing before it would need ending.
  if (buffer_.size() > begin_) joins_.push_back(buffer_.size());
  complete_ = false;
  return true;
}

bool CurrentLine::HasFurtherLine() {
  while (!complete_) LoadUntil(buffer_.size() - begin_);
  return reader_.HasFurtherLine();
}

void CurrentLine::Prepend(std::string_view text) {
  if (text.empty()) return;
  const std::size_t n = text.size();
  const bool joined = buffer_.size() > begin_ || !complete_;
  // Growing by at least twice n keeps repeated prepends from moving the line each time.
  if (begin_ < n) {
    const std::size_t grow = std::max(kHeadroom, 2 * n);
    buffer_.insert(0, grow, '\0');
    begin_ += grow;
    for (std::size_t& join : joins_) join += grow;
  }
  std::memcpy(&buffer_[begin_ - n], text.data(), n);
  if (joined) {
    // The freed slot before firstJoin_ is reused: live joins all exceed begin_, so the order stays
    // ascending.
    if (firstJoin_ > 0) {
      joins_[--firstJoin_] = begin_;
    } else {
      joins_.insert(joins_.begin(), begin_);
    }
  }
  begin_ -= n;
  prepended_ += n;
}

void CurrentLine::Erase(std::size_t from, std::size_t to) {
  const std::size_t shift = to - from;
  // Only the `from` characters before the cut move, forward by its length; begin_ then skips the
  // gap.
  std::memmove(&buffer_[begin_ + shift], &buffer_[begin_], from);
  const std::size_t cutStart = begin_ + from;
  const std::size_t cutEnd = begin_ + to;
  std::vector<std::size_t> kept;
  for (std::size_t i = firstJoin_; i < joins_.size(); ++i) {
    std::size_t join = joins_[i];
    // Joins inside the cut vanish, earlier ones move with the text, and two that now coincide are
    // kept once.
    if (join > cutStart && join < cutEnd) continue;
    if (join <= cutStart) join += shift;
    if (kept.empty() || kept.back() != join) kept.push_back(join);
  }
  joins_ = std::move(kept);
  firstJoin_ = 0;
  if (from < prepended_) prepended_ -= std::min(to, prepended_) - from;
  begin_ += shift;
  DropStaleJoins();
}

std::size_t CurrentLine::FindJoinAfter(std::size_t from) const {
  const auto first = joins_.begin() + static_cast<std::ptrdiff_t>(firstJoin_);
  const auto found = std::upper_bound(first, joins_.end(), begin_ + from);
  return found == joins_.end() ? npos : *found - begin_;
}

}  // namespace tessaly::rtf
