// A construct that is never closed runs to the end of a 10 MB input, on one line or on many;
// its scan stays linear in the input. The bound is generous: what it catches is a scan that
// looks ahead or back over the whole construct at every line or token.
#include <gtest/gtest.h>

#include <ctime>

#include "core/line_list.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

struct Construct {
  const char* language;
  const char* opener;
  const char* body;  // repeated up to 10 MB after the opener
};

const Construct kConstructs[] = {
    {"html", "<!--", "text <b> -- > & "},
    {"html", "<%", "x = \"%\" > y "},
    {"html", "<a href=\"", "value & more > "},
    {"html", "<script>", "var s = '<\\/b>'; /* x */ a < b; "},
    {"html", "<style>", "p { color: red; } /* x */ "},
    {"css", "/*", "p { color: red; } * / "},
    {"css", "p { content: \"", "text \\\" more "},
    {"css", "a { background: url(", "path/to/image "},
    {"xml", "<!--", "text <b> - -> "},
    {"xml", "<![CDATA[", "text ] ]> <b> "},
    {"xml", "<?pi ", "data ? > "},
    {"xml", "<!DOCTYPE x [", "<!ENTITY e 'v'> "},
    {"xml", "<a b=\"", "value &amp; > "},
};

std::string Repeated(const Construct& c, std::size_t size) {
  std::string text = c.opener;
  while (text.size() < size) text += c.body;
  return text;
}

class CountingSink final : public TokenSink {
 public:
  void Take(std::span<const Token> tokens) override { count += tokens.size(); }
  std::size_t count = 0;
};

// Processor time, so that other work on the machine does not count.
double SecondsToScan(const Lexer& lexer, const LineList& lines) {
  const std::clock_t start = std::clock();
  CountingSink sink;
  LexState state = lexer.InitialState();
  for (const std::string& line : lines.lines) {
    state = lexer.ScanLine(line, state, Encoding::Utf8, sink);
  }
  EXPECT_GT(sink.count, 0u);
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

TEST(HugeUnterminated, TenMegabyteConstructsScanInLinearTime) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr double kBound = 60;
#else
  constexpr double kBound = 10;
#endif
  constexpr std::size_t kSize = 10'000'000;
  for (const Construct& c : kConstructs) {
    SCOPED_TRACE(std::string(c.language) + " " + c.opener);
    const Lexer& lexer = FindLanguage(c.language)->lexer();
    const std::string text = Repeated(c, kSize);
    LineList oneLine;
    oneLine.lines.push_back(text);
    EXPECT_LT(SecondsToScan(lexer, oneLine), kBound);
    // The same text in lines of about 80 bytes, each cut where the body repeats.
    std::string lines;
    for (std::size_t p = 0; p < text.size(); p += 80) lines += text.substr(p, 80) + "\n";
    EXPECT_LT(SecondsToScan(lexer, SplitLines(lines)), kBound);
  }
}

}  // namespace
}  // namespace tessaly
