// The shared MIME database's name patterns and magic, read from small files of its formats.
#include "langdef/mime_database.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tessaly::langdef {
namespace {

using namespace std::string_literals;

// One rule of a magic file: the value's length as two bytes, high first.
std::string Rule(std::string_view indent, std::string_view offset, std::string_view value,
                 std::string_view extra = "") {
  return std::string(indent) + ">" + std::string(offset) + "=" +
         static_cast<char>(value.size() >> 8) + static_cast<char>(value.size() & 0xFF) +
         std::string(value) + std::string(extra) + "\n";
}

const std::string kMagic = "MIME-Magic\0\n"s + "[80:text/x-high]\n" + Rule("", "0", "HIGH") +
                           "[50:application/x-shellscript]\n" + Rule("", "2", "/bin/sh", "+15") +
                           // Nested: "%!" at the start and, below it, "PS" or "XX" after it.
                           "[50:text/x-nested]\n" + Rule("", "0", "%!") + Rule("1", "2", "PS") +
                           Rule("1", "2", "XX") +
                           // A mask: any case of "ab" (the 0x20 bit does not count).
                           "[40:text/x-masked]\n" + Rule("", "0", "ab", "&\xDF\xDF") +
                           // A later rule that this reader does not know ends its line only.
                           "[30:text/x-later]\n" + Rule("", "0", "LATER", "~1+1=extra") +
                           "[20:text/x-low]\n" + Rule("", "0", "HIGH");

TEST(MimeDatabase, TellsTypesByMagicInPriorityOrder) {
  test::TempDir folder;
  test::WriteFile(folder.File("magic"), kMagic);
  MimeDatabase database({folder.path(), folder.File("none")});
  struct Case {
    std::string_view start;
    std::vector<std::string> types;
  };
  const Case cases[] = {
      {"#!/bin/sh", {"application/x-shellscript"}},
      {"#! /usr/local/bin/sh -e", {"application/x-shellscript"}},
      {"#!/bin/bash", {}},
      {"HIGH and low", {"text/x-high", "text/x-low"}},
      {"%!PS-Adobe", {"text/x-nested"}},
      {"%!XX", {"text/x-nested"}},
      {"%!", {}},
      {"%!AB", {}},
      {"AB", {"text/x-masked"}},
      {"aB", {"text/x-masked"}},
      {"a", {}},
      {"LATER", {"text/x-later"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(database.TypesOfStart(c.start), c.types) << c.start;
}

TEST(MimeDatabase, TellsTypesByNamePatternsHeaviestFirst) {
  test::TempDir folder;
  test::WriteFile(folder.File("globs2"),
                  "# comment\n"
                  "50:text/x-makefile:*.mk\n"
                  "50:application/x-shellscript:*.sh\n"
                  "60:text/x-cmake:CMakeLists.txt\n"
                  "50:text/plain:*.txt\n"
                  "50:text/x-upper:*.C:cs\n"
                  "broken line\n"
                  "50:text/x-empty:\n");
  MimeDatabase database({folder.path()});
  EXPECT_EQ(database.TypesOfName("src/CMakeLists.txt"),
            (std::vector<std::string>{"text/x-cmake", "text/plain"}));
  EXPECT_EQ(database.TypesOfName("RULES.MK"), std::vector<std::string>{"text/x-makefile"});
  EXPECT_EQ(database.TypesOfName("a.C"), std::vector<std::string>{"text/x-upper"});
  EXPECT_EQ(database.TypesOfName("a.c"), std::vector<std::string>{});
  EXPECT_EQ(database.TypesOfName("dir/"), std::vector<std::string>{});
}

// Damaged or foreign files give the sections read before the damage and never read past the
// text: every cut of a valid file is read without a fault.
TEST(MimeDatabase, DamagedMagicKeepsWhatWasReadBeforeTheDamage) {
  for (std::size_t length = 0; length <= kMagic.size(); ++length) {
    const auto sections = ReadMagic(std::string_view(kMagic).substr(0, length));
    EXPECT_LE(sections.size(), 6u);
  }
  EXPECT_EQ(ReadMagic("not magic").size(), 0u);
  EXPECT_EQ(ReadMagic("MIME-Magic\0\n[50:text/x-a]\n>0=\xFF\xFFshort\n"s).size(), 0u);
  EXPECT_EQ(ReadMagic("MIME-Magic\0\n[50:text/x-a]\n>99999999999999999999=\0\1x\n"s).size(), 1u);
  // A rule nested deeper than the one before it cannot hold, so it is left out.
  const auto orphan =
      ReadMagic("MIME-Magic\0\n[50:text/x-a]\n"s + Rule("", "0", "a") + Rule("3", "0", "b"));
  ASSERT_EQ(orphan.size(), 1u);
  EXPECT_EQ(orphan[0].rules.size(), 1u);
}

// A user's magic file may nest its rules without end; matching stays within the stack and
// the nesting that is kept still counts.
TEST(MimeDatabase, DeeplyNestedMagicIsCutAtALimit) {
  test::TempDir folder;
  std::string magic = "MIME-Magic\0\n[50:text/x-deep]\n"s;
  for (int depth = 0; depth < 100000; ++depth) {
    magic += Rule(depth == 0 ? "" : std::to_string(depth), "0", "a");
  }
  test::WriteFile(folder.File("magic"), magic);
  MimeDatabase database({folder.path()});
  EXPECT_EQ(database.TypesOfStart("a"), std::vector<std::string>{"text/x-deep"});
  EXPECT_EQ(database.TypesOfStart("b"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessaly::langdef
