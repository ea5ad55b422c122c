// The Visual Basic highlighter, as the Basic and the ASP item, over real Basic macros and
// VBScript pages (tools/corpus/basic.sh assembles them).
#include <gtest/gtest.h>

#include "corpus/corpus_scan.h"
#include "corpus/html_round_trip.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

TEST(BasicCorpus, EveryLineScansSoundlyAndExportsWhole) {
  const std::vector<std::string> files = test::CorpusFiles(test::CorpusFolder("basic"));
  if (files.empty()) TESSALY_CORPUS_MISSING("no corpus: run tools/corpus/basic.sh");
  for (const char* item : {"basic", "asp"}) {
    const auto highlighter = NewHighlighter(*FindLanguage(item));
    for (const std::string& file : files) {
      const LineList lines = test::ReadCorpusFile(file);
      EXPECT_EQ(test::CheckScan(highlighter->lexer(), lines), "") << item << ": " << file;
      EXPECT_EQ(test::CheckHtmlRoundTrip(*highlighter, lines), "") << item << ": " << file;
    }
  }
}

}  // namespace
}  // namespace tessaly
