// Every highlighter golden input is scanned three ways (whole, line by line with the range
// carried, and with CR LF line ends) and each must give its .tokens dump exactly.
//
// Layout: tests/data/highlight/<language id>/<case>.<ext> with <case>.tokens beside it.
#include <gtest/gtest.h>

#include <filesystem>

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

// Scans each line on its own, restoring the range reached at the end of the line before.
std::string DumpLineByLine(TCustomHighlighter& highlighter, const LineList& lines) {
  std::string out;
  highlighter.ResetRange();
  std::uint32_t range = highlighter.GetRange();
  int lineNumber = 0;
  for (const std::string& line : lines.lines) {
    highlighter.SetRange(range);
    AppendLineTokens(highlighter, line, ++lineNumber, out);
    range = highlighter.GetRange();
  }
  return out;
}

// Each token as "text" [attribute], then the range at the line's end; from the token
// interface or from NextTokens in small batches, which must agree.
std::string DumpTextAndAttributes(TCustomHighlighter& highlighter, const LineList& lines,
                                  bool inBatches) {
  std::string out;
  const auto append = [&out](std::string_view text, const THighlighterAttributes* attribute) {
    out += '"';
    out += text;
    out += "\" [";
    out += attribute != nullptr ? attribute->Name() : "-";
    out += "]\n";
  };
  highlighter.ResetRange();
  int lineNumber = 0;
  std::vector<LineToken> tokens;
  for (const std::string& line : lines.lines) {
    if (inBatches) {
      highlighter.SetLine(line, ++lineNumber);
      bool atLineEnd = false;
      while (!atLineEnd) {
        tokens.clear();
        atLineEnd = highlighter.NextTokens(tokens, 3);
        for (const LineToken& token : tokens) append(token.text, token.attribute);
      }
    } else {
      for (highlighter.SetLine(line, ++lineNumber); !highlighter.AtLineEnd(); highlighter.Next()) {
        append(highlighter.TokenText(), highlighter.TokenAttribute());
      }
    }
    out += "range " + std::to_string(highlighter.GetRange()) + "\n";
  }
  return out;
}

class HighlighterGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(HighlighterGolden, ScansAgreeWithDump) {
  const GoldenCase& c = GetParam();
  const LanguageInfo* language = FindLanguage(c.language);
  ASSERT_NE(language, nullptr) << "no highlighter registered for '" << c.language << "'";
  auto highlighter = language->create();
  const std::string text = test::ReadFile(c.input);
  const LineList lines = SplitLines(text);

  const std::string whole = DumpTokens(*highlighter, lines);
  test::ExpectMatchesGolden(GoldenPath(c.input), whole);

  EXPECT_EQ(DumpLineByLine(*highlighter, lines), whole) << c.input << ": line by line";

  std::string crlf;
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(*highlighter, SplitLines(crlf)), whole) << c.input << ": CR LF";

  EXPECT_EQ(DumpTextAndAttributes(*highlighter, lines, true),
            DumpTextAndAttributes(*highlighter, lines, false))
      << c.input << ": tokens in batches";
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
