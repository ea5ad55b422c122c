/*
 * These tests cover a composed lexer. It scans a page with one base lexer and hands each block
 * between a start expression and an end expression to another lexer. A Composer joins each lexer's
 * style table into one table and appends one marker style per scheme, giving the indices that Part
 * and Scheme values point into. Three builder functions assemble fixed configurations, and a
 * parameterized test runs them over a sample page: whole, with CR LF ends, and from several
 * threads. The other tests pin down scheme order, the packed state, overlapping and empty matches,
 * case folding, UTF-8 boundaries, constructor errors and a random sweep of lines.
 */
#include "highlight/multi_lexer.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <thread>

#include "core/line_list.h"
#include "highlight/css_lexer.h"
#include "highlight/html_lexer.h"
#include "highlight/language_registry.h"
#include "highlight/token_dump.h"
#include "scan_check.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

// FindLanguage's result is dereferenced unchecked, so every id passed here has to name a
// registered language.
const Lexer& Registered(std::string_view id) {
  return FindLanguage(id)->lexer();
}

// Builds a composed attribute table: each lexer's styles in turn, and a style per marker.
class Composer {
 public:
  // Appends each of the lexer's styles to the shared table and records where it landed, so
  // part.styles[i] maps the lexer's own style i into the composed table. For example, if the first
  // lexer has 10 styles it gets 0 to 9, and the next lexer starts at 10.
  MultiLexer::Part Add(const Lexer& lexer) {
    MultiLexer::Part part{&lexer, {}};
    for (const StyleSpec& spec : lexer.Styles()) {
      part.styles.push_back(static_cast<int>(styles_.size()));
      styles_.push_back(spec);
    }
    return part;
  }
  // Appends a style named "Marker" with no background and returns its index, which is the last
  // entry. The order of Add and Marker calls therefore fixes every index.
  int Marker(Color foreground = kNoColor, FontStyles fontStyle = 0) {
    styles_.push_back({"Marker", foreground, kNoColor, fontStyle});
    return static_cast<int>(styles_.size()) - 1;
  }
  const std::vector<StyleSpec>& styles() const { return styles_; }

 private:
  // Entries are only ever appended, so indices handed out earlier stay valid as more lexers and
  // markers are added.
  std::vector<StyleSpec> styles_;
};

// The three configurations of the old main window: ASP in Visual Basic, ASP in JavaScript,
// and style sheets, scripts and ASP inside HTML.
std::unique_ptr<MultiLexer> AspInBasic() {
  Composer c;
  const MultiLexer::Part page = c.Add(Registered("html"));
  const MultiLexer::Part basic = c.Add(Registered("asp"));
  // Scheme fields in order: name, case sensitivity, start expression, end expression, the part
  // that scans the block, and the marker style index.
  return std::make_unique<MultiLexer>(
      c.styles(), page, std::vector<MultiLexer::Scheme>{{"", true, "<%", "%>", basic, c.Marker()}});
}

std::unique_ptr<MultiLexer> AspInJavaScript() {
  Composer c;
  const MultiLexer::Part page = c.Add(Registered("html"));
  const MultiLexer::Part script = c.Add(Registered("javascript"));
  return std::make_unique<MultiLexer>(
      c.styles(), page,
      std::vector<MultiLexer::Scheme>{{"", true, "<%", "%>", script, c.Marker()}});
}

std::unique_ptr<MultiLexer> PageWithEverything() {
  Composer c;
  const MultiLexer::Part page = c.Add(Registered("html"));
  const MultiLexer::Part css = c.Add(Registered("css"));
  const MultiLexer::Part script = c.Add(Registered("javascript"));
  const MultiLexer::Part basic = c.Add(Registered("asp"));
  // Schemes are tried in list order, and the earliest match wins. "<style media=...>" therefore
  // matches only the case-insensitive "<STYLE " entry with its plain marker. The last entry
  // matches nothing that the case-insensitive "CSS Style" entry earlier does not already take. The
  // distinct marker colours let the tests tell which scheme matched.
  std::vector<MultiLexer::Scheme> schemes{
      {"CSS Full", true, "<style type=\"text/css\">", "</style>", css, c.Marker(kPurple, kBold)},
      {"CSS Style", false, "<style>", "</style>", css, c.Marker(kFuchsia, kBold)},
      {"JS Full", false, "<script language=\"JavaScript\" type=\"text/javascript\">", "</script>",
       script, c.Marker(kMaroon, kBold)},
      {"JS Script", false, "<script>", "</script>", script, c.Marker(kRed, kBold)},
      {"", true, "<%", "%>", basic, c.Marker()},
      {"", false, "<STYLE ", "</STYLE>", css, c.Marker()},
      {"", false, "<style>", "</style>", css, c.Marker()},
  };
  return std::make_unique<MultiLexer>(c.styles(), page, std::move(schemes));
}

// One test configuration: the name becomes the test-name suffix, and make builds a fresh lexer.
struct Configured {
  const char* name;
  std::unique_ptr<MultiLexer> (*make)();
};

const Configured kConfigured[] = {
    {"AspInBasic", &AspInBasic},
    {"AspInJavaScript", &AspInJavaScript},
    {"PageWithEverything", &PageWithEverything},
};

// A token described by text, kind name and style name. Defaulted equality lets vectors be compared
// in EXPECT_EQ, and the stream operator prints them on failure.
struct Item {
  std::string text;
  std::string kind;
  std::string style;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << item.kind << " [" << item.style << "] \"" << item.text << '"';
}

// Runs one ScanLine from the given state into a collector sized to the line and returns its
// tokens; the state ScanLine returns is discarded.
std::vector<Token> Scan(const Lexer& lexer, std::string_view line, LexState state) {
  test::TokenCollector collector(line.size());
  lexer.ScanLine(line, state, Encoding::Utf8, collector);
  return collector.tokens;
}

// Always scans from the initial state. It turns kind and style indices into names through the
// lexer's own tables, so for a MultiLexer the names come from the composed tables.
std::vector<Item> Items(const Lexer& lexer, std::string_view line) {
  std::vector<Item> items;
  for (const Token& token : Scan(lexer, line, lexer.InitialState())) {
    items.push_back({std::string(line.substr(token.start, token.length)),
                     std::string(lexer.KindName(token.kind)),
                     std::string(lexer.Styles()[static_cast<std::size_t>(token.style)].name)});
  }
  return items;
}

std::vector<std::string> Texts(const Lexer& lexer, std::string_view line) {
  std::vector<std::string> texts;
  for (const Item& item : Items(lexer, line)) texts.push_back(item.text);
  return texts;
}

// The page mixes every scheme with comments and blocks spanning lines, multi-byte UTF-8, an ASP
// block inside an attribute value and an empty line, so the state has to carry correctly from line
// to line.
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

class ConfiguredLexer : public testing::TestWithParam<Configured> {};

// Whole, with CR LF line ends, and on several threads at once: all give the same tokens,
// which cover every line exactly once.
TEST_P(ConfiguredLexer, PageScansAlikeEveryWay) {
  // The dump of the plain page is the reference every other way of scanning must reproduce.
  const LineList lines = SplitLines(std::string(kPage));
  const std::unique_ptr<MultiLexer> lexer = GetParam().make();
  const std::string dump = DumpTokens(*lexer, lines);

  // A CR LF goes after every line, including the last; the dump must not change, so these line
  // ends have to split into the same lines.
  std::string crlf;
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(*lexer, SplitLines(crlf)), dump);

  // Four threads rescan the page 20 times each through the same lexer, each writing only its own
  // element of dumps. The vector must not be resized while they run, because each lambda holds a
  // reference into it.
  std::vector<std::string> dumps(4);
  std::vector<std::thread> threads;
  for (std::string& out : dumps) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) out = DumpTokens(*lexer, lines);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& out : dumps) EXPECT_EQ(out, dump);

  // Walks the lines feeding each line's end state into the next, as an editor would, and checks
  // each line's tokens with CheckLine.
  LexState state = lexer->InitialState();
  for (const std::string& line : lines.lines) {
    const test::LineCheck check = test::CheckLine(*lexer, line, state, Encoding::Utf8);
    EXPECT_EQ(check.failure, "") << line;
    state = check.state;
  }
}

// The name generator uses Configured::name, so each instance is named after its configuration.
INSTANTIATE_TEST_SUITE_P(Window, ConfiguredLexer, testing::ValuesIn(kConfigured),
                         [](const testing::TestParamInfo<Configured>& info) {
                           return std::string(info.param.name);
                         });

// Marker tokens report kind "tkMarker" and style "Marker". Tokens inside a block keep the kind and
// style names of the lexer that scanned them. "<SCRIPT>" is taken by the case-insensitive "JS
// Script" scheme.
TEST(MultiLexer, StyleScriptAndAspBlocksGoToTheirLexers) {
  const std::unique_ptr<MultiLexer> multi = PageWithEverything();
  EXPECT_EQ(Items(*multi, "a<style>p{}</style><SCRIPT>x</SCRIPT><% y %>"),
            (std::vector<Item>{
                {"a", "tkText", "Text"},
                {"<style>", "tkMarker", "Marker"},
                {"p", "tkIdentifier", "Identifier"},
                {"{", "tkSymbol", "Symbol"},
                {"}", "tkSymbol", "Symbol"},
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

// Each case's first token must be a marker starting at 0; its entry in the composed table shows
// which scheme's marker colour and font style were used.
TEST(MultiLexer, MarkerLookComesFromTheSchemeThatMatched) {
  const std::unique_ptr<MultiLexer> multi = PageWithEverything();
  struct Case {
    std::string_view line;
    Color foreground;
    FontStyles style;
  };
  const Case cases[] = {
      {"<style type=\"text/css\">", kPurple, kBold},  // also matches "<STYLE ": first wins
      {"<Style>", kFuchsia, kBold},                   // "CSS Style" before scheme 7
      {"<script language=\"JavaScript\" type=\"text/javascript\">", kMaroon, kBold},
      {"<script>", kRed, kBold},
      {"<%", kNoColor, 0},
      {"<style media=\"print\">", kNoColor, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = Scan(*multi, c.line, multi->InitialState());
    ASSERT_FALSE(tokens.empty()) << c.line;
    ASSERT_EQ(tokens[0].kind, MultiLexer::kMarker) << c.line;
    EXPECT_EQ(tokens[0].start, 0u);
    const StyleSpec& look = multi->Styles()[static_cast<std::size_t>(tokens[0].style)];
    EXPECT_EQ(look.foreground, c.foreground) << c.line;
    EXPECT_EQ(look.fontStyle, c.style) << c.line;
    EXPECT_EQ(look.background, kNoColor) << c.line;
  }
}

// The state holds the scheme number above kStateBits and the inner lexer's own state below, with 0
// meaning the page lexer.
TEST(MultiLexer, StateCarriesSchemeAndComposedState) {
  const std::unique_ptr<MultiLexer> multi = PageWithEverything();
  test::TokenCollector ignored(64);
  LexState state =
      multi->ScanLine("<style>/* open", multi->InitialState(), Encoding::Utf8, ignored);
  // Scheme 2 ("CSS Style", index 1) above the CSS block comment.
  EXPECT_EQ(state, (2u << MultiLexer::kStateBits) | CssLexer::kBlockComment);
  std::vector<Token> tokens = Scan(*multi, "close */ p", state);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens[0].length, 8u);
  EXPECT_EQ(multi->KindName(tokens[0].kind), "tkComment");

  // A raw HTML state has scheme number 0, so the page lexer continues its comment: "x -->" is 5
  // bytes.
  tokens = Scan(*multi, "x --> y", HtmlLexer::kInComment);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(multi->KindName(tokens[0].kind), "tkComment");
  EXPECT_EQ(tokens[0].length, 5u);

  // A scheme number beyond the list starts the page afresh.
  EXPECT_EQ(multi->ScanLine("", 40u << MultiLexer::kStateBits, Encoding::Utf8, ignored),
            HtmlLexer::kInText);
}

// A small composed lexer over the HTML and Basic lexers for the overlap cases.
struct Custom {
  // Members initialize in declaration order, so composer exists before the parts are added and
  // their styles land in the order page, basic, css.
  Composer composer;
  MultiLexer::Part page = composer.Add(Registered("html"));
  MultiLexer::Part basic = composer.Add(Registered("asp"));
  MultiLexer::Part css = composer.Add(Registered("css"));
  std::vector<MultiLexer::Scheme> schemes;

  // Each call adds one scheme with its own plain marker style and returns *this so calls can
  // chain.
  Custom& Add(std::string start, std::string end, const MultiLexer::Part& part,
              bool caseSensitive = true, Color marker = kNoColor) {
    schemes.push_back(
        {"", caseSensitive, std::move(start), std::move(end), part, composer.Marker(marker)});
    return *this;
  }
  // Builds from copies of the styles and schemes, so Build can be called again after more schemes
  // are added.
  MultiLexer Build() const { return MultiLexer(composer.styles(), page, schemes); }
};

// Each case gets a fresh Custom with one scheme scanned by the Basic lexer. Expected texts are
// exact, and CheckLine also checks coverage. Trace for "a||b|": "a" is page text, "|" opens, the
// next "|" closes at once, "b" is page text, and the final "|" opens a block left open at the line
// end.
TEST(MultiLexer, OverlappingMarksNeverLoseOrRepeatCharacters) {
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
      {"start inside a scheme is text of the scheme",
       "\\[",
       "\\]",
       "[a[b]c",
       {"[", "a", "[", "b", "]", "c"}},
      // An empty match marks nothing.
      {"empty expression", "", "x*", "ab", {"ab"}},
      // A lookahead can match an empty text at every place.
      {"empty lookahead", "(?=a)", "(?=b)", "ab", {"ab"}},
  };
  for (const Case& c : cases) {
    Custom custom;
    const MultiLexer multi = custom.Add(c.start, c.end, custom.basic).Build();
    EXPECT_EQ(Texts(multi, c.line), c.texts) << c.what;
    EXPECT_EQ(
        test::CheckLine(multi, std::string(c.line), multi.InitialState(), Encoding::Utf8).failure,
        "")
        << c.what;
  }
}

// Both schemes match at 0. The first listed, "<x>" (3 bytes, red), wins even though "<x" also
// matches there. Kinds are numbered in blocks of kPartKinds per part, so dividing a kind by
// kPartKinds gives its part.
TEST(MultiLexer, TwoSchemesOpeningAtOnePlaceTakeTheFirst) {
  Custom custom;
  custom.Add("<x>", "</x>", custom.basic, true, kRed).Add("<x", "</x>", custom.css, true, kBlue);
  const MultiLexer multi = custom.Build();
  const std::vector<Token> tokens = Scan(multi, "<x>a</x>", multi.InitialState());
  ASSERT_GE(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].length, 3u);
  EXPECT_EQ(multi.Styles()[static_cast<std::size_t>(tokens[0].style)].foreground, kRed);
  // Part 1 is the first scheme's.
  EXPECT_EQ(tokens[1].kind / MultiLexer::kPartKinds, 1) << "scanned by the first scheme's lexer";
}

// "<qa>" fails "\d", so no block opens and the page lexer scans it as "<", "qa", ">".
TEST(MultiLexer, CaseInsensitiveSchemesMatchAnyCaseWithoutBendingTheExpression) {
  Custom custom;
  // Upper-casing "\\d" would make it "\\D"; the expression must keep its meaning.
  const MultiLexer multi = custom.Add("<q\\d>", "</q\\d>", custom.basic, false).Build();
  EXPECT_EQ(Texts(multi, "<Q1>x</q1><qa>"),
            (std::vector<std::string>{"<Q1>", "x", "</q1>", "<", "qa", ">"}));
}

// "." takes the whole two-byte "é" as the start marker, and the space ends the block via "\s". The
// second check feeds a truncated sequence and a stray byte that still have to be covered without
// splitting or stalling.
TEST(MultiLexer, MarksNeverSplitAUtf8Character) {
  Custom custom;
  const MultiLexer multi = custom.Add(".", "\\s", custom.basic).Build();
  EXPECT_EQ(Texts(multi, "\xC3\xA9x y"), (std::vector<std::string>{"\xC3\xA9", "x", " ", "y"}));
  EXPECT_EQ(test::CheckLine(multi, "\xE2\x82\xAC\xC3 \xFF\xF0\x9F\x98\x80", multi.InitialState(),
                            Encoding::Utf8)
                .failure,
            "");
}

// A bad end expression throws std::invalid_argument whose message contains the expression. A Part
// without a lexer, and a style list that does not fit the composed table, are refused too.
TEST(MultiLexer, RefusesWhatItCannotScanWith) {
  Custom custom;
  try {
    custom.Add("<a>", "(unclosed", custom.basic).Build();
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("(unclosed"), std::string::npos) << error.what();
  }
  EXPECT_THROW(MultiLexer(custom.composer.styles(), MultiLexer::Part{}, {}), std::invalid_argument);
  EXPECT_THROW(MultiLexer(custom.composer.styles(), MultiLexer::Part{&Registered("css"), {99}}, {}),
               std::invalid_argument);
}

// Entities right before, between and after blocks must not leave any byte uncovered or stop
// progress.
TEST(MultiLexer, EntitiesBeforeAndBetweenBlocksDoNotStall) {
  const std::unique_ptr<MultiLexer> multi = PageWithEverything();
  for (std::string_view line :
       {"&amp;<%x%>&lt;"sv, "a &amp; b"sv, "<style>&amp;</style>&gt;"sv, "&amp;"sv}) {
    EXPECT_EQ(
        test::CheckLine(*multi, std::string(line), multi->InitialState(), Encoding::Utf8).failure,
        "")
        << line;
  }
}

// Each CSS style is matched by name, ignoring case, against the table. A name with no match gets
// the default index 1. Comment matches "comment" (0), Space matches "Space" (2), and the rest fall
// back to 1.
TEST(MultiLexer, StylesByNameMapsOntoATableIgnoringCase) {
  const StyleSpec table[] = {{"comment"}, {"Other"}, {"Space"}};
  const std::vector<int> styles = StylesByName(CssLexer(), table, 1);
  // Comment, Identifier, Key, Number, Space, String, Symbol.
  EXPECT_EQ(styles, (std::vector<int>{0, 1, 1, 1, 2, 1, 1}));
}

// Fragments the composed lexers react to: whole and partial marks, comment and entity starts,
// quotes, CR, LF, NUL (the sv literal keeps it), truncated and stray UTF-8, and braces.
constexpr std::string_view kPieces[] = {"<style>",
                                        "</style>",
                                        "<STYLE ",
                                        "</STYLE>",
                                        "<style type=\"text/css\">",
                                        "<script>",
                                        "</SCRIPT>",
                                        "<script language=\"JavaScript\" type=\"text/javascript\">",
                                        "<%",
                                        "%>",
                                        "<%%>",
                                        "<",
                                        ">",
                                        "%",
                                        "/*",
                                        "*/",
                                        "<!--",
                                        "-->",
                                        "&amp;",
                                        "&",
                                        "\"",
                                        "'",
                                        "=",
                                        " ",
                                        "\t",
                                        "\r",
                                        "\n",
                                        "\0"sv,
                                        "x",
                                        "9",
                                        "\xC3\xA9",
                                        "\xE2\x82",
                                        "\xFF",
                                        "{",
                                        "}",
                                        "#"};

// Random lines of marks and the pieces the composed lexers care about, from every kind of
// state: every configuration covers each line exactly once and never stalls.
TEST(MultiLexer, RandomLinesCoverEveryByteOnce) {
  // A fixed seed makes every run build the same lines, so a failure can be replayed.
  std::mt19937 random(6);
  std::uniform_int_distribution<std::size_t> length(0, 16);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::vector<std::unique_ptr<MultiLexer>> lexers;
  for (const Configured& configured : kConfigured) lexers.push_back(configured.make());
  constexpr int shift = MultiLexer::kStateBits;
  // Plain page states and packed scheme states. 7u << shift is the seventh scheme of
  // PageWithEverything. 9u << shift, and most packed states for AspInBasic's single scheme, lie
  // past the scheme list.
  const LexState states[] = {0,
                             1,
                             2,
                             4,
                             5,
                             7,
                             1u << shift,
                             (2u << shift) | 1,
                             (3u << shift) | 1,
                             (5u << shift),
                             (7u << shift) | 1,
                             9u << shift};
  // Each round builds a line of up to 16 pieces and checks it in all three configurations, from
  // the state at round modulo 12.
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
    for (std::size_t which = 0; which < lexers.size(); ++which) {
      const LexState state = states[static_cast<std::size_t>(round) % std::size(states)];
      const std::string problem =
          test::CheckLine(*lexers[which], line, state, Encoding::Utf8).failure;
      ASSERT_EQ(problem, "") << kConfigured[which].name << ": " << testing::PrintToString(line);
    }
  }
}

}  // namespace
}  // namespace tessaly
