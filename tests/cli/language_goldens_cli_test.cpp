// Each language through the command line: `tokens` gives its golden dump, whether the
// language is named or guessed from the file name, and the scheme file `scheme` writes holds
// the Code Exporter's defaults.
#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;

struct LanguageCase {
  const char* id;
  const char* input;    // a golden input under tests/data, its .tokens beside it
  const char* section;  // one section of the default scheme file, or null
};

constexpr LanguageCase kLanguages[] = {
    {"css", "highlight/css/rules.css",
     "[String]\nBackground=536870911\nForeground=16711680\nStyle=1\n"},
    {"xml", "highlight/xml/document.xml",
     "[Comment]\nBackground=12632256\nForeground=8421504\nStyle=3\n"},
    {"javascript", "highlight/javascript/script.js",
     "[String]\nBackground=536870911\nForeground=8388736\nStyle=0\n"},
    {"java", "highlight/java/all_kinds.java", nullptr},
    {"python", "highlight/python/all_kinds.py", nullptr},
    {"pascal", "highlight/pascal/all_kinds.pas", nullptr},
};

TEST(TokensCommand, GivesTheGoldenDumpOfEachLanguage) {
  for (const LanguageCase& c : kLanguages) {
    const std::string input = test::DataPath(c.input);
    const std::string expected = test::ReadFile(input.substr(0, input.rfind('.')) + ".tokens");
    for (const auto& args : {std::vector<std::string>{"tokens", "--lang", c.id, input},
                             std::vector<std::string>{"tokens", input}}) {
      const auto result = RunCli(args);
      EXPECT_EQ(result.exitCode, 0) << c.id << ": " << result.err;
      EXPECT_EQ(result.out, expected) << c.id;
    }
  }
}

// The code of each language that has an HTML golden beside its input
// (tests/data/highlight/<language>/<case>.html) exports to that page fragment exactly.
TEST(CodeCommand, GivesTheHtmlGoldenOfEachLanguage) {
  int checked = 0;
  for (const LanguageInfo& language : Languages()) {
    const std::string folder = test::DataPath("highlight/" + std::string(language.id));
    for (const std::string& html : test::ListFiles(folder, ".html")) {
      const std::string stem = html.substr(0, html.size() - 5);
      for (const std::string& input : test::ListFiles(folder, "")) {
        if (input.rfind(stem + ".", 0) != 0 || input == html || input.ends_with(".tokens")) {
          continue;
        }
        const auto result = RunCli({"code", "--lang", std::string(language.id), input});
        EXPECT_EQ(result.exitCode, 0) << input << ": " << result.err;
        EXPECT_EQ(result.out, test::ReadFile(html)) << input;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// Loading the written scheme into an instance whose colours were all cleared gives back
// every default, so a scheme loaded again changes nothing.
TEST(SchemeCommand, FileOfEachLanguageLoadsBackItsDefaults) {
  for (const LanguageCase& c : kLanguages) {
    test::TempDir dir;
    const std::string path = dir.File("defaults.scheme");
    const auto written = RunCli({"scheme", "--lang", c.id, "-o", path});
    ASSERT_EQ(written.exitCode, 0) << c.id << ": " << written.err;
    if (c.section) {
      EXPECT_NE(test::ReadFile(path).find(c.section), std::string::npos) << c.id;
    }

    const LanguageInfo* info = FindLanguage(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    const StyleTable defaults = info->defaultStyles();
    StyleTable cleared = defaults;
    for (int i = 0; i < cleared.Count(); ++i) cleared[i] = Style{cleared[i].name};
    ASSERT_TRUE(cleared.LoadFromFile(path)) << c.id;
    EXPECT_EQ(cleared, defaults) << c.id;
  }
}

}  // namespace
}  // namespace tessaly
