// Every highlighter golden input is scanned three ways (whole, line by line with the state
// carried, partly on other threads, and with CR LF line ends) and each must give its
// .tokens dump exactly.
//
// Layout: tests/data/highlight/<language id>/<case>.<ext> with <case>.tokens beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/line_list.h"
#include "highlight/language_registry.h"
#include "highlight/token_dump.h"
#include "support/test_support.h"

namespace tessaly {
namespace {
namespace fs = std::filesystem;

struct GoldenCase {
  std::string language;
  std::string input;
};

std::vector<GoldenCase> AllCases() {
  std::vector<GoldenCase> cases;
  const fs::path root = test::DataPath("highlight");
  if (!fs::is_directory(root)) return cases;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      const std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || ext == ".tokens" || ext == ".new" ||
          file.path().filename().string().front() == '.' || ext == ".html" || ext == ".rtf") {
        continue;
      }
      cases.push_back({folder.path().filename().string(), file.path().string()});
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.input < b.input; });
  return cases;
}

std::string GoldenPath(const std::string& input) {
  return fs::path(input).replace_extension(".tokens").string();
}

// Scans each line on its own, from the state the line before ended in, on a fresh thread
// each time a third of the way through, so that nothing but the state carries over.
std::string DumpLineByLine(const Lexer& lexer, const LineList& lines) {
  std::string out;
  LexState state = lexer.InitialState();
  int lineNumber = 0;
  for (const std::string& line : lines.lines) {
    ++lineNumber;
    if (lineNumber % 3 == 0) {
      std::thread([&] {
        state = AppendLineTokens(lexer, line, lineNumber, state, Encoding::Utf8, out);
      }).join();
    } else {
      state = AppendLineTokens(lexer, line, lineNumber, state, Encoding::Utf8, out);
    }
  }
  return out;
}

class HighlighterGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(HighlighterGolden, ScansAgreeWithDump) {
  const GoldenCase& c = GetParam();
  const LanguageInfo* language = FindLanguage(c.language);
  ASSERT_NE(language, nullptr) << "no highlighter registered for '" << c.language << "'";
  const Lexer& lexer = language->lexer();
  const std::string text = test::ReadFile(c.input);
  const LineList lines = SplitLines(text);

  const std::string whole = DumpTokens(lexer, lines);
  test::ExpectMatchesGolden(GoldenPath(c.input), whole);

  EXPECT_EQ(DumpLineByLine(lexer, lines), whole) << c.input << ": line by line";

  std::string crlf;
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(lexer, SplitLines(crlf)), whole) << c.input << ": CR LF";
}

INSTANTIATE_TEST_SUITE_P(All, HighlighterGolden, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.language + "_" +
                                              fs::path(info.param.input).stem().string();
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HighlighterGolden);

}  // namespace
}  // namespace tessaly
