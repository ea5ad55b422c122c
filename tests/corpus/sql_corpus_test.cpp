// The SQL highlighter over real scripts (tools/corpus/sql.sh assembles them), in every dialect:
// the program uses only Sybase, but each dialect scans differently and must be as sound.
#include <gtest/gtest.h>

#include "corpus/corpus_scan.h"
#include "corpus/html_round_trip.h"
#include "highlight/sql_highlighter.h"

namespace tessaly {
namespace {

TEST(SqlCorpus, EveryLineScansSoundlyAndExportsBackInEveryDialect) {
  const std::vector<std::string> files = test::CorpusFiles(test::CorpusFolder("sql"));
  if (files.empty()) TESSALY_CORPUS_MISSING("no corpus: run tools/corpus/sql.sh");
  TSQLHighlighter highlighter;
  for (int dialect = sqlStandard; dialect <= sqlMSSQL2K; ++dialect) {
    highlighter.SetSQLDialect(static_cast<TSQLDialect>(dialect));
    for (const std::string& file : files) {
      const LineList lines = test::ReadCorpusFile(file);
      EXPECT_EQ(test::CheckScan(highlighter, lines), "") << file << ", dialect " << dialect;
      EXPECT_EQ(test::CheckHtmlRoundTrip(highlighter, lines), "")
          << file << ", dialect " << dialect;
    }
  }
}

}  // namespace
}  // namespace tessaly
