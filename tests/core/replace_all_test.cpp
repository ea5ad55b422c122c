/*
 * Checks that ReplaceAll resumes its search after each inserted replacement, so inserted text is
 * never matched again.
 */
#include "core/replace_all.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ReplaceAll, SearchesOnAfterEachReplacement) {
  const struct {
    const char* from;
    const char* to;
    const char* text;
    const char* expected;
  } cases[] = {
      {"ab", "x", "abcabc", "xcxc"},
      {"aa", "a", "aaaa", "aa"},  // replaced text is not searched again
      {"a", "aa", "aba", "aabaa"},
      {"", "x", "text", "text"},
      {"<B></B>", "", "<B><B></B></B>", "<B></B>"},
  };
  // The last case shows this: removing the inner match joins a new match, and that new match
  // stays.
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.from, c.to, c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tessaly
