/*
 * Tests TMultiHighlighter, which splits each line among delegate highlighters using the start and
 * end expressions of its schemes, and gives text outside any scheme to a default highlighter.
 * Window builds the three configured instances over shared HTML, VB, JavaScript and CSS delegates.
 * A sample page is scanned whole, line by line on fresh windows with only the range carried
 * between lines, and with CR LF ends, and must give one dump every way. CheckCoverage, Tokens and
 * Texts walk a line token by token. Other tests pin scheme choice, marker looks, the range layout,
 * overlapping and empty marks, case-blind and UTF-8 matching, bad expressions, copying and random
 * lines.
 */
#include "highlight/multi_highlighter.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "core/line_list.h"
#include "highlight/css_highlighter.h"
#include "highlight/html_highlighter.h"
#include "highlight/jscript_highlighter.h"
#include "highlight/legacy_token_dump.h"
#include "highlight/vb_highlighter.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

// The main window's delegate highlighters and its three configured multi-language instances.
struct Window {
  // The delegates are declared before the three instances built on them, so they are constructed
  // first and destroyed last.
  THTMLHighlighter html;
  // The VB delegate comes from a factory and is owned through a pointer. The instances are given
  // *vb.
  std::unique_ptr<TVBHighlighter> vb = NewAspHighlighter();
  TJScriptHighlighter jsp;
  TCssHighlighter css;
  TJScriptHighlighter jscript;
  std::unique_ptr<TMultiHighlighter> cpp2;
  std::unique_ptr<TMultiHighlighter> cpp1;
  std::unique_ptr<TMultiHighlighter> multi1;

  // Form settings go on the delegates before the instances are built. jsp and jscript are separate
  // objects, so cpp1 and multi1 never share JavaScript state.
  Window() {
    ApplyFormSettings(jsp);
    ApplyFormSettings(css);
    ApplyFormSettings(jscript);
    cpp2 = NewCppHighlighter2(html, *vb);
    cpp1 = NewCppHighlighter1(html, jsp);
    multi1 = NewMultiHighlighter1(html, css, jscript, *vb);
  }

  // 0 selects cpp2, 1 selects cpp1, and any other value selects multi1, in the same order as
  // kInstanceNames.
  TMultiHighlighter& Instance(int which) {
    return which == 0 ? *cpp2 : which == 1 ? *cpp1 : *multi1;
  }
};

// The multi-language highlighter still has the per-token interface.
using test::AppendLineTokens;
using test::DumpTokens;

// Indexed by the same numbers as Window::Instance. Used both in failure messages and as test name
// suffixes.
const char* const kInstanceNames[] = {"CppHighlighter2", "CppHighlighter1", "MultiHighlighter1"};

// "" when the tokens of the line cover it exactly once, in order, ending with the line end.
std::string CheckCoverage(TCustomHighlighter& highlighter, std::string_view line) {
  // expected is the offset where the next token must begin. Each token must start exactly there
  // and match the line's bytes, and the last one must stop at the line's size. Example: "ab"
  // scanned as "a" then "b" moves expected from 0 to 1 to 2, which equals the size.
  highlighter.SetLine(line, 1);
  std::size_t expected = 0;
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    // Same stall bound as the other scanners: twice the line length plus 16 tokens.
    if (count > 2 * line.size() + 16) return "stalls";
    const auto start = static_cast<std::size_t>(highlighter.TokenStart());
    const std::string_view text = highlighter.TokenText();
    if (start != expected) {
      return "token at " + std::to_string(start) + ", expected " + std::to_string(expected);
    }
    // substr stops at the line end, so a token reaching past the line compares shorter and fails
    // here.
    if (line.substr(start, text.size()) != text) return "text differs at " + std::to_string(start);
    expected = start + text.size();
    highlighter.Next();
  }
  if (expected != line.size()) return "ends at " + std::to_string(expected);
  // When AtLineEnd, the reported start must be the line length, so the line-end position sits just
  // past the last byte.
  if (static_cast<std::size_t>(highlighter.TokenStart()) != line.size()) {
    return "line end token not at the end";
  }
  return "";
}

// Copies the text, kind name and attribute name out of the highlighter, so tokens can still be
// compared after it moves on. The defaulted == compares all three fields.
struct Token {
  std::string text;
  std::string kind;
  std::string attribute;
  bool operator==(const Token&) const = default;
};

// Lets gtest print mismatched tokens readably in vector comparisons.
std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << token.kind << " [" << token.attribute << "] \"" << token.text << '"';
}

std::vector<Token> Tokens(TCustomHighlighter& highlighter, std::string_view line) {
  std::vector<Token> tokens;
  // SetLine already produced the first token, so the loop reads before it advances. A null
  // attribute is written as "-".
  for (highlighter.SetLine(line, 1); !highlighter.AtLineEnd(); highlighter.Next()) {
    const THighlighterAttributes* attribute = highlighter.TokenAttribute();
    tokens.push_back({std::string(highlighter.TokenText()),
                      std::string(highlighter.TokenKindName(highlighter.TokenKind())),
                      attribute ? attribute->Name() : "-"});
  }
  return tokens;
}

// The sample page has style and script tags in both cases and with attributes, CSS and JS block
// comments running across lines, ASP blocks that contain quotes and "<style>", an ASP block spread
// over three lines, an HTML comment holding "<% x %>", "<%%>", non-ASCII UTF-8 bytes, an empty
// line, and "<%= url %>" inside an attribute value.
constexpr std::string_view kPage =
    "<html><head><title>Caf\xC3\xA9 &amp; more</title>\n"
    "<style type=\"text/css\">body { color: #FF0000; } /* open\n"
    "still comment */ p { margin: 0 }</style>\n"
    "<STYLE>h1 { font-size: 12pt }</STYLE><style media=\"x\">em{}</style>\n"
    "<script language=\"JavaScript\" type=\"text/javascript\">var a = 'x'; /* c\n"
    "*/ document.write(\"<b>\");</script>\n"
    "<SCRIPT>if (a < 3) { a++; }</SCRIPT><p class=x>a &lt; b</p>\n"
    "<% Dim s : s = \"<style>\" ' comment %><%= s %>\n"
    "<%\n"
    "  Response.Write(\"%\")\n"
    "%><!-- comment <% x %>\n"
    "still --> text\xE2\x82\xAC<%%><style></style>\n"
    "\n"
    "<a href=\"<%= url %>\">link</a>\n";

// The parameter is the instance index 0 to 2 given to Window::Instance.
class ConfiguredInstance : public testing::TestWithParam<int> {};

// Whole, line by line on a fresh window with only the range carried over, and with CR LF
// line ends: all three give the same tokens, which cover every line exactly once.
TEST_P(ConfiguredInstance, PageScansAlikeEveryWay) {
  const LineList lines = SplitLines(std::string(kPage));
  Window window;
  TMultiHighlighter& whole = window.Instance(GetParam());
  // The whole-page dump on one window is the reference the other ways must match.
  const std::string dump = DumpTokens(whole, lines);

  std::string lineByLine;
  // This window only supplies the range a reset instance starts from.
  Window start;
  start.Instance(GetParam()).ResetRange();
  std::uint32_t range = start.Instance(GetParam()).GetRange();
  int lineNumber = 0;
  for (const std::string& line : lines.lines) {
    // A new Window for every line, so the range passed through SetRange is the only link between
    // one line and the next.
    Window fresh;
    TMultiHighlighter& highlighter = fresh.Instance(GetParam());
    highlighter.SetRange(range);
    AppendLineTokens(highlighter, line, ++lineNumber, lineByLine);
    range = highlighter.GetRange();
  }
  EXPECT_EQ(lineByLine, dump) << kInstanceNames[GetParam()];

  std::string crlf;
  // Each line gets a CR LF appended. The dump of the text split again must equal the plain one.
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(whole, SplitLines(crlf)), dump) << kInstanceNames[GetParam()];

  // Once more on the same objects: nothing of the first scan may leak into the second.
  EXPECT_EQ(DumpTokens(whole, lines), dump);

  // ResetRange, then checking the lines in order on the same object, carries the range from line
  // to line, as the real scan does.
  whole.ResetRange();
  for (const std::string& line : lines.lines) {
    EXPECT_EQ(CheckCoverage(whole, line), "") << kInstanceNames[GetParam()] << ": " << line;
  }
}

// Test names are taken from kInstanceNames, so failures name the instance.
INSTANTIATE_TEST_SUITE_P(Window, ConfiguredInstance, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kInstanceNames[info.param]);
                         });

// In multi1, style content goes to the CSS delegate, script content to JavaScript and "<% %>" to
// VB. Each opening and closing mark is a single tkMarker token, and text outside, such as "a",
// goes to HTML.
TEST(MultiHighlighter, StyleScriptAndAspBlocksGoToTheirHighlighters) {
  Window window;
  TMultiHighlighter& multi = *window.multi1;
  multi.ResetRange();
  EXPECT_EQ(Tokens(multi, "a<style>p{}</style><SCRIPT>x</SCRIPT><% y %>"),
            (std::vector<Token>{
                {"a", "tkText", "Text"},
                {"<style>", "tkMarker", "Marker"},
                {"p", "tkIdentifier", "Identifier"},
                {"{", "tkString", "String"},
                {"}", "tkString", "String"},
                {"</style>", "tkMarker", "Marker"},
                {"<SCRIPT>", "tkMarker", "Marker"},
                {"x", "tkIdentifier", "Identifier"},
                {"</SCRIPT>", "tkMarker", "Marker"},
                {"<%", "tkMarker", "Marker"},
                {" ", "tkSpace", "Space"},
                {"y", "tkIdentifier", "Identifier"},
                {" ", "tkSpace", "Space"},
                {"%>", "tkMarker", "Marker"},
            }));
}

// Each line begins with a start mark. The first scheme whose start expression matches decides the
// marker's colour and style. "<%" and "<style media=...>" get no colour and no style.
TEST(MultiHighlighter, MarkerLookComesFromTheSchemeThatMatched) {
  Window window;
  TMultiHighlighter& multi = *window.multi1;
  struct Case {
    std::string_view line;
    Color foreground;
    FontStyles style;
  };
  const Case cases[] = {
      {"<style type=\"text/css\">", kPurple, kBold},  // also matches "<STYLE ": first wins
      {"<Style>", kFuchsia, kBold},                  // "CSS Style" before scheme 7
      {"<script language=\"JavaScript\" type=\"text/javascript\">", kMaroon, kBold},
      {"<script>", kRed, kBold},
      {"<%", kNoColor, 0},
      {"<style media=\"print\">", kNoColor, 0},
  };
  for (const Case& c : cases) {
    multi.ResetRange();
    multi.SetLine(c.line, 1);
    ASSERT_EQ(multi.TokenKind(), TMultiHighlighter::tkMarker) << c.line;
    // The marker must be a prefix of the line from offset 0. Its exact length is left open.
    EXPECT_EQ(multi.TokenText(), c.line.substr(0, multi.TokenText().size()));
    EXPECT_EQ(multi.TokenAttribute()->Foreground(), c.foreground) << c.line;
    EXPECT_EQ(multi.TokenAttribute()->Style(), c.style) << c.line;
    EXPECT_EQ(multi.TokenAttribute()->Background(), kNoColor) << c.line;
  }
}

TEST(MultiHighlighter, RangeCarriesSchemeAndDelegateState) {
  Window window;
  TMultiHighlighter& multi = *window.multi1;
  multi.ResetRange();
  std::string sink;
  AppendLineTokens(multi, "<style>/* open", 1, sink);
  // Scheme 2 ("CSS Style", index 1) in the high half, the CSS block comment in the low half.
  EXPECT_EQ(multi.GetRange(), (2u << 16) | TCssHighlighter::rsBlockComment);

  multi.SetLine("close */ p", 2);
  EXPECT_EQ(multi.TokenText(), "close */");
  EXPECT_EQ(multi.TokenKindName(multi.TokenKind()), "tkComment");

  // A plain HTML range with a zero high half starts the line in the default highlighter's comment,
  // so "x -->" closes an HTML comment.
  multi.SetRange(THTMLHighlighter::rsComment);
  multi.SetLine("x --> y", 3);
  EXPECT_EQ(multi.TokenKindName(multi.TokenKind()), "tkComment");
  EXPECT_EQ(multi.TokenText(), "x -->");

  // A scheme number beyond the collection starts the page afresh.
  multi.SetRange(40u << 16);
  EXPECT_EQ(multi.GetRange(), static_cast<std::uint32_t>(THTMLHighlighter::rsText));
}


// A small multi-language highlighter over the HTML and VB scanners for the overlap cases.
struct Custom {
  // A multi-highlighter with HTML as the default and schemes added per test. css is only there as
  // a second target for schemes.
  THTMLHighlighter html;
  std::unique_ptr<TVBHighlighter> vb = NewAspHighlighter();
  TCssHighlighter css;
  TMultiHighlighter multi;

  // Appends a scheme after the existing ones. Order matters, because when two start marks match at
  // one place the earlier scheme wins. Returns the scheme so the caller can change its marker
  // attribute.
  TMultiScheme& Add(std::string start, std::string end, TCustomHighlighter& highlighter,
                    bool caseSensitive = true) {
    TMultiScheme& scheme = multi.Schemes().Add();
    scheme.SetCaseSensitive(caseSensitive);
    scheme.SetStartExpr(std::move(start));
    scheme.SetEndExpr(std::move(end));
    scheme.SetHighlighter(&highlighter);
    return scheme;
  }
  // Set here so that text outside any scheme always has the HTML highlighter to go to.
  Custom() { multi.SetDefaultHighlighter(&html); }
};

// Keeps only the token texts, for cases where kinds and attributes do not matter.
std::vector<std::string> Texts(TCustomHighlighter& highlighter, std::string_view line) {
  std::vector<std::string> texts;
  for (const Token& token : Tokens(highlighter, line)) texts.push_back(token.text);
  return texts;
}

// A trace of "<%>x%>": "<%" opens at 0, and the "%>" at 1 overlaps it and is dropped. So ">" and
// "x" belong to the scheme, and the "%>" at 4 closes it. In "a||b|" the marks are alike and
// adjacent, yet each "|" is found.
TEST(MultiHighlighter, OverlappingMarksNeverLoseOrRepeatCharacters) {
  using Texts_ = std::vector<std::string>;
  struct Case {
    const char* what;
    const char* start;
    const char* end;
    std::string_view line;
    Texts_ texts;
  };
  const Case cases[] = {
      // The end mark begins inside the start mark: it is dropped.
      {"end inside start", "<%", "%>", "<%>x%>", {"<%", ">", "x", "%>"}},
      // Start and end alike: marks that follow each other directly are all found.
      {"same start and end", "\\|", "\\|", "a||b|", {"a", "|", "|", "b", "|"}},
      {"start inside a scheme is text of the scheme", "\\[", "\\]", "[a[b]c",
       {"[", "a", "[", "b", "]", "c"}},
      // An empty match marks nothing.
      {"empty expression", "", "x*", "ab", {"ab"}},
      // A lookahead can match an empty text at every place.
      {"empty lookahead", "(?=a)", "(?=b)", "ab", {"ab"}},
  };
  // A fresh Custom for each case, with a single scheme that always delegates to VB.
  for (const Case& c : cases) {
    Custom custom;
    custom.Add(c.start, c.end, *custom.vb);
    custom.multi.ResetRange();
    EXPECT_EQ(Texts(custom.multi, c.line), c.texts) << c.what;
    EXPECT_EQ(CheckCoverage(custom.multi, c.line), "") << c.what;
  }
}

// Both start expressions match at offset 0. "<x>", added first, wins with its red marker, and what
// follows goes to the VB delegate and uses its identifier attribute.
TEST(MultiHighlighter, TwoSchemesOpeningAtOnePlaceTakeTheFirst) {
  Custom custom;
  custom.Add("<x>", "</x>", *custom.vb).MarkerAttri().SetForeground(kRed);
  custom.Add("<x", "</x>", custom.css).MarkerAttri().SetForeground(kBlue);
  custom.multi.ResetRange();
  custom.multi.SetLine("<x>a</x>", 1);
  EXPECT_EQ(custom.multi.TokenText(), "<x>");
  EXPECT_EQ(custom.multi.TokenAttribute()->Foreground(), kRed);
  custom.multi.Next();
  EXPECT_EQ(custom.multi.TokenAttribute(), custom.vb->IdentifierAttri());
}

// Matching ignores case, so "<Q1>" opens and "</q1>" closes. "<qa>" has no digit, so it stays HTML
// text, split as "<", "qa", ">".
TEST(MultiHighlighter, CaseInsensitiveSchemesMatchAnyCaseWithoutBendingTheExpression) {
  Custom custom;
  // Upper-casing "\\d" would make it "\\D"; the expression must keep its meaning.
  custom.Add("<q\\d>", "</q\\d>", *custom.vb, false);
  custom.multi.ResetRange();
  EXPECT_EQ(Texts(custom.multi, "<Q1>x</q1><qa>"),
            (std::vector<std::string>{"<Q1>", "x", "</q1>", "<", "qa", ">"}));
}

TEST(MultiHighlighter, MarksNeverSplitAUtf8Character) {
  Custom custom;
  // The start "." matches one character and the end "\s" matches whitespace, so the two-byte
  // sequence must form one whole marker.
  custom.Add(".", "\\s", *custom.vb);
  custom.multi.ResetRange();
  EXPECT_EQ(Texts(custom.multi, "\xC3\xA9x y"),
            (std::vector<std::string>{"\xC3\xA9", "x", " ", "y"}));
  // Coverage must hold even over a cut-short sequence, a lone lead byte and a 0xFF byte.
  EXPECT_EQ(CheckCoverage(custom.multi, "\xE2\x82\xAC\xC3 \xFF\xF0\x9F\x98\x80"), "");
}

// The rejected expression throws invalid_argument with its own text in the message, and the scheme
// keeps "<a>".
TEST(MultiHighlighter, BadExpressionIsRefusedAndTheOldOneKept) {
  TMultiScheme scheme;
  scheme.SetStartExpr("<a>");
  try {
    scheme.SetStartExpr("(unclosed");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("(unclosed"), std::string::npos) << error.what();
  }
  EXPECT_EQ(scheme.StartExpr(), "<a>");
}

// With no default highlighter a line is at its end at once, with a null attribute and range 0.
// Making the highlighter its own default throws.
TEST(MultiHighlighter, WithoutDefaultHighlighterALineIsAtItsEndAtOnce) {
  TMultiHighlighter multi;
  multi.SetLine("<style>x</style>", 1);
  EXPECT_TRUE(multi.AtLineEnd());
  EXPECT_EQ(multi.TokenAttribute(), nullptr);
  EXPECT_EQ(multi.GetRange(), 0u);
  EXPECT_THROW(multi.SetDefaultHighlighter(&multi), std::invalid_argument);
}

// Entities placed first, between blocks, inside a style block and as a whole line must still cover
// every byte once.
TEST(MultiHighlighter, EntitiesBeforeAndBetweenBlocksDoNotStall) {
  Window window;
  for (std::string_view line :
       {"&amp;<%x%>&lt;"sv, "a &amp; b"sv, "<style>&amp;</style>&gt;"sv, "&amp;"sv}) {
    window.multi1->ResetRange();
    EXPECT_EQ(CheckCoverage(*window.multi1, line), "") << line;
  }
}

// Assign copies the seven schemes deeply: recolouring a marker in the copy leaves the original
// purple. It shares the default highlighter pointer and copies no attributes of its own.
TEST(MultiHighlighter, SchemeCollectionIsCopiedOnAssignment) {
  Window window;
  TMultiHighlighter copy;
  copy.Assign(*window.multi1);
  ASSERT_EQ(copy.Schemes().Count(), 7);
  EXPECT_EQ(copy.Schemes()[2].SchemeName(), "JS Full");
  EXPECT_EQ(copy.Schemes()[0].MarkerAttri().Foreground(), kPurple);
  copy.Schemes()[0].MarkerAttri().SetForeground(kLime);
  EXPECT_EQ(window.multi1->Schemes()[0].MarkerAttri().Foreground(), kPurple);
  EXPECT_EQ(copy.DefaultHighlighter(), &window.html);
  EXPECT_EQ(copy.AttributeCount(), 0);
  EXPECT_EQ(copy.LanguageName(), "General Multi-Highlighter");
}

// Marks, delegate syntax, blanks, line-break bytes and partial UTF-8. "\0"sv keeps its length of
// one byte, where a plain "\0" would become an empty string_view.
constexpr std::string_view kPieces[] = {
    "<style>", "</style>", "<STYLE ", "</STYLE>", "<style type=\"text/css\">", "<script>",
    "</SCRIPT>", "<script language=\"JavaScript\" type=\"text/javascript\">", "<%", "%>",
    "<%%>", "<", ">", "%", "/*", "*/", "<!--", "-->", "&amp;", "&", "\"", "'", "=", " ", "\t",
    "\r", "\n", "\0"sv, "x", "9", "\xC3\xA9", "\xE2\x82", "\xFF", "{", "}", "#"};

// Random lines of marks and the pieces the delegates care about, from every kind of range:
// every configured instance covers each line exactly once and never stalls.
TEST(MultiHighlighter, RandomLinesCoverEveryByteOnce) {
  // A fixed seed gives the same 3000 lines on every run, so a failing line can be reproduced.
  std::mt19937 random(6);
  std::uniform_int_distribution<std::size_t> length(0, 16);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  Window window;
  // Delegate ranges and scheme numbers in the high half, including 9u << 16, which lies past
  // multi1's seven schemes.
  const std::uint32_t ranges[] = {0, 1, 2, 4, 5, 7, 1u << 16, (2u << 16) | 1, (3u << 16) | 1,
                                  (5u << 16), (7u << 16) | 1, 9u << 16};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
    for (int which = 0; which < 3; ++which) {
      TMultiHighlighter& multi = window.Instance(which);
      // round modulo 12 cycles each instance through every starting range.
      multi.SetRange(ranges[static_cast<std::size_t>(round) % std::size(ranges)]);
      const std::string problem = CheckCoverage(multi, line);
      // ASSERT stops at the first bad line. PrintToString shows its bytes escaped.
      ASSERT_EQ(problem, "") << kInstanceNames[which] << ": " << testing::PrintToString(line);
    }
  }
}

}  // namespace
}  // namespace tessaly
