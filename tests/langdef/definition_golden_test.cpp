// Golden token dumps of small programs in real languages, coloured by the installed syntax
// definitions: each styled run as [style:text], so that a change in the engine that moves
// any token shows as a difference. Skipped where the definition is not installed.
// TESSALY_UPDATE_GOLDEN=1 writes the dumps anew after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "langdef/definition_lexer.h"
#include "langdef_test_support.h"

namespace tessaly::langdef {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct GoldenCase {
  const char* language;
  const char* file;
};

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, TokensAreAsRecorded) {
  const GoldenCase& c = GetParam();
  DefinitionCatalog catalog(DefinitionCatalog::DefaultFolders());
  if (catalog.HeaderOf(c.language) == nullptr) {
    GTEST_SKIP() << "no installed definition for " << c.language;
  }
  const std::string folder = std::string(TESSALY_TEST_DATA) + "/langdef/golden/";
  std::string source = ReadAll(folder + c.file);
  if (source.ends_with('\n')) source.pop_back();
  std::vector<std::string> warnings;
  const DefinitionLexer lexer(catalog, c.language,
                              [&](const std::string& warning) { warnings.push_back(warning); });
  const std::string dump = Render(lexer, source) + "\n";
  const std::string expectedPath = folder + c.file + ".tokens";
  const char* update = std::getenv("TESSALY_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream(expectedPath, std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, ReadAll(expectedPath)) << c.file;
  EXPECT_TRUE(warnings.empty()) << c.file;
}

INSTANTIATE_TEST_SUITE_P(RealLanguages, GoldenTest,
                         testing::Values(GoldenCase{"go", "sample.go"},
                                         GoldenCase{"rust", "sample.rs"},
                                         GoldenCase{"sh", "sample.sh"},
                                         GoldenCase{"typescript", "sample.ts"},
                                         GoldenCase{"yaml", "sample.yaml"}),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           return std::string(info.param.language);
                         });

}  // namespace
}  // namespace tessaly::langdef
