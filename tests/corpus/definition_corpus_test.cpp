// The installed syntax definitions over real text: every one loads and scans its own file (XML
// with quotes, brackets and entities of every kind), and the languages that
// tools/corpus/definition-languages.sh fetches scan their real code.
#include <gtest/gtest.h>

#include "corpus/corpus_scan.h"
#include "langdef/definition_lexer.h"

namespace tessaly {
namespace {

using langdef::DefinitionCatalog;
using langdef::DefinitionLexer;

TEST(DefinitionCorpus, EveryInstalledDefinitionLoadsAndScansItsOwnFile) {
  DefinitionCatalog catalog(DefinitionCatalog::DefaultFolders());
  if (catalog.Headers().empty()) {
    TESSALY_CORPUS_MISSING("no syntax definitions: install libgtksourceview-5-common");
  }
  EXPECT_EQ(catalog.Problems(), std::vector<std::string>{});
  for (const langdef::LanguageDefinition& header : catalog.Headers()) {
    if (header.hidden) continue;  // parts of other definitions, with no main context of their own
    std::vector<std::string> warnings;
    const DefinitionLexer lexer(catalog, header.id,
                                [&](const std::string& warning) { warnings.push_back(warning); });
    EXPECT_EQ(
        test::CheckScan(lexer, test::ReadCorpusFile(header.fileName), test::Unstyled::kAllowed), "")
        << header.id;
    EXPECT_EQ(warnings, std::vector<std::string>{}) << header.id;
  }
}

TEST(DefinitionCorpus, RealCodeScansSoundlyWithoutGivingUp) {
  DefinitionCatalog catalog(DefinitionCatalog::DefaultFolders());
  for (const std::string language : {"go", "rust", "typescript", "sh"}) {
    const std::vector<std::string> files =
        test::CorpusFiles(test::CorpusFolder("definition-languages/" + language));
    if (files.empty()) {
      TESSALY_CORPUS_MISSING("no corpus: run tools/corpus/definition-languages.sh");
    }
    std::vector<std::string> warnings;
    const DefinitionLexer lexer(catalog, language,
                                [&](const std::string& warning) { warnings.push_back(warning); });
    for (const std::string& file : files) {
      EXPECT_EQ(test::CheckScan(lexer, test::ReadCorpusFile(file), test::Unstyled::kAllowed), "")
          << file;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{}) << language;
  }
}

}  // namespace
}  // namespace tessaly
