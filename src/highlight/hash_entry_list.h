// The keyword hash list: keywords in chains by hash key, shortest first, for highlighters
// whose keyword lists are configured at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// One keyword in a chain; freeing an entry frees the rest of its chain.
struct THashEntry {
  THashEntry(std::string keyword, int kind);
  ~THashEntry();
  THashEntry(const THashEntry&) = delete;
  THashEntry& operator=(const THashEntry&) = delete;

  std::unique_ptr<THashEntry> next;
  int keywordLength;
  std::string keyword;
  int kind;
};

// Chain heads indexed by hash key. Each chain is ordered by keyword length, and keywords of
// equal length stay in insertion order, so a lookup may stop at the first longer entry.
class THashEntryList {
 public:
  // Adds a keyword at a non-negative key, growing the list as needed. A keyword already in the
  // chain (case ignored) throws std::runtime_error("Keyword "<existing>" already in list").
  void Add(int key, std::string keyword, int kind);
  // The chain head at the key; null when the key is negative, beyond the list or empty.
  const THashEntry* Get(int key) const;
  void Clear();
  int Count() const { return static_cast<int>(heads_.size()); }

 private:
  std::vector<std::unique_ptr<THashEntry>> heads_;
};

using KeywordCallback = std::function<void(std::string_view keyword, int kind)>;

// Calls the callback with each maximal run of identifier characters in the text, in order,
// together with the kind; characters outside the set separate keywords.
void EnumerateKeywords(int kind, std::string_view keywordList, const CharSet& identifierChars,
                       const KeywordCallback& callback);

}  // namespace tessaly
