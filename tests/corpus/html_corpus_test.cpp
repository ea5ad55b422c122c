// The HTML highlighter over real pages from Debian's documentation (tools/corpus/html.sh
// assembles them).
#include <gtest/gtest.h>

#include "corpus/corpus_scan.h"
#include "corpus/html_round_trip.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// Runs only when tools/corpus/html.sh has filled the html corpus folder.
TEST(HtmlCorpus, EveryLineScansSoundlyAndExportsBack) {
  const std::vector<std::string> files = test::CorpusFiles(test::CorpusFolder("html"));
  // A missing corpus skips the test locally and fails it under CI=true.
  if (files.empty()) TESSALY_CORPUS_MISSING("no corpus: run tools/corpus/html.sh");
  const auto highlighter = NewHighlighter(*FindLanguage("html"));
  for (const std::string& file : files) {
    const LineList lines = test::ReadCorpusFile(file);
    EXPECT_EQ(test::CheckScan(highlighter->lexer(), lines), "") << file;
    // CheckScan checks token coverage line by line; CheckHtmlRoundTrip checks that the exported
    // page shows the same text.
    EXPECT_EQ(test::CheckHtmlRoundTrip(*highlighter, lines), "") << file;
  }
}

}  // namespace
}  // namespace tessaly
