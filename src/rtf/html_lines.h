// The lines of the HTML page that the RTF engine writes: a pending line that is optimized and
// cut into output lines at paragraph marks, line breaks and long runs. The HTML writer is its
// one user.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaly::rtf {

// Where a tag of a text handed to the lines starts and ends, and whether it is a closing tag.
// A link tag is one of a link that the writer made around an address in the text: the lines
// place it where it stands but count it in no line's length and remove no pair with it, and
// the rest line at the end of the document goes out without links.
struct TagExtent {
  std::size_t start;
  std::size_t end;
  bool closing;
  bool link = false;
};

// Writes lines (each ended by CR LF) to a stream. Optimizing the whole pending text on every
// call is done here run by run: the removal patterns are pairs of tags, so text splits the
// pending text into runs of tags that are optimized on their own, and only the last run can
// still change. That gives the same lines in linear time.
class HtmlLines {
 public:
  HtmlLines(std::ostream& out, bool optimize);

  // Adds a removal pattern, a pair of tags; the pattern added last is tried first.
  void AddPattern(std::string_view pattern);
  // Appends HTML to the pending line and writes every line that is complete. `tags`, when
  // given, are the extents of every tag of the HTML as its writer made them, in order, so
  // that none need be looked for.
  void EmitHtml(std::string_view html, std::span<const TagExtent> tags = {}) {
    if (!html.empty()) EmitText(html, tags);
  }
  // Writes one line as it is, outside the pending line.
  void WriteLine(std::string_view line);
  // Writes the pending text, as the writer last kept it, as one line without links.
  void FinishRest();
  // Hands everything written so far to the stream.
  void Flush();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Each pattern with its places in one optimizer pass, earliest first.
  using RuleMap = std::unordered_map<std::string, std::vector<long long>, Hash, std::equal_to<>>;

  void AddRule(std::string_view pair, long long place);
  // Whether a pair of neighbouring tags (the first one `split` long) can be a rule, judged
  // without a look-up; and whether it is one.
  bool MayBeRule(std::string_view pair, std::size_t split) const;
  bool IsRule(std::string_view pair, std::size_t split) const;
  void ScanTail();
  void ClearTail();
  void OptimizeRun(std::string& run) const;
  void EmitText(std::string_view html, std::span<const TagExtent> tags);
  void Feed(std::string_view html);
  void FeedKnown(std::string_view html, std::span<const TagExtent> tags);
  void FeedCutTag(std::string_view tag);
  std::size_t FeedKnownRun(std::string_view html, std::span<const TagExtent> tags,
                           std::size_t first);
  std::size_t FeedTags(std::string_view html, std::size_t start, std::size_t end);
  void SettleTail();
  void CloseRun();
  // The pending length once the last run is settled.
  std::size_t Length() const { return flushed_ + fixed_.size() + Tail().size(); }
  // The last run as it is to be written, once settled.
  std::string_view Tail() const { return tailHasRule_ ? tailOptimized_ : tailRaw_; }
  void CutLines();
  void WriteLongPending();
  void FlushEarly();
  void EndOutputLine();
  void TakeSnapshot();
  void KeepRaw(std::string_view html, std::span<const TagExtent> tags, bool wasKeptRaw);
  void PlaceLink(std::string_view tag, bool closing);
  void PutFixed(std::size_t from, std::size_t to);
  void DropFixed(std::size_t count);

  std::ostream& out_;
  std::string outBuffer_;
  bool optimize_;
  RuleMap rules_;
  long long patternCount_ = 0;
  // Whether every pattern is a pair of an element's tags, so that other pairs of tags can be
  // passed over without a look-up.
  bool pairsOnly_ = true;
  // The element names of the rules, when every rule is a pair of an element's tags.
  std::vector<std::string> ruleNames_;
  std::bitset<256> ruleLetters_;

  // The pending line is `fixed_` (optimized; text, paragraph marks and line breaks and the tag
  // runs before them) followed by the last run of tags, kept as the writer would hold it
  // unoptimized and in its optimized form. `flushed_` characters of the line have already
  // been written.
  std::string fixed_;
  std::string tailRaw_;
  std::string tailOptimized_;
  bool tailDirty_ = false;
  // Whether two neighbouring tags of tailRaw_ may form a rule: only then can optimizing change
  // the run. Where tailRaw_'s last tag starts, to judge the pair that the next tag makes.
  bool tailHasRule_ = false;
  std::size_t lastTagStart_ = 0;
  std::size_t flushed_ = 0;
  // Positions in fixed_ just after each paragraph mark and line break of the current call.
  std::vector<std::size_t> paragraphCuts_;
  std::vector<std::size_t> breakCuts_;

  // The pending text as it stood before optimizing, kept while the last call left it so:
  // the rest line at the end of the document is written exactly as it was kept.
  bool keptRaw_ = false;
  bool rawLost_ = false;
  bool snapshotValid_ = false;
  std::string raw_;
  std::string snapshot_;

  // The link tags of the pending text, in order: where each stands in fixed_, counted with
  // the `erased_` characters already written from its front, and its markup.
  struct PlacedLink {
    std::size_t at;
    std::size_t offset;
    std::size_t length;
    bool closing;
  };
  std::vector<PlacedLink> links_;
  std::string linkMarkup_;
  std::size_t nextLink_ = 0;
  std::size_t erased_ = 0;
  // The last text handed in had link tags.
  bool linksFed_ = false;
};

}  // namespace tessaly::rtf
