// PHP and ASP pages: HTML between the code blocks, the code inside them, and a text of code
// alone scanned as the code lexer alone scans it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/line_list.h"
#include "highlight/basic_lexer.h"
#include "highlight/language_registry.h"
#include "highlight/php_lexer.h"
#include "highlight/token_dump.h"
#include "scan_check.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

// The tokens of the lines as "kind:text" items, one line of them per line, each line
// scanned from the state the one before ended in.
std::string ScanPage(const Lexer& lexer, std::string_view text) {
  std::string out;
  LexState state = lexer.InitialState();
  for (const std::string& line : SplitLines(std::string(text)).lines) {
    test::TokenCollector collector(line.size());
    state = lexer.ScanLine(line, state, Encoding::Utf8, collector);
    for (const Token& token : collector.tokens) {
      const std::string_view kind = lexer.KindName(token.kind);
      if (kind == "tkSpace") continue;
      out += kind;
      out += ':';
      out += line.substr(token.start, token.length);
      out += ' ';
    }
    out += "|\n";
  }
  return out;
}

// A token dump without its line states, which differ between the two lexers.
std::string DumpWithoutStates(const Lexer& lexer, const LineList& lines) {
  std::istringstream dump(DumpTokens(lexer, lines));
  std::string out;
  for (std::string row; std::getline(dump, row);) {
    if (row.find(" range ") == std::string::npos) out += row + "\n";
  }
  return out;
}

struct PageCase {
  const char* name;
  const char* language;
  std::string_view text;
  std::string_view expected;
};

void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.name;
}

class ServerPage : public testing::TestWithParam<PageCase> {};

TEST_P(ServerPage, ScansPageAndCode) {
  const PageCase& c = GetParam();
  EXPECT_EQ(ScanPage(FindLanguage(c.language)->lexer(), c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerPage,
    testing::Values(
        PageCase{"PhpPageTextIsHtml", "php", "<p>Don't <b>stop</b> &amp; go</p>",
                 "tkSymbol:< tkKey:p tkSymbol:> tkText:Don't  tkSymbol:< tkKey:b tkSymbol:> "
                 "tkText:stop tkSymbol:< tkKey:/b tkSymbol:> tkText:  tkAmpersand:&amp; "
                 "tkText: go tkSymbol:< tkKey:/p tkSymbol:> |\n"},
        PageCase{"PhpBlockInsideAnAttributeValue", "php", "<a href=\"<?php echo $url ?>\">x</a>",
                 "tkSymbol:< tkKey:a tkIdentifier:href tkSymbol:= tkValue:\" tkMarker:<?php "
                 "tkKey:echo tkVariable:$url tkMarker:?> tkValue:\" tkSymbol:> tkText:x "
                 "tkSymbol:< tkKey:/a tkSymbol:> |\n"},
        PageCase{"PhpCloserInAStringOrBlockCommentStaysCode", "php", "<p><?= '?>' /* ?> */ ?></p>",
                 "tkSymbol:< tkKey:p tkSymbol:> tkMarker:<?= tkString:' tkString:?>' "
                 "tkComment:/*  tkComment:?> */ tkMarker:?> tkSymbol:< tkKey:/p tkSymbol:> |\n"},
        PageCase{"PhpCloserEndsALineComment", "php", "<i><?php // done ?></i>",
                 "tkSymbol:< tkKey:i tkSymbol:> tkMarker:<?php tkComment:// done  tkMarker:?> "
                 "tkSymbol:< tkKey:/i tkSymbol:> |\n"},
        PageCase{"XmlDeclarationOpensNoPhp", "php", "<?xml version=\"1.0\"?>\n<r/>",
                 "tkSymbol:< tkUndefKey: tkIdentifier:?xml tkIdentifier:version tkSymbol:= "
                 "tkValue:\"1.0\" tkIdentifier:? tkSymbol:> |\n"
                 "tkSymbol:< tkUndefKey:r/ tkSymbol:> |\n"},
        PageCase{
            "PhpBlockOverLinesWithAComment", "php",
            "\n<html>\n<?php\n/* open ?>\n*/ $x = 1 ?>\n<br>",
            "|\ntkSymbol:< tkKey:html tkSymbol:> |\ntkMarker:<?php |\n"
            "tkComment:/* open  tkComment:?> |\ntkComment:*/ tkVariable:$x tkSymbol:= tkNumber:1 "
            "tkMarker:?> |\ntkSymbol:< tkKey:br tkSymbol:> |\n"},
        PageCase{"PhpInsideAScriptResumesTheScript", "php",
                 "<script>var n = <?= $n ?>; // c\n</script>",
                 "tkSymbol:< tkKey:script tkSymbol:> tkKey:var tkIdentifier:n tkSymbol:= "
                 "tkMarker:<?= tkVariable:$n tkMarker:?> tkSymbol:; tkComment:// c |\n"
                 "tkSymbol:< tkKey:/script tkSymbol:> |\n"},
        PageCase{
            "AspPageTextIsHtml", "asp", "<p>Don't <%= UserName %> stop</p>",
            "tkSymbol:< tkKey:p tkSymbol:> tkText:Don't  tkMarker:<% tkSymbol:= "
            "tkIdentifier:UserName tkMarker:%> tkText: stop tkSymbol:< tkKey:/p tkSymbol:> |\n"},
        PageCase{"AspCloserEndsTheBlockEvenInACommentOrString", "asp", "<% x = \"a %> ' b %>",
                 "tkSymbol:< tkUnknown:% tkIdentifier:x tkSymbol:= tkString:\"a  tkMarker:%> "
                 "tkText: ' b %> |\n"},
        PageCase{"AspDirectiveFirstThenHtml", "asp",
                 "<%@ Language=\"VBScript\" %>\n<h1>Rem it's</h1>",
                 "tkSymbol:< tkUnknown:% tkUnknown:@ tkIdentifier:Language tkSymbol:= "
                 "tkString:\"VBScript\" tkMarker:%> |\n"
                 "tkSymbol:< tkKey:h1 tkSymbol:> tkText:Rem it's tkSymbol:< tkKey:/h1 "
                 "tkSymbol:> |\n"}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Code without an opening mark (a snippet, the HTML-to-script page's output) and a file of
// code that starts with its mark scan token for token as the code lexer scans them.
TEST(ServerPage, CodeAloneScansAsTheCodeLexer) {
  const struct {
    const char* language;
    const Lexer& code;
    std::string_view text;
  } cases[] = {
      {"php", PhpLexer(), "<?php\n$a = '<p>';\n/* <b>\n */ echo \"x\" ?? 1;\n"},
      {"php", PhpLexer(), "\n  print \"<html>\\n\";\nprint \"</html>\\n\";"},
      {"asp", AspLexer(), "<%\nResponse.Write \"<p>Don't</p>\" & vbCrLf\n"},
      {"asp", AspLexer(), "' comment\nDim total\ntotal = 42 + 1"},
  };
  for (const auto& c : cases) {
    const LineList lines = SplitLines(std::string(c.text));
    EXPECT_EQ(DumpWithoutStates(FindLanguage(c.language)->lexer(), lines),
              DumpWithoutStates(c.code, lines))
        << c.text;
  }
}

// The page's styles are the code language's: page text and unknown tags plain like
// identifiers, attribute values like strings, tag names like reserved words.
TEST(ServerPage, PageTakesTheCodeLanguagesLooks) {
  const Lexer& php = FindLanguage("php")->lexer();
  const std::string line = "<p class=\"a\">t</p>";
  test::TokenCollector collector(line.size());
  php.ScanLine(line, 0, Encoding::Utf8, collector);
  std::string looks;
  for (const Token& token : collector.tokens) {
    looks += std::string(php.Styles()[static_cast<std::size_t>(token.style)].name) + ",";
  }
  EXPECT_EQ(looks,
            "Symbol,Reserved word,Space,Identifier,Symbol,String,Symbol,Identifier,Symbol,"
            "Reserved word,Symbol,");
}

}  // namespace
}  // namespace tessaly
