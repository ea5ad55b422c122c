// HTML export goldens of real-looking code: every input of tests/data/highlight/<language id>/
// that has <case>.expected.html beside it is exported as the Code Exporter exports it (its
// language's default look, Optimal conversion, a fragment) and must give that file exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/line_list.h"
#include "export/code_export.h"
#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {
namespace fs = std::filesystem;

struct ExportCase {
  std::string language;
  std::string input;
  std::string golden;
};

std::vector<ExportCase> AllCases() {
  std::vector<ExportCase> cases;
  const fs::path root = test::DataPath("highlight");
  if (!fs::is_directory(root)) return cases;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      const std::string name = file.path().filename().string();
      const std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || name.front() == '.' || ext == ".tokens" ||
          name.find(".expected.") != std::string::npos) {
        continue;
      }
      const fs::path golden = folder.path() / (file.path().stem().string() + ".expected.html");
      if (!fs::exists(golden)) continue;
      cases.push_back({folder.path().filename().string(), file.path().string(), golden.string()});
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const ExportCase& a, const ExportCase& b) { return a.input < b.input; });
  return cases;
}

class HighlightExportGolden : public testing::TestWithParam<ExportCase> {};

TEST_P(HighlightExportGolden, HtmlAgreesWithGolden) {
  const ExportCase& c = GetParam();
  const LanguageInfo* language = FindLanguage(c.language);
  ASSERT_NE(language, nullptr) << c.language;
  const std::unique_ptr<Highlighter> highlighter = NewHighlighter(*language);
  CodeExporter exporter;
  exporter.SetHighlighter(highlighter.get());
  const std::string html =
      exporter.ExportCode(SplitLines(test::ReadFile(c.input)), CodeFormat::kHtml, {}, {});
  test::ExpectMatchesGolden(c.golden, html);
}

INSTANTIATE_TEST_SUITE_P(All, HighlightExportGolden, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<ExportCase>& info) {
                           std::string name = info.param.language + "_" +
                                              fs::path(info.param.input).stem().string();
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HighlightExportGolden);

}  // namespace
}  // namespace tessaly
