// Every input under tests/data/rtf/crash converts, without a crash or hang, into a closed page.
#include <gtest/gtest.h>

#include <sstream>

#include "rtf/r2hconv.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

TEST(RtfCrashCorpus, EveryInputGivesAClosedPage) {
  const auto files = test::ListFiles(test::DataPath("rtf/crash"), ".rtf");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    for (const bool optimize : {false, true}) {
      std::istringstream in(test::ReadFile(file));
      std::ostringstream out;
      RtfOptions options;
      options.optimize = optimize;
      ConvertRtfToHtml(in, out, file, options);
      EXPECT_TRUE(out.str().starts_with("<HTML>\r\n")) << file;
      EXPECT_TRUE(out.str().ends_with("</BODY>\r\n</HTML>\r\n")) << file;
    }
  }
}

}  // namespace
}  // namespace tessaly::rtf
