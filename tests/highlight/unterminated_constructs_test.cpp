// A construct that is opened and never closed (a string, a comment, a heredoc, a tag) runs to
// the end of a 10 MB document; scanning it must stay linear, whether it spans many lines or
// one. What this catches is a scan that looks ahead or back over the whole construct at every
// line or token.
#include <gtest/gtest.h>

#include <ctime>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

constexpr std::size_t kSize = 10 << 20;

// How many times as long as plain code of the same size a construct may take. The quadratic
// scans this guards against take thousands of times as long at this size.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowest = 64;
#else
constexpr double kSlowest = 8;
#endif

struct CountingSink final : TokenSink {
  std::size_t tokens = 0;
  void Take(std::span<const Token> batch) override { tokens += batch.size(); }
};

// The opener, then lines of the filler up to the size, scanned as a document.
double SecondsToScan(const Lexer& lexer, const std::string& opener, const std::string& filler,
                     bool oneLine) {
  std::vector<std::string> lines{opener};
  std::size_t size = opener.size();
  while (size < kSize) {
    if (oneLine) {
      lines.back() += filler;
    } else {
      lines.push_back(filler);
    }
    size += filler.size();
  }
  CountingSink sink;
  // Processor time, so that other work on the machine does not count.
  const std::clock_t start = std::clock();
  LexState state = lexer.InitialState();
  for (const std::string& line : lines) state = lexer.ScanLine(line, state, Encoding::Utf8, sink);
  EXPECT_GT(sink.tokens, 0u);
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Construct {
  const char* language;
  const char* name;
  std::string opener;
  std::string filler;  // a line of the construct's inside
};

TEST(HugeUnterminatedConstruct, ScansInLinearTime) {
  const Construct constructs[] = {
      {"python", "triple-quoted string", "s = '''", "text with 'quotes' and \\' escapes"},
      {"python", "string continued by backslashes", "s = 'a", "text \" 'more\\"},
      {"javascript", "block comment", "/* a", "text /* with // stars * and slashes /"},
      {"javascript", "template literal", "s = `a", "text ${x} with \\` escapes"},
      {"javascript", "string continued by backslashes", "s = 'a", "text \" 'more\\"},
      {"javascript", "regular expressions without an end", "x = (/[a", "(/[a"},
      {"cpp", "block comment", "/* a", "text /* with // stars * and slashes /"},
      {"cpp", "raw string", "s = R\"x(", "text )\" with )y\" parentheses )x\'"},
      {"cpp", "string continued by backslashes", "s = \"a", "text ' \"more\\"},
      {"cpp", "directive continued by backslashes", "#define A \\", "text /* a */ more \\"},
      {"pascal", "brace comment", "{ a", "text (* with *) stars { again"},
      {"pascal", "parenthesis comment", "(* a", "text { with } braces *"},
      {"java", "block comment", "/* a", "text /* with // stars * and slashes /"},
      {"java", "text block", "s = \"\"\"", "text \"with\" \"\" quotes and \\\"\"\" escapes"},
      {"php", "block comment", "/* open", "it's \"text\" $x = <<<EOT 1; // more"},
      {"php", "single-quoted string", "$s = 'open", "it\\'s \"text\" $x /* 1; // more"},
      {"php", "double-quoted string", "$s = \"open", "it's \\\"text\\\" $x /* 1; // more"},
      {"php", "heredoc", "$s = <<<EOT", "  EOTX it's \"text\" $x /* 1; // more"},
      {"php", "string of escapes", "$s = 'open", "it\\'s $x \\\\ "},
      {"php", "code block of a page", "<p><?php", "echo '?>' /* ?> */ $x; ?"},
      {"php", "string of closing marks in a page", "<p><?php $s = '", "text ?> more ?> "},
      {"php", "attribute value around code blocks", "<a href=\"", "<?= $x ?> more "},
      {"sql", "block comment", "/* open", "SELECT 'it''s', $$ x $$ FROM t; -- more"},
      {"sql", "string", "SELECT 'open", "it\\'s \"text\" $x$ /* 1; -- more"},
      {"sql", "string of escapes and tags", "SELECT 'open", "\\' $a$ "},
      {"sql", "dollar-quoted body", "AS $body$", "SELECT $1, $x$ 'it''s' /* c */ FROM t; -- more"},
      {"sql", "dollar-quoted body of tags", "AS $$ ", "$a$ $b b$ 'c "},
      {"sql", "escape string", "SELECT E'open", "it\\'s \"text\" /* 1; -- more"},
      {"basic", "string", "s = \"open", "it's \"\" text & more"},
      {"basic", "date literal", "d = ", "#1 2 3 "},
      {"basic", "comment", "' comment", " Rem #1# &H1F "},
      {"asp", "code block of a page", "<p><%", "x = \"text\" ' more % > "},
      {"perl", "POD", "=pod", "it's \"text\" $x = <<EOT 1; # more"},
      {"perl", "heredoc", "print <<\"EOT\";", "  EOTX it's \"text\" qw( $x /* 1; # more"},
      {"perl", "string", "my $s = \"open", "it's \\\"text $x = qw( 1; # more"},
      {"perl", "word list", "my @w = qw(open", "it's (\"text\") $x = 1; # more"},
      {"perl", "substitution", "$x =~ s{open", "it's {\"text\"} $x = 1; # more"},
      {"perl", "nested braces", "my $s = qq{", "{it's} \\} $x "},
      {"perl", "divisions", "$x = $y ", "/ 2 /x "},
      {"perl", "format", "format STDOUT =", "@<<< @>>> $x, $y . "},
      {"perl", "readline operators and patterns", "$x = (<$fh>, ", "?a <b ?< "},
      {"html", "comment", "<!--", "text <b> -- > & "},
      {"html", "script block", "<%", "x = \"%\" > y "},
      {"html", "attribute value", "<a href=\"", "value & more > "},
      {"html", "script element", "<script>", "var s = '<\\/b>'; /* x */ a < b; "},
      {"html", "style element", "<style>", "p { color: red; } /* x */ "},
      {"css", "comment", "/*", "p { color: red; } * / "},
      {"css", "string", "p { content: \"", "text \\\" more "},
      {"css", "address", "a { background: url(", "path/to/image "},
      {"xml", "comment", "<!--", "text <b> - -> "},
      {"xml", "character data", "<![CDATA[", "text ] ]> <b> "},
      {"xml", "processing instruction", "<?pi ", "data ? > "},
      {"xml", "internal subset", "<!DOCTYPE x [", "<!ENTITY e 'v'> "},
      {"xml", "attribute value", "<a b=\"", "value &amp; > "},
  };
  for (const Construct& c : constructs) {
    const Lexer& lexer = FindLanguage(c.language)->lexer();
    // Code of many short tokens in every language: no comment or string that would make the
    // measure of plain code one long token.
    const std::string code = "x = call(y, z) + 1; ";
    for (const bool oneLine : {false, true}) {
      const double plain = SecondsToScan(lexer, "", code, oneLine);
      const double construct = SecondsToScan(lexer, c.opener, c.filler, oneLine);
      EXPECT_LT(construct, kSlowest * plain + 1)
          << c.language << ", " << c.name << (oneLine ? " on one line" : " over many lines")
          << ": plain code took " << plain << " s";
    }
  }
}

}  // namespace
}  // namespace tessaly
