// The real-looking sample of each language exported as `tessaly code` writes it: the golden
// <case>.export.html beside the sample's token dump shows every construct in its look.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {
namespace fs = std::filesystem;

// The language is the name of the data folder, and the input is the path of the sample file.
struct Sample {
  std::string language;
  std::string input;
};

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  const fs::path root = test::DataPath("highlight");
  if (!fs::is_directory(root)) return samples;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      const fs::path path = file.path();
      if (path.stem() == "sample" && path.extension() != ".tokens" &&
          fs::exists(fs::path(path).replace_extension(".export.html"))) {
        samples.push_back({folder.path().filename().string(), path.string()});
      }
    }
  }
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.input < b.input; });
  return samples;
}

class ExportGolden : public testing::TestWithParam<Sample> {};

TEST_P(ExportGolden, CodeCommandWritesTheGolden) {
  const Sample& sample = GetParam();
  // Runs the command line as "code -l <language> <input>" and compares its standard output with
  // the golden.
  const test::CommandResult result = test::RunCli({"code", "-l", sample.language, sample.input});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  test::ExpectMatchesGolden(fs::path(sample.input).replace_extension(".export.html").string(),
                            result.out);
}

INSTANTIATE_TEST_SUITE_P(Samples, ExportGolden, testing::ValuesIn(Samples()),
                         [](const testing::TestParamInfo<Sample>& info) {
                           return info.param.language;
                         });
// Keeps gtest from failing when no sample with a golden exists.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ExportGolden);

}  // namespace
}  // namespace tessaly
