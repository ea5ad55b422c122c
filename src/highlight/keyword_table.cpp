#include "highlight/keyword_table.h"

#include <algorithm>

namespace tessaly {
namespace {

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace

KeywordTable::KeywordTable(std::initializer_list<Entry> entries, Case matching) : case_(matching) {
  Build(entries.begin(), entries.end());
}

KeywordTable::KeywordTable(const std::vector<Entry>& entries, Case matching) : case_(matching) {
  Build(entries.data(), entries.data() + entries.size());
}

void KeywordTable::Build(const Entry* first, const Entry* last) {
  std::uint32_t size = 16;
  while (size < 2 * static_cast<std::uint32_t>(last - first)) size *= 2;
  mask_ = size - 1;
  entries_.assign(first, last);
  std::stable_sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
    return Hash(a.word) < Hash(b.word);
  });
  bucketStart_.assign(size + 1, 0);
  for (const Entry& entry : entries_) ++bucketStart_[Hash(entry.word) + 1];
  for (std::uint32_t b = 0; b < size; ++b) bucketStart_[b + 1] += bucketStart_[b];
}

// The length and four letters tell keywords apart about as well as every letter does, and
// the cost no longer grows with the word: most words looked up are identifiers, not
// keywords, and are turned away by an empty bucket or a length that differs.
std::uint32_t KeywordTable::Hash(std::string_view word) const {
  if (word.empty()) return 0;
  const auto letter = [&](std::size_t i) -> std::uint32_t {
    const auto c = static_cast<unsigned char>(word[i]);
    return case_ == Case::Insensitive ? Fold(c) : c;
  };
  const std::size_t last = word.size() - 1;
  std::uint32_t h = static_cast<std::uint32_t>(word.size()) * 0x9E3779B1u;
  h ^= letter(0) * 0x85EBCA77u;
  h ^= letter(last / 2) * 0xC2B2AE3Du;
  h ^= letter(last - last / 4) * 0x27D4EB2Fu;
  h ^= letter(last) * 0x165667B1u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & mask_;
}

bool KeywordTable::Equal(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (case_ == Case::Sensitive) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int KeywordTable::Find(std::string_view word, int notFound) const {
  const std::uint32_t bucket = Hash(word);
  for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
    if (Equal(entries_[i].word, word)) return entries_[i].kind;
  }
  return notFound;
}

}  // namespace tessaly
