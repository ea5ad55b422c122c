// A fixed keyword table: a word gives its keyword's token kind, or a fallback kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly {

// Built once per highlighter from a static list; a lookup hashes the word once and compares
// it with the few keywords of its bucket, without allocating. Lookups are inline, as the
// scanners ask for every word they meet.
class KeywordTable {
 public:
  struct Entry {
    std::string_view word;
    int kind;
  };
  enum class Case { Sensitive, Insensitive };

  KeywordTable(std::initializer_list<Entry> entries, Case matching);
  KeywordTable(const std::vector<Entry>& entries, Case matching);
  // Every word of the list gives the same kind.
  KeywordTable(std::span<const std::string_view> words, int kind, Case matching);

  int Find(std::string_view word, int notFound) const {
    // Most words looked up are identifiers, not keywords; a length that no keyword has
    // turns them away before hashing.
    if (word.size() < shortest_ || word.size() > longest_) return notFound;
    const std::uint32_t bucket = Hash(word);
    for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
      if (Equal(entries_[i].word, word)) return entries_[i].kind;
    }
    return notFound;
  }
  bool Contains(std::string_view word) const { return Find(word, -1) != -1; }
  Case matching() const { return case_; }

 private:
  using FoldTable = std::array<unsigned char, 256>;

  void Build(const Entry* first, const Entry* last);

  // The length and four letters tell keywords apart about as well as every letter does, and
  // the cost does not grow with the word.
  std::uint32_t Hash(std::string_view word) const {
    if (word.empty()) return 0;
    const auto letter = [&](std::size_t i) -> std::uint32_t {
      return (*fold_)[static_cast<unsigned char>(word[i])];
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

  bool Equal(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    if (case_ == Case::Sensitive) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if ((*fold_)[static_cast<unsigned char>(a[i])] !=
          (*fold_)[static_cast<unsigned char>(b[i])]) {
        return false;
      }
    }
    return true;
  }

  Case case_;
  const FoldTable* fold_;  // each byte as it is compared: itself, or its lower case
  std::size_t shortest_ = 0;
  std::size_t longest_ = 0;
  std::uint32_t mask_ = 0;
  std::vector<std::uint32_t> bucketStart_;  // entries of bucket b: [start[b], start[b + 1])
  std::vector<Entry> entries_;
};

}  // namespace tessaly
