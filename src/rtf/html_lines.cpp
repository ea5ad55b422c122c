#include "rtf/html_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/replace_all.h"

namespace tessaly::rtf {
namespace {

constexpr std::size_t kLineLimit = 100;
// A pending line longer than this is written out in part before its end is known, so that
// one endless paragraph does not hold the whole page in memory.
constexpr std::size_t kFlushAt = 1 << 18;
// The unoptimized rest line is only kept up to this size; beyond it the optimized one is
// written at the end of the document.
constexpr std::size_t kRawCap = 1 << 16;
constexpr std::size_t kOutputChunk = 1 << 16;

// clang-format off
constexpr std::array<std::string_view, 16> kTagPairs = {
    "<B></B>",           "<I></I>",           "<U></U>",
    "</B><B>",           "</I><I>",           "</U><U>",
    "<SUP></SUP>",       "<SUB></SUB>",       "<S></S>",
    "</SUP><SUP>",       "</SUB><SUB>",       "</S><S>",
    "<CENTER></CENTER>", "</CENTER><CENTER>", "<DIV ALIGN=right></DIV>",
    "</DIV><DIV ALIGN=right>"};
// clang-format on
constexpr std::array<std::string_view, 2> kListPairs = {"<UL></UL>", "</UL><UL>"};
// A run of tags longer than this (no document writes one) is settled as it stands rather than
// optimized again on every call.
constexpr std::size_t kMaxRun = 1 << 12;
// Priorities follow the order of one optimizer pass: the fixed pairs, the list pairs, then
// the patterns from the most recently added one on.
constexpr long long kPatternBase = 1LL << 40;

// End of the tag that starts at `start` (just after its ">"), or npos; a ">" inside a quoted
// attribute value does not end the tag.
std::size_t TagEnd(std::string_view html, std::size_t start) {
  for (std::size_t i = start + 1; i < html.size(); ++i) {
    if (html[i] == '>') return i + 1;
    if (html[i] == '"') {
      i = html.find('"', i + 1);
      if (i == std::string_view::npos) break;
    }
  }
  return std::string_view::npos;
}

// Whether the text that shows just before the tags ending `line` ends in a character that is
// not a space; with no such text in `line` it cannot be known, so the answer is yes.
bool TextTouchesTrailingTags(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == '>') {
    const std::size_t start = line.rfind('<', end - 1);
    if (start == std::string_view::npos) return true;
    end = start;
  }
  return end == 0 || (line[end - 1] != ' ' && line[end - 1] != '\t');
}

// The element name of a closing tag ("B" of "</B>"), or nothing for any other tag.
std::string_view ClosingName(std::string_view tag) {
  if (tag.size() < 4 || tag[1] != '/' || tag.back() != '>') return {};
  return tag.substr(2, tag.size() - 3);
}

bool OpensElement(std::string_view tag, std::string_view name) {
  return tag.size() >= name.size() + 2 && tag[1] != '/' && tag.substr(1, name.size()) == name &&
         (tag[name.size() + 1] == '>' || tag[name.size() + 1] == ' ');
}

// The element's name when two tags are its opening and closing tag, or its closing and an
// opening tag: the only pairs that the removal patterns are made of. Empty for other pairs,
// which need no look-up.
std::string_view PairName(std::string_view first, std::string_view second) {
  std::string_view name = ClosingName(second);
  if (!name.empty() && OpensElement(first, name)) return name;
  name = ClosingName(first);
  if (!name.empty() && OpensElement(second, name)) return name;
  return {};
}

// The tags that end an output line.
bool IsCutTag(std::string_view tag) {
  return tag == "<P>" || tag == "<BR>";
}

}  // namespace

HtmlLines::HtmlLines(std::ostream& out, bool optimize) : out_(out), optimize_(optimize) {
  if (optimize) {
    for (std::size_t i = 0; i < kTagPairs.size(); ++i) {
      AddRule(kTagPairs[i], static_cast<long long>(i));
    }
  }
  for (std::size_t i = 0; i < kListPairs.size(); ++i) {
    AddRule(kListPairs[i], static_cast<long long>(kTagPairs.size() + i));
  }
}

void HtmlLines::AddRule(std::string_view pair, long long place) {
  const std::size_t split = TagEnd(pair, 0);
  const std::string_view name =
      split == std::string_view::npos || TagEnd(pair, split) != pair.size()
          ? std::string_view()
          : PairName(pair.substr(0, split), pair.substr(split));
  if (name.empty()) {
    pairsOnly_ = false;
  } else if (std::find(ruleNames_.begin(), ruleNames_.end(), name) == ruleNames_.end()) {
    ruleNames_.emplace_back(name);
    ruleLetters_[static_cast<unsigned char>(name.front())] = true;
  }
  // What was decided about the pending run of tags holds for the earlier rules only.
  tailHasRule_ = true;
  tailDirty_ = true;
  std::vector<long long>& places = rules_[std::string(pair)];
  places.insert(std::upper_bound(places.begin(), places.end(), place), place);
}

bool HtmlLines::MayBeRule(std::string_view pair, std::size_t split) const {
  if (pairsOnly_) {
    // One of the tags closes an element whose name starts with a letter of a rule's name.
    const std::size_t closing = pair.size() > split + 2 && pair[split + 1] == '/' ? split + 2
                                : split > 2 && pair[1] == '/'                     ? 2
                                                                                  : 0;
    if (closing == 0 || !ruleLetters_[static_cast<unsigned char>(pair[closing])]) return false;
    const std::string_view name = PairName(pair.substr(0, split), pair.substr(split));
    return !name.empty() &&
           std::find(ruleNames_.begin(), ruleNames_.end(), name) != ruleNames_.end();
  }
  return true;
}

bool HtmlLines::IsRule(std::string_view pair, std::size_t split) const {
  return MayBeRule(pair, split) && rules_.find(pair) != rules_.end();
}

// Finds the last tag of the pending run and whether any two neighbouring tags of it form a
// rule. A run that does not split into whole tags is left to the optimizer.
void HtmlLines::ScanTail() {
  tailHasRule_ = false;
  lastTagStart_ = 0;
  std::size_t previous = std::string::npos;
  for (std::size_t start = 0; start < tailRaw_.size();) {
    const std::size_t end = TagEnd(tailRaw_, start);
    if (end == std::string::npos) {
      tailHasRule_ = true;
      return;
    }
    if (previous != std::string::npos && !tailHasRule_) {
      tailHasRule_ =
          IsRule(std::string_view(tailRaw_).substr(previous, end - previous), start - previous);
    }
    previous = start;
    lastTagStart_ = start;
    start = end;
  }
}

void HtmlLines::AddPattern(std::string_view pattern) {
  if (!optimize_) return;
  ++patternCount_;
  AddRule(pattern, kPatternBase - patternCount_);
}

// One optimizer pass removes each pattern in the order of the list, all its occurrences at
// its turn. Only patterns that occur at their turn can change the run, so the pass visits just
// those: the ones found at the start, and the ones that a removal creates before their turn.
void HtmlLines::OptimizeRun(std::string& run) const {
  // The patterns due in this pass, by their place in it; few at a time, so a sorted vector.
  std::vector<std::pair<long long, const std::string*>> due;
  long long turn = std::numeric_limits<long long>::min();
  const auto collect = [&] {
    std::size_t previous = std::string::npos;
    for (std::size_t start = 0; start < run.size();) {
      const std::size_t end = TagEnd(run, start);
      const std::string_view view(run);
      if (previous != std::string::npos &&
          MayBeRule(view.substr(previous, end - previous), start - previous)) {
        const auto found = rules_.find(view.substr(previous, end - previous));
        if (found != rules_.end()) {
          for (const long long place : found->second) {
            if (place <= turn) continue;
            const std::pair<long long, const std::string*> entry(place, &found->first);
            const auto at = std::lower_bound(due.begin(), due.end(), entry);
            if (at == due.end() || *at != entry) due.insert(at, entry);
          }
        }
      }
      previous = start;
      start = end;
    }
  };
  for (;;) {
    bool changed = false;
    turn = std::numeric_limits<long long>::min();
    collect();
    while (!due.empty()) {
      const auto [place, pattern] = due.front();
      due.erase(due.begin());
      turn = place;
      std::string next = ReplaceAll(*pattern, "", run);
      if (next.size() != run.size()) {
        run = std::move(next);
        changed = true;
        collect();
      }
    }
    if (!changed) return;
  }
}

// The optimized form of the last run is made only when it is looked at: while the pending text
// is short it is kept as it came, and a run of tags is optimized once when text ends it.
// A run in which no two neighbouring tags form a rule is its own optimized form and is not
// copied.
void HtmlLines::SettleTail() {
  if (!tailDirty_) return;
  if (tailHasRule_) {
    tailOptimized_ = tailRaw_;
    OptimizeRun(tailOptimized_);
  }
  tailDirty_ = false;
}

void HtmlLines::CloseRun() {
  if (tailRaw_.empty()) return;
  SettleTail();
  fixed_ += Tail();
  ClearTail();
}

void HtmlLines::ClearTail() {
  tailRaw_.clear();
  tailOptimized_.clear();
  tailDirty_ = false;
  tailHasRule_ = false;
  lastTagStart_ = 0;
}

// Appends the run of tags of `html` that starts with the tag from `start` to `end` to the last
// run, in one piece, and returns where it ends. Only a new pair of neighbouring tags can give
// the optimizer work, so each is judged as it arrives.
std::size_t HtmlLines::FeedTags(std::string_view html, std::size_t start, std::size_t end) {
  const std::size_t tagStart = tailRaw_.size();
  tailRaw_ += html.substr(start, end - start);
  if (tagStart > 0 && !tailHasRule_) {
    tailHasRule_ =
        IsRule(std::string_view(tailRaw_).substr(lastTagStart_), tagStart - lastTagStart_);
  }
  lastTagStart_ = tagStart;
  tailDirty_ = true;
  const std::size_t runStart = end;
  std::size_t previous = start;
  std::size_t i = end;
  while (i < html.size() && html[i] == '<' && (end = TagEnd(html, i)) != std::string_view::npos) {
    const std::string_view tag = html.substr(i, end - i);
    if (IsCutTag(tag)) break;
    if (!tailHasRule_) tailHasRule_ = IsRule(html.substr(previous, end - previous), i - previous);
    previous = i;
    i = end;
  }
  if (i > runStart) {
    lastTagStart_ = tailRaw_.size() + (previous - runStart);
    tailRaw_ += html.substr(runStart, i - runStart);
  }
  return i;
}

void HtmlLines::Feed(std::string_view html) {
  std::size_t i = 0;
  while (i < html.size()) {
    std::size_t end;
    if (html[i] == '<' && (end = TagEnd(html, i)) != std::string_view::npos) {
      const std::string_view tag = html.substr(i, end - i);
      if (!IsCutTag(tag)) {
        i = FeedTags(html, i, end);
        continue;
      }
      FeedCutTag(tag);
    } else {
      end = std::min(html.find('<', i + 1), html.size());
      CloseRun();
      fixed_ += html.substr(i, end - i);
    }
    i = end;
  }
  // An endless run of tags is settled now rather than optimized again on every call.
  if (tailDirty_ && tailRaw_.size() > kMaxRun) CloseRun();
}

void HtmlLines::FeedCutTag(std::string_view tag) {
  CloseRun();
  fixed_ += tag;
  (tag == "<P>" ? paragraphCuts_ : breakCuts_).push_back(fixed_.size());
}

// Feed for HTML whose every tag is known: text lies between the tags.
void HtmlLines::FeedKnown(std::string_view html, std::span<const TagExtent> tags) {
  std::size_t i = 0;
  std::size_t next = 0;
  while (i < html.size()) {
    if (next == tags.size() || tags[next].start > i) {
      const std::size_t end = next == tags.size() ? html.size() : tags[next].start;
      CloseRun();
      fixed_ += html.substr(i, end - i);
      i = end;
      continue;
    }
    const TagExtent& tag = tags[next];
    if (tag.link) {
      PlaceLink(html.substr(tag.start, tag.end - tag.start), tag.closing);
      i = tag.end;
      ++next;
      continue;
    }
    if (IsCutTag(html.substr(tag.start, tag.end - tag.start))) {
      FeedCutTag(html.substr(tag.start, tag.end - tag.start));
      i = tag.end;
      ++next;
      continue;
    }
    next = FeedKnownRun(html, tags, next);
    i = tags[next - 1].end;
  }
  if (tailDirty_ && tailRaw_.size() > kMaxRun) CloseRun();
}

// Appends the run of tags that starts with tags[first] to the last run, as FeedTags does, and
// returns the index of the tag after it. Pairs of two opening or two closing tags form no rule
// when every rule is a pair of an element's tags, and need no look-up.
std::size_t HtmlLines::FeedKnownRun(std::string_view html, std::span<const TagExtent> tags,
                                    std::size_t first) {
  const std::size_t runStart = tags[first].start;
  std::size_t k = first + 1;
  for (; k < tags.size() && tags[k].start == tags[k - 1].end && !tags[k].link; ++k) {
    const TagExtent& tag = tags[k];
    if (IsCutTag(html.substr(tag.start, tag.end - tag.start))) break;
    const TagExtent& previous = tags[k - 1];
    if (!tailHasRule_ && (!pairsOnly_ || previous.closing != tag.closing)) {
      tailHasRule_ =
          IsRule(html.substr(previous.start, tag.end - previous.start), tag.start - previous.start);
    }
  }
  const std::size_t tagStart = tailRaw_.size();
  tailRaw_ += html.substr(runStart, tags[k - 1].end - runStart);
  if (tagStart > 0 && !tailHasRule_) {
    const std::size_t junctionEnd = tagStart + (tags[first].end - runStart);
    tailHasRule_ =
        IsRule(std::string_view(tailRaw_).substr(lastTagStart_, junctionEnd - lastTagStart_),
               tagStart - lastTagStart_);
  }
  lastTagStart_ = tagStart + (tags[k - 1].start - runStart);
  tailDirty_ = true;
  return k;
}

void HtmlLines::EndOutputLine() {
  outBuffer_ += "\r\n";
  flushed_ = 0;
  if (outBuffer_.size() >= kOutputChunk) Flush();
}

void HtmlLines::Flush() {
  out_.write(outBuffer_.data(), static_cast<std::streamsize>(outBuffer_.size()));
  outBuffer_.clear();
  out_.flush();
}

// A paragraph mark ends a line before any line break does; once no paragraph mark is left,
// each line break ends one.
void HtmlLines::CutLines() {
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
    PutFixed(start, cut);
    EndOutputLine();
    start = cut;
  }
  paragraphCuts_.clear();
  breakCuts_.clear();
  DropFixed(start);
}

// A long pending text is written when it ends with a tag, but not just after "<UL>",
// "</UL>" or "</A>". A browser shows a line break between two words as a space, so when text
// touches the tags at the cut (typically a word whose look changes in the middle) the break
// goes inside the last tag, before its ">", where it shows nothing.
void HtmlLines::WriteLongPending() {
  const std::string_view tail = Tail();
  const auto fromEnd = [this, tail](std::size_t k) {
    if (k <= tail.size()) return tail[tail.size() - k];
    k -= tail.size();
    return k <= fixed_.size() ? fixed_[fixed_.size() - k] : '\0';
  };
  if (Length() <= kLineLimit || fromEnd(1) != '>' || fromEnd(2) == 'L' || fromEnd(2) == 'A') {
    return;
  }
  fixed_ += tail;
  const std::size_t cut = TextTouchesTrailingTags(fixed_) ? fixed_.size() - 1 : fixed_.size();
  PutFixed(0, cut);
  EndOutputLine();
  DropFixed(cut);
  ClearTail();
}

// A link goes out whole: one whose closing tag is still to come waits with its address.
void HtmlLines::FlushEarly() {
  std::size_t keep = fixed_.size() - 2;
  for (std::size_t k = nextLink_; k + 1 < links_.size(); ++k) {
    if (!links_[k].closing && links_[k].at - erased_ < keep && links_[k + 1].at - erased_ >= keep) {
      keep = links_[k].at - erased_;
      break;
    }
  }
  PutFixed(0, keep);
  DropFixed(keep);
  flushed_ += keep;
  Flush();
}

// Only a pending text whose text part is short can come out of the next call short enough to
// be kept unoptimized, so only such a text is copied.
void HtmlLines::TakeSnapshot() {
  snapshotValid_ =
      flushed_ == 0 && fixed_.size() <= kLineLimit && fixed_.size() + tailRaw_.size() <= kRawCap;
  if (snapshotValid_) snapshot_.assign(fixed_).append(tailRaw_);
}

void HtmlLines::KeepRaw(std::string_view html, std::span<const TagExtent> tags, bool wasKeptRaw) {
  if (!wasKeptRaw) {
    rawLost_ = !snapshotValid_;
    raw_.clear();
    if (!rawLost_) raw_ = snapshot_;
  }
  if (!rawLost_ && raw_.size() + html.size() > kRawCap) {
    rawLost_ = true;
    raw_.clear();
  }
  keptRaw_ = true;
  if (rawLost_) return;
  if (!linksFed_) {
    raw_ += html;
    return;
  }
  // The rest line shows no links: the text is kept without the link tags.
  std::size_t from = 0;
  for (const TagExtent& tag : tags) {
    if (!tag.link) continue;
    raw_.append(html, from, tag.start - from);
    from = tag.end;
  }
  raw_.append(html, from);
}

void HtmlLines::EmitText(std::string_view html, std::span<const TagExtent> tags) {
  linksFed_ = false;
  const bool wasKeptRaw = keptRaw_;
  if (!wasKeptRaw) TakeSnapshot();
  if (tags.empty()) {
    Feed(html);
  } else {
    FeedKnown(html, tags);
  }
  if (paragraphCuts_.empty() && breakCuts_.empty()) {
    // Optimizing only removes text: a pending text that is short enough as it came is short
    // enough optimized, and need not be optimized yet.
    if (flushed_ + fixed_.size() + tailRaw_.size() <= kLineLimit) {
      KeepRaw(html, tags, wasKeptRaw);
      return;
    }
    SettleTail();
    if (Length() <= kLineLimit) {
      KeepRaw(html, tags, wasKeptRaw);
      return;
    }
  } else {
    CutLines();
  }
  // The pending text is now kept optimized.
  SettleTail();
  if (tailHasRule_) {
    tailRaw_ = tailOptimized_;
    ScanTail();
  }
  keptRaw_ = false;
  raw_.clear();
  WriteLongPending();
  if (fixed_.size() > kFlushAt) FlushEarly();
}

void HtmlLines::WriteLine(std::string_view line) {
  outBuffer_ += line;
  EndOutputLine();
}

void HtmlLines::FinishRest() {
  if (keptRaw_ && !rawLost_) {
    outBuffer_ += raw_;
  } else {
    SettleTail();
    outBuffer_ += fixed_;
    outBuffer_ += Tail();
  }
  EndOutputLine();
  DropFixed(fixed_.size());
  links_.clear();
  linkMarkup_.clear();
  nextLink_ = 0;
  ClearTail();
  raw_.clear();
  keptRaw_ = false;
}

// A link tag stands before the character of fixed_ where the next text will go: the run of tags
// before it is settled first, as the text would settle it.
void HtmlLines::PlaceLink(std::string_view tag, bool closing) {
  CloseRun();
  links_.push_back({erased_ + fixed_.size(), linkMarkup_.size(), tag.size(), closing});
  linkMarkup_ += tag;
  linksFed_ = true;
}

// Writes fixed_ from `from` to `to` with the link tags placed in it; a closing tag at `to`
// ends its link in this part, an opening one there waits for the text after it.
void HtmlLines::PutFixed(std::size_t from, std::size_t to) {
  std::size_t at = from;
  for (; nextLink_ < links_.size(); ++nextLink_) {
    const PlacedLink& link = links_[nextLink_];
    const std::size_t place = link.at - erased_;
    if (place > to || (place == to && !link.closing)) break;
    outBuffer_.append(fixed_, at, place - at);
    outBuffer_.append(linkMarkup_, link.offset, link.length);
    at = place;
  }
  outBuffer_.append(fixed_, at, to - at);
  if (nextLink_ == links_.size()) {
    links_.clear();
    linkMarkup_.clear();
    nextLink_ = 0;
  }
}

void HtmlLines::DropFixed(std::size_t count) {
  fixed_.erase(0, count);
  erased_ += count;
}

}  // namespace tessaly::rtf
