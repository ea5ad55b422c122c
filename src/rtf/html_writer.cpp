#include "rtf/html_writer.h"

#include <algorithm>
#include <array>

namespace tessaly::rtf {
namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::size_t kLineLimit = 100;
// A pending line longer than this is written out in part before its end is known, so that
// one endless paragraph does not hold the whole page in memory.
constexpr std::size_t kFlushAt = 1 << 18;
// The unoptimized rest line is only kept up to this size; beyond it the optimized one is
// written at the end of the document.
constexpr std::size_t kRawCap = 1 << 16;
constexpr std::size_t kOutputChunk = 1 << 16;

constexpr std::array<std::string_view, 16> kTagPairs = {
    "<B></B>",           "<I></I>",           "<U></U>",
    "</B><B>",           "</I><I>",           "</U><U>",
    "<SUP></SUP>",       "<SUB></SUB>",       "<S></S>",
    "</SUP><SUP>",       "</SUB><SUB>",       "</S><S>",
    "<CENTER></CENTER>", "</CENTER><CENTER>", "<DIV ALIGN=right></DIV>",
    "</DIV><DIV ALIGN=right>"};
constexpr std::array<std::string_view, 2> kListPairs = {"<UL></UL>", "</UL><UL>"};
constexpr std::string_view kFontEnd = "</FONT>";
constexpr std::string_view kFaceReopen = "</FONT><FONT FACE=";
// Priorities follow the order of one optimizer pass: the fixed pairs, the list pairs, then
// the patterns from the most recently added one on.
constexpr long long kPatternBase = 1LL << 40;

// Length of the longest end of `text` that could be the start of "http://".
std::size_t PartialSchemeLength(std::string_view text) {
  for (std::size_t length = std::min(text.size(), kScheme.size() - 1); length > 0; --length) {
    if (text.substr(text.size() - length) == kScheme.substr(0, length)) return length;
  }
  return 0;
}

// End of the tag that starts at `start` (just after its ">"), or npos; a ">" inside a quoted
// attribute value does not end the tag.
std::size_t TagEnd(std::string_view html, std::size_t start) {
  bool quoted = false;
  for (std::size_t i = start + 1; i < html.size(); ++i) {
    if (html[i] == '"') {
      quoted = !quoted;
    } else if (html[i] == '>' && !quoted) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void LinkStream::WriteLink(std::string_view address) {
  out_ += "<A HREF=\"";
  for (const char c : address) {
    if (c == '"') {
      out_ += "&quot;";
    } else {
      out_ += c;
    }
  }
  out_ += "\">";
  out_ += address;
  out_ += "</A>";
}

void LinkStream::Feed(std::string_view text) {
  held_ += text;
  std::size_t pos = 0;
  for (;;) {
    if (!inAddress_) {
      const std::size_t found = held_.find(kScheme, pos);
      if (found == std::string::npos) {
        const std::size_t keep =
            PartialSchemeLength(std::string_view(held_).substr(pos));
        out_.append(held_, pos, held_.size() - keep - pos);
        held_.erase(0, held_.size() - keep);
        return;
      }
      out_.append(held_, pos, found - pos);
      pos = found;
      inAddress_ = true;
    }
    const std::size_t end = held_.find_first_of("< ,", pos + kScheme.size());
    if (end == std::string::npos) {
      held_.erase(0, pos);
      return;
    }
    WriteLink(std::string_view(held_).substr(pos, end - pos));
    inAddress_ = false;
    pos = end;
  }
}

void LinkStream::EndLine() {
  if (inAddress_) {
    WriteLink(held_);
  } else {
    out_ += held_;
  }
  held_.clear();
  inAddress_ = false;
}

void LinkStream::Abandon() {
  out_ += held_;
  held_.clear();
  inAddress_ = false;
}

std::string LinkUrls(std::string_view line) {
  std::string out;
  LinkStream stream(out);
  stream.Feed(line);
  stream.EndLine();
  return out;
}

HtmlWriter::HtmlWriter(std::ostream& out, bool optimize)
    : out_(out), links_(outBuffer_), optimize_(optimize) {
  if (optimize) {
    for (std::size_t i = 0; i < kTagPairs.size(); ++i) AddRule(kTagPairs[i], static_cast<long long>(i));
  }
  for (std::size_t i = 0; i < kListPairs.size(); ++i) {
    AddRule(kListPairs[i], static_cast<long long>(kTagPairs.size() + i));
  }
}

void HtmlWriter::AddRule(std::string_view pair, long long priority) {
  const auto [entry, added] = rules_.try_emplace(std::string(pair), priority);
  if (!added) entry->second = std::min(entry->second, priority);
}

void HtmlWriter::AddPattern(std::string_view pattern) {
  if (!optimize_) return;
  ++patternCount_;
  AddRule(pattern, kPatternBase - patternCount_);
  if (pattern.starts_with(kFaceReopen)) hasReopenRules_ = true;
}

const long long* HtmlWriter::RuleFor(std::string_view pair) const {
  const auto found = rules_.find(pair);
  return found == rules_.end() ? nullptr : &found->second;
}

void HtmlWriter::DropTail(std::size_t count) {
  pending_.resize(tail_[tail_.size() - count].start);
  tail_.resize(tail_.size() - count);
}

void HtmlWriter::ResolveDeferred() {
  if (!deferred_) return;
  deferred_ = false;
  DropTail(2);
}

std::size_t HtmlWriter::DeferredLength() const {
  return deferred_ ? pending_.size() - tail_[tail_.size() - 2].start : 0;
}

void HtmlWriter::FeedText(std::string_view text) {
  ResolveDeferred();
  pending_ += text;
  tail_.clear();
}

void HtmlWriter::FeedTag(std::string_view tag) {
  if (deferred_) {
    deferred_ = false;
    const Tag y = tail_[tail_.size() - 2];
    const Tag z = tail_.back();
    const std::string_view yText = std::string_view(pending_).substr(y.start, z.start - y.start);
    const std::string reopen = pending_.substr(z.start) + std::string(tag);
    const long long* reopenRule = RuleFor(reopen);
    if (reopenRule != nullptr && tag != yText &&
        *reopenRule < *RuleFor(std::string_view(pending_).substr(y.start))) {
      DropTail(1);
      return;
    }
    DropTail(2);
  }
  const std::size_t start = pending_.size();
  pending_ += tag;
  if (tag == "<P>" || tag == "<BR>") {
    (tag == "<P>" ? paragraphCuts_ : breakCuts_).push_back(pending_.size());
    tail_.clear();
    return;
  }
  if (!tail_.empty() && RuleFor(std::string_view(pending_).substr(tail_.back().start))) {
    if (hasReopenRules_ && tag == kFontEnd) {
      tail_.push_back({start});
      deferred_ = true;
      return;
    }
    pending_.resize(tail_.back().start);
    tail_.pop_back();
    return;
  }
  tail_.push_back({start});
}

void HtmlWriter::Feed(std::string_view html) {
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      const std::size_t end = TagEnd(html, i);
      if (end == std::string_view::npos) {
        FeedText(html.substr(i));
        return;
      }
      FeedTag(html.substr(i, end - i));
      i = end;
    } else {
      const std::size_t next = std::min(html.find('<', i), html.size());
      FeedText(html.substr(i, next - i));
      i = next;
    }
  }
}

void HtmlWriter::EndOutputLine() {
  outBuffer_ += "\r\n";
  flushed_ = 0;
  if (outBuffer_.size() >= kOutputChunk) Flush();
}

void HtmlWriter::Flush() {
  out_.write(outBuffer_.data(), static_cast<std::streamsize>(outBuffer_.size()));
  outBuffer_.clear();
  out_.flush();
}

// A paragraph mark ends a line before any line break does; once no paragraph mark is left,
// each line break ends one.
void HtmlWriter::CutLines() {
  std::size_t start = 0;
  auto paragraph = paragraphCuts_.begin();
  auto lineBreak = breakCuts_.begin();
  for (;;) {
    std::size_t cut;
    if (paragraph != paragraphCuts_.end()) {
      cut = *paragraph++;
    } else {
      while (lineBreak != breakCuts_.end() && *lineBreak <= start) ++lineBreak;
      if (lineBreak == breakCuts_.end()) break;
      cut = *lineBreak++;
    }
    links_.Feed(std::string_view(pending_).substr(start, cut - start));
    links_.EndLine();
    EndOutputLine();
    start = cut;
  }
  paragraphCuts_.clear();
  breakCuts_.clear();
  pending_.erase(0, start);
  for (Tag& tag : tail_) tag.start -= start;
}

// A long pending text is written when it ends with a tag, but not just after "<UL>",
// "</UL>" or "</A>".
void HtmlWriter::WriteLongPending() {
  const std::size_t size = pending_.size();
  if (flushed_ + size <= kLineLimit || size < 2 || pending_[size - 1] != '>') return;
  if (pending_[size - 2] == 'L' || pending_[size - 2] == 'A') return;
  links_.Feed(pending_);
  links_.EndLine();
  EndOutputLine();
  pending_.clear();
  tail_.clear();
}

void HtmlWriter::FlushEarly() {
  std::size_t keep = tail_.empty() ? pending_.size() : tail_.front().start;
  keep = std::min(keep, pending_.size() - 2);
  links_.Feed(std::string_view(pending_).substr(0, keep));
  pending_.erase(0, keep);
  for (Tag& tag : tail_) tag.start -= keep;
  flushed_ += keep;
  Flush();
}

// Only a pending text whose text part is short can come out of the next call short enough to
// be kept unoptimized, so only such a text is copied.
void HtmlWriter::TakeSnapshot() {
  const std::size_t fixedText = tail_.empty() ? pending_.size() : tail_.front().start;
  snapshotValid_ = flushed_ == 0 && fixedText <= kLineLimit && pending_.size() <= kRawCap;
  if (snapshotValid_) snapshot_ = pending_;
}

void HtmlWriter::KeepRaw(std::string_view html, bool wasKeptRaw) {
  if (!wasKeptRaw) {
    rawLost_ = !snapshotValid_;
    raw_.clear();
    if (!rawLost_) raw_ = snapshot_;
  }
  if (!rawLost_ && raw_.size() + html.size() > kRawCap) {
    rawLost_ = true;
    raw_.clear();
  }
  if (!rawLost_) raw_ += html;
  keptRaw_ = true;
}

void HtmlWriter::Emit(std::string_view html) {
  if (html.empty()) return;
  const bool wasKeptRaw = keptRaw_;
  if (!wasKeptRaw) TakeSnapshot();
  Feed(html);
  if (paragraphCuts_.empty() && breakCuts_.empty()) {
    if (flushed_ + pending_.size() - DeferredLength() <= kLineLimit) {
      KeepRaw(html, wasKeptRaw);
      return;
    }
    ResolveDeferred();
  } else {
    ResolveDeferred();
    CutLines();
  }
  keptRaw_ = false;
  raw_.clear();
  WriteLongPending();
  if (pending_.size() > kFlushAt) FlushEarly();
}

void HtmlWriter::WriteLine(std::string_view line) {
  outBuffer_ += line;
  EndOutputLine();
}

void HtmlWriter::FinishRest() {
  if (keptRaw_ && !rawLost_) {
    outBuffer_ += raw_;
  } else {
    ResolveDeferred();
    links_.Abandon();
    outBuffer_ += pending_;
  }
  EndOutputLine();
  pending_.clear();
  tail_.clear();
  raw_.clear();
  keptRaw_ = false;
}

}  // namespace tessaly::rtf
