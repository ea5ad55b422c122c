// The SQL highlighter over real scripts (tools/corpus/sql.sh assembles them), in every dialect:
// the program uses only Sybase, but each dialect scans differently and must be as sound.
#include <gtest/gtest.h>

#include "corpus/corpus_scan.h"
#include "corpus/html_round_trip.h"
#include "highlight/sql_lexer.h"

namespace tessaly {
namespace {

// A highlighter of the SQL lexer in each dialect.
std::vector<std::unique_ptr<Highlighter>> EveryDialect() {
  static const SqlLexer lexers[] = {
      SqlLexer(SqlDialect::kStandard), SqlLexer(SqlDialect::kInterbase6),
      SqlLexer(SqlDialect::kMsSql7),   SqlLexer(SqlDialect::kMySql),
      SqlLexer(SqlDialect::kOracle),   SqlLexer(SqlDialect::kSybase),
      SqlLexer(SqlDialect::kIngres),   SqlLexer(SqlDialect::kMsSql2000),
  };
  std::vector<std::unique_ptr<Highlighter>> highlighters;
  for (const Lexer& lexer : lexers) {
    highlighters.push_back(std::make_unique<Highlighter>(lexer, StyleTable(lexer.Styles())));
  }
  return highlighters;
}

TEST(SqlCorpus, EveryLineScansSoundlyAndExportsBackInEveryDialect) {
  const std::vector<std::string> files = test::CorpusFiles(test::CorpusFolder("sql"));
  if (files.empty()) TESSALY_CORPUS_MISSING("no corpus: run tools/corpus/sql.sh");
  const auto highlighters = EveryDialect();
  for (std::size_t dialect = 0; dialect < highlighters.size(); ++dialect) {
    const Highlighter& highlighter = *highlighters[dialect];
    for (const std::string& file : files) {
      const LineList lines = test::ReadCorpusFile(file);
      EXPECT_EQ(test::CheckScan(highlighter.lexer(), lines), "") << file << ", dialect " << dialect;
      EXPECT_EQ(test::CheckHtmlRoundTrip(highlighter, lines), "")
          << file << ", dialect " << dialect;
    }
  }
}

}  // namespace
}  // namespace tessaly
