/*
 * Holds keywords in chains by hash key, which Add keeps ordered by length and free of duplicates
 * that differ only in case, while Get hands out a chain head; EnumerateKeywords splits a keyword
 * text into words.
 */
#include "highlight/hash_entry_list.h"

#include <strings.h>

#include <stdexcept>

namespace tessaly {

THashEntry::THashEntry(std::string keyword_, int kind_)
    : keywordLength(static_cast<int>(keyword_.size())), keyword(std::move(keyword_)), kind(kind_) {}

THashEntry::~THashEntry() {
  // Unlink the chain one entry at a time: a recursive release could exhaust the stack on a
  // long chain.
  std::unique_ptr<THashEntry> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

// Equal-length entries all come before any longer one, so stopping at the first longer entry has
// already checked every possible duplicate. For example, adding "in" to the chain "if", "do",
// "for" checks "if" and "do", stops at "for", and lands between "do" and "for".
void THashEntryList::Add(int key, std::string keyword, int kind) {
  if (key < 0) throw std::out_of_range("negative hash key");
  const auto slot = static_cast<std::size_t>(key);
  // New slots start as null heads, which are empty chains.
  if (slot >= heads_.size()) heads_.resize(slot + 1);
  auto entry = std::make_unique<THashEntry>(std::move(keyword), kind);
  std::unique_ptr<THashEntry>* link = &heads_[slot];
  while (*link) {
    const THashEntry& visited = **link;
    if (visited.keywordLength == entry->keywordLength &&
        ::strncasecmp(visited.keyword.data(), entry->keyword.data(), visited.keyword.size()) == 0) {
      throw std::runtime_error("Keyword \"" + visited.keyword + "\" already in list");
    }
    if (entry->keywordLength < visited.keywordLength) break;
    link = &(*link)->next;
  }
  // The new entry takes over the rest of the chain, which is null when it is appended at the end.
  entry->next = std::move(*link);
  *link = std::move(entry);
}

const THashEntry* THashEntryList::Get(int key) const {
  if (key < 0 || static_cast<std::size_t>(key) >= heads_.size()) return nullptr;
  return heads_[static_cast<std::size_t>(key)].get();
}

void THashEntryList::Clear() {
  heads_.clear();
}

void EnumerateKeywords(int kind, std::string_view keywordList, const CharSet& identifierChars,
                       const KeywordCallback& callback) {
  // An empty callback makes the call do nothing.
  if (!callback) return;
  const auto isIdentifier = [&](char c) { return identifierChars[static_cast<unsigned char>(c)]; };
  std::size_t pos = 0;
  while (pos < keywordList.size()) {
    if (!isIdentifier(keywordList[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < keywordList.size() && isIdentifier(keywordList[pos])) ++pos;
    callback(keywordList.substr(start, pos - start), kind);
  }
}

}  // namespace tessaly
