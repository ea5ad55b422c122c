// The one way HTML leaves the RTF engine: a pending line that is optimized and cut into
// output lines at paragraph marks, line breaks and long runs, with addresses made links.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaly::rtf {

// Returns the line with each "http://" address made a link; a double quote inside an
// address is written as &quot; in the link target.
std::string LinkUrls(std::string_view line);

// Turns "http://" addresses of a line into links while the line arrives in pieces.
class LinkStream {
 public:
  explicit LinkStream(std::string& out) : out_(out) {}
  void Feed(std::string_view text);
  // The line ends: an address still open ends here too.
  void EndLine();
  // The line ends without links: what is held back is written as it is.
  void Abandon();

 private:
  void WriteLink(std::string_view address);

  std::string& out_;
  std::string held_;
  bool inAddress_ = false;
};

// Writes lines (each ended by CR LF) to a stream. Removals of redundant tag pairs are made
// as the HTML arrives, one pair at a time at the end of the pending text, which gives the
// same result as optimizing the whole pending text again on every call, in linear time.
class HtmlWriter {
 public:
  HtmlWriter(std::ostream& out, bool optimize);

  // Adds a removal pattern: a pair of tags that is dropped wherever it meets.
  void AddPattern(std::string_view pattern);
  // Appends HTML to the pending line and writes every line that is complete.
  void Emit(std::string_view html);
  // Writes one line as it is, outside the pending line.
  void WriteLine(std::string_view line);
  // Writes the pending text, as the writer last kept it, as one line without links.
  void FinishRest();
  // Hands everything written so far to the stream.
  void Flush();

 private:
  struct Tag {
    std::size_t start;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using RuleMap = std::unordered_map<std::string, long long, Hash, std::equal_to<>>;

  void AddRule(std::string_view pair, long long priority);
  const long long* RuleFor(std::string_view pair) const;
  void Feed(std::string_view html);
  void FeedTag(std::string_view tag);
  void FeedText(std::string_view text);
  void ResolveDeferred();
  void DropTail(std::size_t count);
  std::size_t DeferredLength() const;
  void CutLines();
  void WriteLongPending();
  void FlushEarly();
  void EndOutputLine();
  void TakeSnapshot();
  void KeepRaw(std::string_view html, bool wasKeptRaw);

  std::ostream& out_;
  std::string outBuffer_;
  LinkStream links_;
  bool optimize_;
  RuleMap rules_;
  long long patternCount_ = 0;
  bool hasReopenRules_ = false;

  // The pending line, optimized; `flushed_` characters of it have already been written.
  std::string pending_;
  std::size_t flushed_ = 0;
  // The tags after the last text of pending_, bottom first.
  std::vector<Tag> tail_;
  // The last two tail tags form a removable pair whose removal waits for the next tag: the
  // close-and-reopen face patterns overlap the empty-pair patterns, and which one wins
  // depends on what follows and on the order of the pattern list.
  bool deferred_ = false;
  // Positions in pending_ just after each paragraph mark and line break of the current call.
  std::vector<std::size_t> paragraphCuts_;
  std::vector<std::size_t> breakCuts_;

  // The pending text as it stood before optimizing, kept while the last call left it so:
  // the rest line at the end of the document is written exactly as it was kept.
  bool keptRaw_ = false;
  bool rawLost_ = false;
  bool snapshotValid_ = false;
  std::string raw_;
  std::string snapshot_;
};

}  // namespace tessaly::rtf
