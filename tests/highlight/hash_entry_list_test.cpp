/*
 * Tests the keyword hash chains of THashEntryList: each key holds a singly linked chain of
 * THashEntry nodes ordered by keyword length then by insertion, a keyword already in a key's chain
 * is refused ignoring case, and the key table grows to fit the largest key added.
 * EnumerateKeywords is checked as a splitter that hands each word of a separated list, with the
 * given kind, to a callback.
 */
#include "highlight/hash_entry_list.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Walks from the head that Get returns along next until a null link, so a key with no chain, or
// outside the table, yields an empty vector.
std::vector<std::string> Chain(const THashEntryList& list, int key) {
  std::vector<std::string> words;
  for (const THashEntry* entry = list.Get(key); entry; entry = entry->next.get()) {
    words.push_back(entry->keyword);
  }
  return words;
}

TEST(THashEntryList, ChainsAreOrderedByLengthThenInsertion) {
  THashEntryList list;
  list.Add(3, "OR", 1);
  list.Add(3, "AND", 2);
  list.Add(3, "IN", 3);
  list.Add(3, "X", 4);
  // Lengths 2, 3, 2, 1 give X first, then OR before IN because equal lengths keep insertion order,
  // and AND last.
  EXPECT_EQ(Chain(list, 3), (std::vector<std::string>{"X", "OR", "IN", "AND"}));
  EXPECT_EQ(list.Get(3)->kind, 4);
  EXPECT_EQ(list.Get(3)->keywordLength, 1);
}

TEST(THashEntryList, RefusesADuplicateIgnoringCase) {
  THashEntryList list;
  list.Add(7, "SELECT", 1);
  list.Add(7, "FROM", 1);
  try {
    list.Add(7, "select", 2);
    FAIL() << "a duplicate was added";
  } catch (const std::runtime_error& error) {
    // The message quotes the stored spelling, not the one passed in, and the chain is left as it
    // was.
    EXPECT_STREQ(error.what(), "Keyword \"SELECT\" already in list");
  }
  EXPECT_EQ(Chain(list, 7), (std::vector<std::string>{"FROM", "SELECT"}));
  list.Add(8, "select", 2);  // the same word at another key is another chain
}

TEST(THashEntryList, GrowsOnDemandAndClears) {
  THashEntryList list;
  EXPECT_EQ(list.Get(0), nullptr);
  list.Add(10, "A", 1);
  // Adding at key 10 sizes the table to 11 slots, keys 0 to 10; the untouched slots stay empty.
  EXPECT_EQ(list.Count(), 11);
  EXPECT_EQ(list.Get(5), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(11), nullptr);
  // A negative key throws on Add, while Get(-1) just returns null.
  EXPECT_THROW(list.Add(-1, "B", 1), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Get(10), nullptr);
}

TEST(THashEntry, FreesALongChainWithoutRecursion) {
  auto head = std::make_unique<THashEntry>("k", 0);
  THashEntry* tail = head.get();
  for (int i = 1; i < 1000000; ++i) {
    tail->next = std::make_unique<THashEntry>("k", i);
    tail = tail->next.get();
  }
  // The test passes when freeing a million linked nodes returns without running out of stack.
  head.reset();
}

TEST(EnumerateKeywords, SplitsAtNonIdentifierCharacters) {
  CharSet letters;
  for (int c = '0'; c <= '9'; ++c) letters.set(static_cast<std::size_t>(c));
  for (int c = 'A'; c <= 'Z'; ++c) letters.set(static_cast<std::size_t>(c));
  for (int c = 'a'; c <= 'z'; ++c) letters.set(static_cast<std::size_t>(c));
  const struct {
    std::string_view text;
    std::vector<std::string> words;
  } cases[] = {
      {"ABS,ACOS,ASIN", {"ABS", "ACOS", "ASIN"}},
      {"ABS, ACOS, ASIN", {"ABS", "ACOS", "ASIN"}},
      {",,A", {"A"}},
      {"A,", {"A"}},
      {"  x1 , y2;;\n", {"x1", "y2"}},
      {"", {}},
      {",;", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    // Only digits and ASCII letters are word characters here, so blanks, commas, semicolons and
    // newlines all split, and runs of them give no empty words.
    EnumerateKeywords(9, c.text, letters, [&](std::string_view word, int kind) {
      EXPECT_EQ(kind, 9);
      words.emplace_back(word);
    });
    EXPECT_EQ(words, c.words) << c.text;
  }
  EnumerateKeywords(9, "A", letters, nullptr);  // no callback, nothing to do
}

}  // namespace
}  // namespace tessaly
