// Colour scheme files as people write them: colours as numbers (blue-green-red, as the format
// has always had them) or as #RRGGBB, and a clear error for anything else.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

constexpr const char* kPascal = "begin end.\n";

// The default Pascal scheme with the reserved words' foreground written as `foreground`.
std::string PascalScheme(const std::string& foreground) {
  std::string scheme = RunCli({"scheme", "-l", "pascal"}).out;
  const std::string key = "[Reserved word]\nBackground=536870911\nForeground=";
  const std::size_t at = scheme.find(key);
  EXPECT_NE(at, std::string::npos) << scheme;
  const std::size_t value = at + key.size();
  return scheme.replace(value, scheme.find('\n', value) - value, foreground);
}

TEST(SchemeColours, NumbersOrHtmlColoursAndAnErrorForAnythingElse) {
  struct Case {
    std::string foreground;
    int exitCode;
    std::string expected;  // in the page, or in the error line
  };
  const Case cases[] = {
      {"255", 0, "<font color=\"#FF0000\"><b>begin"},
      {"#FF0000", 0, "<font color=\"#FF0000\"><b>begin"},
      {"#00ff80", 0, "<font color=\"#00FF80\"><b>begin"},
      {"$0000FF", 0, "<font color=\"#FF0000\"><b>begin"},
      {"red", 1, "line 23: Foreground of [Reserved word] is 'red', not a number or #RRGGBB"},
      {"#F00", 1, "line 23: Foreground of [Reserved word] is '#F00', not a number or #RRGGBB"},
      {"#GG0000", 1, "is '#GG0000', not a number or #RRGGBB"},
      {"", 1, "is '', not a number or #RRGGBB"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string scheme = dir.File("my.csPAS");
    WriteFile(scheme, PascalScheme(c.foreground));
    const auto result = RunCli({"code", "-l", "pascal", "--scheme", scheme}, kPascal);
    SCOPED_TRACE(c.foreground);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(result.err, "");
      EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
    } else {
      EXPECT_EQ(result.err.rfind("tessaly: cannot read '" + scheme + "': ", 0), 0u) << result.err;
      EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
}

}  // namespace
}  // namespace tessaly
