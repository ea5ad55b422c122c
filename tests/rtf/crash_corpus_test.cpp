// Every input under tests/data/rtf/crash converts, without a crash or hang, into a closed page.
#include <gtest/gtest.h>

#include <sstream>

#include "rtf/convert.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

TEST(RtfCrashCorpus, EveryInputGivesAClosedPage) {
  const auto files = test::ListFiles(test::DataPath("rtf/crash"), ".rtf");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    // The options as the fuzzer's first byte chooses them, every combination.
    for (unsigned bits = 0; bits < 16; ++bits) {
      std::istringstream in(test::ReadFile(file));
      std::ostringstream out;
      RtfOptions options;
      options.optimize = (bits & 1) != 0;
      options.onlyDefiniteOpt = (bits & 2) != 0;
      options.noFonts = (bits & 4) != 0;
      options.encoding = (bits & 8) != 0 ? Encoding::Cp1252 : Encoding::Utf8;
      ConvertToHtml(in, out, file, options);
      EXPECT_TRUE(out.str().starts_with("<HTML>\r\n")) << file << " options " << bits;
      EXPECT_TRUE(out.str().ends_with("</BODY>\r\n</HTML>\r\n")) << file << " options " << bits;
    }
  }
}

}  // namespace
}  // namespace tessaly::rtf
