#include "highlight/keyword_table.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr std::array<unsigned char, 256> kSameByte = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  return table;
}();

// Only ASCII letters fold; bytes beyond ASCII compare as they are.
constexpr std::array<unsigned char, 256> kLowerCase = [] {
  std::array<unsigned char, 256> table = kSameByte;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  return table;
}();

}  // namespace

KeywordTable::KeywordTable(std::initializer_list<Entry> entries, Case matching) : case_(matching) {
  Build(entries.begin(), entries.end());
}

KeywordTable::KeywordTable(const std::vector<Entry>& entries, Case matching) : case_(matching) {
  Build(entries.data(), entries.data() + entries.size());
}

KeywordTable::KeywordTable(std::span<const std::string_view> words, int kind, Case matching)
    : case_(matching) {
  std::vector<Entry> entries;
  entries.reserve(words.size());
  for (const std::string_view word : words) entries.push_back({word, kind});
  Build(entries.data(), entries.data() + entries.size());
}

void KeywordTable::Build(const Entry* first, const Entry* last) {
  fold_ = case_ == Case::Insensitive ? &kLowerCase : &kSameByte;
  // Eight buckets per keyword leave most buckets empty, so most words that are not
  // keywords are turned away without a comparison.
  std::uint32_t size = 16;
  while (size < 8 * static_cast<std::uint32_t>(last - first)) size *= 2;
  mask_ = size - 1;
  entries_.assign(first, last);
  if (!entries_.empty()) {
    const auto [shortest, longest] = std::minmax_element(
        entries_.begin(), entries_.end(),
        [](const Entry& a, const Entry& b) { return a.word.size() < b.word.size(); });
    shortest_ = shortest->word.size();
    longest_ = longest->word.size();
  } else {
    // Nothing can match; the empty range of lengths says so before any hashing.
    shortest_ = 1;
    longest_ = 0;
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& a, const Entry& b) { return Hash(a.word) < Hash(b.word); });
  bucketStart_.assign(size + 1, 0);
  for (const Entry& entry : entries_) ++bucketStart_[Hash(entry.word) + 1];
  for (std::uint32_t b = 0; b < size; ++b) bucketStart_[b + 1] += bucketStart_[b];
}

}  // namespace tessaly
