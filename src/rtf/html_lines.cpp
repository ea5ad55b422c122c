#include "rtf/html_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/replace_all.h"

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

// Length of the longest end of `text` that could be the start of "http://".
std::size_t PartialSchemeLength(std::string_view text) {
  const std::size_t longest = std::min(text.size(), kScheme.size() - 1);
  for (std::size_t start = text.size() - longest; start < text.size(); ++start) {
    if (text[start] != 'h') continue;
    const std::size_t length = text.size() - start;
    if (text.substr(start) == kScheme.substr(0, length)) return length;
  }
  return 0;
}

// The first "http://" from `from` on, or npos. A page has few colons but many letters h, so
// the colon is searched for.
std::size_t FindScheme(std::string_view text, std::size_t from) {
  constexpr std::size_t kColon = 4;
  for (std::size_t colon = from + kColon; (colon = text.find(':', colon)) != std::string_view::npos;
       ++colon) {
    if (text.substr(colon - kColon, kScheme.size()) == kScheme) return colon - kColon;
  }
  return std::string_view::npos;
}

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

// A link to the address, whose text is the page's text as written: escaped for a text, so that
// only its double quotes need escaping for the attribute.
void WriteLink(std::string& out, std::string_view address) {
  out += "<A HREF=\"";
  for (std::size_t start = 0;;) {
    const std::size_t quote = address.find('"', start);
    out.append(address.substr(start, quote - start));
    if (quote == std::string_view::npos) break;
    out += "&quot;";
    start = quote + 1;
  }
  out += "\">";
  out += address;
  out += "</A>";
}

}  // namespace

void LinkStream::Feed(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (inAddress_) {
      i = FeedAddress(text, i);
    } else if (!schemeStart_.empty()) {
      i = ContinueScheme(text, i);
    } else {
      i = FeedUntilAddress(text, i);
    }
  }
}

// Follows the tags from `from` up to `to`. A "<" always starts a tag, as text and attribute
// values have theirs escaped, so only what follows the last one before `to` needs reading;
// a ">" inside a quoted attribute value does not end the tag.
void LinkStream::MovePlace(std::string_view text, std::size_t from, std::size_t to) {
  std::size_t i = from;
  const std::size_t tag = text.substr(from, to - from).rfind('<');
  if (tag != std::string_view::npos) {
    i = from + tag + 1;
    place_ = Place::Tag;
  }
  for (; i < to && place_ != Place::Text; ++i) {
    if (text[i] == '"') {
      place_ = place_ == Place::Tag ? Place::QuotedValue : Place::Tag;
    } else if (text[i] == '>' && place_ == Place::Tag) {
      place_ = Place::Text;
    }
  }
}

// Follows the links of the page's own (<A ...> to </A>) in tags from `from` up to `to`. Text
// and attribute values have their "<" escaped, and the page has no other element whose name
// begins with "A", so an "A" after "<" or "</" tells. Letters A are far fewer than tags, so
// they are what is searched for; the two characters before the range are kept from the last.
void LinkStream::FollowLinks(std::string_view text, std::size_t from, std::size_t to) {
  if (!following_ || from >= to) return;
  const char* data = text.data();
  const auto before = [&](std::size_t at, std::size_t back) {
    return at >= from + back ? data[at - back] : lastTwo_[2 - (back - (at - from))];
  };
  for (std::size_t i = from; i < to;) {
    const void* found = std::memchr(data + i, 'A', to - i);
    if (found == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (before(at, 1) == '<') {
      inLink_ = true;
    } else if (before(at, 1) == '/' && before(at, 2) == '<') {
      inLink_ = false;
    }
    i = at + 1;
  }
  lastTwo_[0] = before(to, 2);
  lastTwo_[1] = before(to, 1);
}

// Copies the piece up to the first address that stands in text outside a link, or to its end.
std::size_t LinkStream::FeedUntilAddress(std::string_view text, std::size_t from) {
  for (std::size_t search = from;;) {
    const std::size_t scheme = FindScheme(text, search);
    MovePlace(text, search, std::min(scheme, text.size()));
    FollowLinks(text, search, std::min(scheme, text.size()));
    if (scheme == std::string_view::npos) break;
    if (place_ == Place::Text && !inLink_) {
      out_.append(text.substr(from, scheme - from));
      inAddress_ = true;
      address_.assign(kScheme);
      return scheme + kScheme.size();
    }
    // "http://" inside a tag is passed over; its letters leave the place as it is.
    search = scheme + 1;
  }
  const std::size_t keep =
      place_ == Place::Text && !inLink_ ? PartialSchemeLength(text.substr(from)) : std::size_t{0};
  out_.append(text.substr(from, text.size() - from - keep));
  schemeStart_.assign(text.substr(text.size() - keep));
  return text.size();
}

// The start of "http://" that the last piece ended with goes on, or turns out to be text.
std::size_t LinkStream::ContinueScheme(std::string_view text, std::size_t from) {
  const std::size_t length = schemeStart_.size();
  if (text[from] != kScheme[length]) {
    // None of "h" to "http:/" holds a second "h": the scheme can only start anew from here.
    out_ += schemeStart_;
    schemeStart_.clear();
    return from;
  }
  schemeStart_ += text[from];
  if (schemeStart_.size() == kScheme.size()) {
    schemeStart_.clear();
    inAddress_ = true;
    address_.assign(kScheme);
  }
  return from + 1;
}

std::size_t LinkStream::FeedAddress(std::string_view text, std::size_t from) {
  std::size_t stop = from;
  while (stop < text.size() && text[stop] != '<' && text[stop] != ' ' && text[stop] != ',') {
    ++stop;
  }
  const std::string_view part = text.substr(from, stop - from);
  if (!addressTooLong_ && address_.size() + part.size() > kMaxAddress) {
    addressTooLong_ = true;
    out_ += address_;
    address_.clear();
  }
  (addressTooLong_ ? out_ : address_).append(part);
  if (stop < text.size()) EndAddress();
  return stop;
}

void LinkStream::EndAddress() {
  if (!addressTooLong_) WriteLink(out_, address_);
  address_.clear();
  inAddress_ = false;
  addressTooLong_ = false;
}

void LinkStream::EndLine() {
  if (inAddress_) EndAddress();
  out_ += schemeStart_;
  schemeStart_.clear();
}

void LinkStream::Abandon() {
  out_ += schemeStart_;
  out_ += address_;
  schemeStart_.clear();
  address_.clear();
  inAddress_ = false;
  addressTooLong_ = false;
}

std::string LinkUrls(std::string_view line) {
  std::string out;
  LinkStream stream(out);
  stream.Feed(line);
  stream.EndLine();
  return out;
}

HtmlLines::HtmlLines(std::ostream& out, bool optimize)
    : out_(out), links_(outBuffer_), optimize_(optimize) {
  links_.SetFollowingLinks(false);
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
  for (; k < tags.size() && tags[k].start == tags[k - 1].end; ++k) {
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
    links_.Feed(std::string_view(fixed_).substr(start, cut - start));
    links_.EndLine();
    EndOutputLine();
    start = cut;
  }
  paragraphCuts_.clear();
  breakCuts_.clear();
  fixed_.erase(0, start);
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
  links_.Feed(std::string_view(fixed_).substr(0, cut));
  links_.EndLine();
  EndOutputLine();
  fixed_.erase(0, cut);
  ClearTail();
}

void HtmlLines::FlushEarly() {
  const std::size_t keep = fixed_.size() - 2;
  links_.Feed(std::string_view(fixed_).substr(0, keep));
  fixed_.erase(0, keep);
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

void HtmlLines::KeepRaw(std::string_view html, bool wasKeptRaw) {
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

// Most pages have no link of their own: the links are followed from the first one on.
void HtmlLines::WatchForLinks(std::string_view html, std::span<const TagExtent> tags) {
  bool found = tags.empty() && html.find("<A") != std::string_view::npos;
  for (const TagExtent& tag : tags) found = found || html.substr(tag.start, 2) == "<A";
  if (found) links_.SetFollowingLinks(true);
}

void HtmlLines::EmitText(std::string_view html, std::span<const TagExtent> tags) {
  if (!links_.followingLinks()) WatchForLinks(html, tags);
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
      KeepRaw(html, wasKeptRaw);
      return;
    }
    SettleTail();
    if (Length() <= kLineLimit) {
      KeepRaw(html, wasKeptRaw);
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
    links_.Abandon();
    outBuffer_ += fixed_;
    outBuffer_ += Tail();
  }
  EndOutputLine();
  fixed_.clear();
  ClearTail();
  raw_.clear();
  keptRaw_ = false;
}

}  // namespace tessaly::rtf
