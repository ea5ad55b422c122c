// A fixed keyword table: a word gives its keyword's token kind, or a fallback kind.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly {

// Built once per highlighter from a static list; a lookup hashes the word once and compares
// it with the few keywords of its bucket, without allocating.
class KeywordTable {
 public:
  struct Entry {
    std::string_view word;
    int kind;
  };
  enum class Case { Sensitive, Insensitive };

  KeywordTable(std::initializer_list<Entry> entries, Case matching);
  KeywordTable(const std::vector<Entry>& entries, Case matching);

  int Find(std::string_view word, int notFound) const;
  bool Contains(std::string_view word) const { return Find(word, -1) != -1; }
  Case matching() const { return case_; }

 private:
  void Build(const Entry* first, const Entry* last);
  std::uint32_t Hash(std::string_view word) const;
  bool Equal(std::string_view a, std::string_view b) const;

  Case case_;
  std::uint32_t mask_ = 0;
  std::vector<std::uint32_t> bucketStart_;  // entries of bucket b: [start[b], start[b + 1])
  std::vector<Entry> entries_;
};

}  // namespace tessaly
