// The command line with the Java, Python and Pascal highlighters: token dumps and scheme files.
#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;

// Pairs a highlighter id with the name of its golden input. The expected dump sits in the same
// folder with the extension replaced by ".tokens".
struct LanguageCase {
  std::string id;
  std::string golden;  // under tests/data/highlight/<id>/
};

const LanguageCase kLanguages[] = {
    {"java", "all_kinds.java"},
    {"python", "all_kinds.py"},
    {"pascal", "all_kinds.pas"},
};

TEST(JavaPythonPascalCli, TokensCommandGivesTheGoldenDump) {
  for (const LanguageCase& language : kLanguages) {
    const std::string input = test::DataPath("highlight/" + language.id + "/" + language.golden);
    // rfind takes the last dot, so "…/java/all_kinds.java" becomes "…/java/all_kinds.tokens" even
    // when a folder name holds a dot.
    const std::string tokensPath = input.substr(0, input.rfind('.')) + ".tokens";
    const std::string expected = test::ReadFile(tokensPath);
    // Named, and guessed from the file name's extension.
    for (const auto& args : {std::vector<std::string>{"tokens", "--lang", language.id, input},
                             std::vector<std::string>{"tokens", input}}) {
      const auto result = RunCli(args);
      EXPECT_EQ(result.exitCode, 0) << language.id << ": " << result.err;
      EXPECT_EQ(result.out, expected) << language.id;
    }
  }
}

TEST(JavaPythonPascalCli, SchemeFilesLoadBackUnchanged) {
  for (const LanguageCase& language : kLanguages) {
    // Each language gets its own TempDir, so "defaults.scheme" never still holds an earlier
    // language's scheme.
    test::TempDir dir;
    const std::string path = dir.File("defaults.scheme");
    const auto result = RunCli({"scheme", "--lang", language.id, "-o", path});
    ASSERT_EQ(result.exitCode, 0) << language.id << ": " << result.err;

    const LanguageInfo* info = FindLanguage(language.id);
    ASSERT_NE(info, nullptr) << language.id;
    // An untouched instance is the reference. It is compared index by index with the loaded one,
    // so both create() calls must give attributes in the same order.
    const auto defaults = info->create();
    // Loading the file into a cleared instance gives back every default.
    const auto cleared = info->create();
    // Every colour becomes clNone and every style 0, so any value that matches a default after
    // loading can only have come from the file.
    for (int i = 0; i < cleared->AttributeCount(); ++i) {
      cleared->AttributeAt(i)->SetForeground(clNone);
      cleared->AttributeAt(i)->SetBackground(clNone);
      cleared->AttributeAt(i)->SetStyle(0);
    }
    EXPECT_TRUE(cleared->LoadFromFile(path)) << language.id;
    for (int i = 0; i < cleared->AttributeCount(); ++i) {
      const THighlighterAttributes& want = *defaults->AttributeAt(i);
      const THighlighterAttributes& got = *cleared->AttributeAt(i);
      EXPECT_EQ(got.Foreground(), want.Foreground()) << language.id << " " << want.Name();
      EXPECT_EQ(got.Background(), want.Background()) << language.id << " " << want.Name();
      EXPECT_EQ(got.Style(), want.Style()) << language.id << " " << want.Name();
    }
  }
}

}  // namespace
}  // namespace tessaly
