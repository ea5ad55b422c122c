/*
 * Tests DefinitionLexer, which builds a lexer for one language from a DefinitionCatalog and scans
 * text one line at a time. Render, declared in the support header, drives ScanLine line by line
 * and passes each returned LexState into the next line. It turns the tokens into a compact
 * [style:text] string and checks that the tokens cover each line in order. The parameterised
 * engine cases each run a small definition and input through Render. The other tests cover
 * references across files, style mapping, state equality, limits on hostile or very deep
 * definitions, error messages and the catalog's folder precedence.
 */
#include "langdef/definition_lexer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "langdef_test_support.h"

namespace tessaly::langdef {

namespace {

// Keeps every token handed to it, in the order given, so the tokens of a scan can be checked after
// ScanLine returns.
class Collect final : public TokenSink {
 public:
  // Appends rather than replaces, so any number of Take calls add up.
  void Take(std::span<const Token> tokens) override {
    this->tokens.insert(this->tokens.end(), tokens.begin(), tokens.end());
  }
  std::vector<Token> tokens;
};

}  // namespace

// Defined outside the anonymous namespace so that it matches the declaration in the support header
// and can be linked from any file that includes it.
std::string Render(const Lexer& lexer, std::string_view text) {
  std::string out;
  // Scanning begins from InitialState, and each line's returned state is the starting state of the
  // next line.
  LexState state = lexer.InitialState();
  bool first = true;
  while (true) {
    // find gives npos when no newline is left, and min turns that into the text size, so the last
    // line runs to the end. With "a\nb", lineEnd is 1 and then, on "b", also 1.
    const std::size_t lineEnd = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, lineEnd);
    // Lines are rejoined with "\n" before every line but the first, so the output has as many
    // lines as the input.
    if (!first) out += '\n';
    first = false;
    Collect sink;
    // Token start and length are byte offsets into this line, since they are used to cut
    // substrings of it below.
    state = lexer.ScanLine(line, state, Encoding::Utf8, sink);
    std::size_t covered = 0;
    for (const Token& token : sink.tokens) {
      // Each token must begin where the previous one ended: any gap or overlap fails here.
      EXPECT_EQ(token.start, covered) << "tokens must cover the line in order: " << line;
      covered = token.start + token.length;
      const std::string_view piece = line.substr(token.start, token.length);
      // Unstyled tokens are copied bare, so plain text shows without brackets.
      if (token.style == kNoStyle) {
        out += piece;
        continue;
      }
      std::string_view name = lexer.KindName(token.kind);
      // The test language's styles arrive as "t:kw" and similar names and lose that prefix. Styles
      // from other files keep theirs, as with "u:x".
      if (name.starts_with("t:")) name.remove_prefix(2);
      out += "[" + std::string(name) + ":" + std::string(piece) + "]";
    }
    // The tokens together must reach the end of the line, so even unstyled text needs a token. A
    // line with no tokens passes only if it is empty.
    EXPECT_EQ(covered, line.size()) << line;
    // A trailing newline yields one more, empty line: "x\n" scans "x" and then "", and renders
    // back as "x\n".
    if (lineEnd >= text.size()) break;
    text.remove_prefix(lineEnd + 1);
  }
  return out;
}

namespace {

// header is pasted between the styles and the definitions, for elements such as keyword-char-class
// or default-regex-options. It is empty unless a case sets it.
struct EngineCase {
  const char* what;
  const char* definitions;
  const char* input;
  const char* expected;
  const char* header = "";
};

// The main context "t" holding the given contexts.
std::string Main(const std::string& include, const std::string& more = "") {
  // more is placed before the main context at the same level, for define-regex elements or other
  // top-level contexts that the included ones refer to.
  return more + R"(<context id="t"><include>)" + include + "</include></context>";
}

// Each case gives its what, its definitions, its input, the expected Render output and an optional
// header. For example, prefix and suffix apply only to keywords listed after them: "a" keeps the
// plain boundaries while "b" needs "@" before it and "!" after it. So "@b!" is one keyword and
// "@a!" styles only the "a". In the last case, "ab" wins at offset 0 because it is listed first.
// In "ba", only the third context matches at "b".
const EngineCase kEngineCases[] = {
    {"simple match",
     R"(<context id="t"><include><context style-ref="num"><match>[0-9]+</match></context></include></context>)",
     "a 12 b", "a [num:12] b"},
    {"keywords between word boundaries",
     R"(<context id="t"><include><context style-ref="kw"><keyword>if</keyword><keyword>else</keyword></context></include></context>)",
     "if iffy else", "[kw:if] iffy [kw:else]"},
    {"keyword prefix and suffix change for the keywords after them",
     R"(<context id="t"><include><context style-ref="kw"><keyword>a</keyword><prefix>@</prefix><suffix>!</suffix><keyword>b</keyword></context></include></context>)",
     "a @b! @a! b", "[kw:a] [kw:@b!] @[kw:a]! b"},
    {"container over lines",
     R"(<context id="t"><include><context style-ref="c"><start>/\*</start><end>\*/</end></context></include></context>)",
     "a /* b\nc */ d", "a [c:/* b]\n[c:c */] d"},
    {"end at line end",
     R"(<context id="t"><include><context style-ref="c" end-at-line-end="true"><start>//</start></context></include></context>)",
     "x // y\nz", "x [c:// y]\nz"},
    {"a context that ends at line end waits for the string it opened",
     R"(<context id="t"><include><context style-ref="x" end-at-line-end="true"><start>&lt;</start><include><context style-ref="s"><start>"</start><end>"</end></context></include></context><context style-ref="c"><match>%.*</match></context></include></context>)",
     "< \"a\nb\" %\n%", "[x:< ][s:\"a]\n[s:b\"][x: %]\n[c:%]"},
    {"style inside leaves the delimiters to the parent",
     R"(<context id="t"><include><context style-ref="s" style-inside="true"><start>"</start><end>"</end></context></include></context>)",
     R"(a "b" c)", R"(a "[s:b]" c)"},
    {"a child that extends its parent hides the parent's end",
     R"(<context id="t"><include><context style-ref="c"><start>/\*</start><end>\*/</end><include><context style-ref="x"><match>h\S+</match></context></include></context></include></context>)",
     "/* h*/ y\n*/", "[c:/* ][x:h*/][c: y]\n[c:*/]"},
    {"at the same place, a child that extends its parent goes before the parent's end",
     R"(<context id="t"><include><context style-ref="s"><start>&lt;</start><end>&gt;</end><include><context style-ref="c"><match>&gt;&gt;</match></context></include></context></include></context>)",
     "< a >> b > c", "[s:< a ][c:>>][s: b >] c"},
    {"at the same place, the parent's end goes before a child that does not extend it",
     R"(<context id="t"><include><context style-ref="s"><start>\[</start><end>\]</end><include><context style-ref="c" extend-parent="false"><match>\]\]</match></context></include></context></include></context>)",
     "[ a ]] b ] c", "[s:[ a ]]] b ] c"},
    {"the end of a context that a not-extending child sits in goes before the child's own",
     R"(<context id="t"><include><context style-ref="s"><start>\{</start><end>\}</end><include><context style-ref="x" extend-parent="false"><start>\(</start><end>\)</end><include><context style-ref="c"><match>\}\}</match></context></include></context></include></context></include></context>)",
     "{ ( }} ) } c", "[s:{ ][x:( ][s:}]} ) } c"},
    {"a child that does not extend its parent ends with it",
     R"(<context id="t"><include><context style-ref="c"><start>/\*</start><end>\*/</end><include><context style-ref="x" extend-parent="false"><start>h</start><end>\s</end></context></include></context></include></context>)",
     "/* hx*/ y", "[c:/* ][x:hx][c:*/] y"},
    {"end-parent on a simple child closes its container",
     R"(<context id="t"><include><context style-ref="s"><start>\(</start><include><context style-ref="x" end-parent="true"><match>\)</match></context></include></context></include></context>)",
     "a (b) c", "a [s:(b][x:)] c"},
    {"end-parent on a container closes the parent when it ends",
     R"(<context id="t"><include><context style-ref="s"><start>\{</start><include><context style-ref="x" end-parent="true"><start>&lt;</start><end>&gt;</end></context></include></context></include></context>)",
     "{a <b> c", "[s:{a ][x:<b>] c"},
    {"first line only",
     R"(<context id="t"><include><context style-ref="c" first-line-only="true"><match>^#!.*</match></context></include></context>)",
     "#!sh\n#!sh", "[c:#!sh]\n#!sh"},
    {"once only in its parent",
     R"(<context id="t"><include><context style-ref="kw" once-only="true"><match>A</match></context></include></context>)",
     "A A\nA", "[kw:A] A\nA"},
    {"sub-patterns of a simple context",
     R"(<context id="t"><include><context style-ref="x"><match>(\w+)=(?P&lt;v&gt;\d+)</match><include><context sub-pattern="1" style-ref="key"/><context sub-pattern="v" style-ref="num"/></include></context></include></context>)",
     "k=12;", "[key:k][x:=][num:12];"},
    {"sub-patterns of a container's start and end",
     R"(<context id="t"><include><context style-ref="s"><start>(&lt;)\w</start><end>\w(&gt;)</end><include><context sub-pattern="1" where="start" style-ref="kw"/><context sub-pattern="1" where="end" style-ref="key"/></include></context></include></context>)",
     "<a b>", "[kw:<][s:a b][key:>]"},
    {"named expressions with their own options",
     R"(<define-regex id="word" case-sensitive="false">abc</define-regex><context id="t"><include><context style-ref="kw"><match>\%{word}X</match></context></include></context>)",
     "ABCX ABCx", "[kw:ABCX] ABCx"},
    {"an end that refers to its start",
     R"(<context id="t"><include><context style-ref="s"><start>&lt;&lt;(\w+)</start><end>^\%{1@start}$</end></context></include></context>)",
     "<<EOF\nEOF2\nEOF\nx", "[s:<<EOF]\n[s:EOF2]\n[s:EOF]\nx"},
    {"a start's capture taken literally in the end",
     R"(<context id="t"><include><context style-ref="s"><start>\[(=*)\[</start><end>\]\%{1@start}\]</end></context></include></context>)",
     "[=[ ]] ]=] x", "[s:[=[ ]] ]=]] x"},
    {"the keyword character class sets the word boundaries",
     R"(<context id="t"><include><context style-ref="kw"><keyword>foo</keyword></context></include></context>)",
     "foo foo-bar", "[kw:foo] foo-bar", "<keyword-char-class>[\\w-]</keyword-char-class>"},
    {"default options apply to every expression",
     R"(<context id="t"><include><context style-ref="kw"><keyword>select</keyword></context></include></context>)",
     "SELECT x", "[kw:SELECT] x", R"(<default-regex-options case-sensitive="false"/>)"},
    {"an expression in slashes keeps its blanks and takes options",
     R"(<context id="t"><include><context style-ref="kw"><match>/ a /i</match></context></include></context>)",
     "x A y", "x[kw: A ]y"},
    {"a reference may give the context another style",
     R"(<context id="num" style-ref="num"><match>\d+</match></context><context id="t"><include><context ref="num" style-ref="kw"/></include></context>)",
     "a 1", "a [kw:1]"},
    {"ignore-style keeps the context but not its look",
     R"(<context id="q" style-ref="s"><start>"</start><end>"</end><include><context style-ref="num"><match>\d</match></context></include></context><context id="t"><include><context ref="q" ignore-style="true"/></include></context>)",
     R"("a1" 2)", R"("a[num:1]" 2)"},
    {"name:* includes the children of a context",
     R"(<context id="group"><include><context style-ref="kw"><match>k</match></context><context style-ref="num"><match>\d</match></context></include></context><context id="t"><include><context ref="group:*"/></include></context>)",
     "k1", "[kw:k][num:1]"},
    {"a container without start stands for its children",
     R"(<context id="group"><include><context style-ref="num"><match>\d</match></context></include></context><context id="t"><include><context ref="group"/></include></context>)",
     "a1", "a[num:1]"},
    {"replace puts one context in place of another, original keeps it",
     R"(<replace id="hook" ref="num"/><context id="hook" style-ref="kw"><match>h</match></context><context id="num" style-ref="num"><match>\d</match></context><context id="t"><include><context ref="hook"/><context ref="hook" original="true"/></include></context>)",
     "h1", "[kw:h][num:1]"},
    {"an empty simple match takes nothing and the scan goes on",
     R"(<context id="t"><include><context style-ref="kw"><match>x*</match></context></include></context>)",
     "ab xx", "ab [kw:xx]"},
    {"a context that opens and closes on nothing does not loop",
     R"(<context id="t"><include><context style-ref="s"><start>(?=a)</start><end>(?=a)|$</end></context></include></context>)",
     "ba", "ba"},
    {"the earlier of two matches wins, the first listed on a tie",
     R"(<context id="t"><include><context style-ref="kw"><match>ab</match></context><context style-ref="num"><match>a</match></context><context style-ref="x"><match>b</match></context></include></context>)",
     "ab ba", "[kw:ab] [x:b][num:a]"},
};

// Runs ColoursAsTheDefinitionSays once for each entry of kEngineCases.
class EngineTest : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineTest, ColoursAsTheDefinitionSays) {
  const EngineCase& c = GetParam();
  DefinitionFolder folder;
  // Each case writes its own t.lang with the test styles, and the catalog reads only that folder.
  folder.Write("t", TestLanguage(c.definitions, c.header));
  DefinitionCatalog catalog = folder.Catalog();
  // "t" is both the language id and the id of the main context, which the definitions must supply.
  const DefinitionLexer lexer(catalog, "t");
  EXPECT_EQ(Render(lexer, c.input), c.expected) << c.what;
}

// Each entry becomes a separate test, so failures are reported case by case along with the case's
// what.
INSTANTIATE_TEST_SUITE_P(Elements, EngineTest, ::testing::ValuesIn(kEngineCases));

TEST(DefinitionLexer, RefersToContextsStylesAndExpressionsOfOtherFiles) {
  DefinitionFolder folder;
  // The third argument gives this file the id "u", so t refers to its expression, contexts and
  // styles as u:digits, u:number and u:num.
  folder.Write("u", TestLanguage(R"(<define-regex id="digits">[0-9]+</define-regex>
    <context id="number" style-ref="num"><match>\%{digits}</match></context>
    <context id="u"><include><context ref="number"/></include></context>)",
                                 "", "u"));
  folder.Write("t",
               TestLanguage(Main(R"(<context style-ref="u:x"><match>\%{u:digits}x</match></context>
      <context ref="u:number"/>)")));
  DefinitionCatalog catalog = folder.Catalog();
  const DefinitionLexer lexer(catalog, "t");
  // Each style keeps the prefix of the file that declares it, even when t uses it: u:x, u:num.
  EXPECT_EQ(Render(lexer, "12x 3"), "[u:x:12x] [u:num:3]");
  // u:num maps to def:decimal, which our exporters show in purple.
  const auto styles = lexer.Styles();
  const auto num = std::find_if(styles.begin(), styles.end(),
                                [](const StyleSpec& s) { return s.name == "u:num"; });
  ASSERT_NE(num, styles.end());
  EXPECT_EQ(num->foreground, kPurple);
}

TEST(DefinitionLexer, StylesAreSortedAndMapToOurLooks) {
  DefinitionFolder folder;
  folder.Write("t", TestLanguage(Main(R"(<context style-ref="s"><match>s</match></context>
      <context style-ref="c"><match>c</match></context><context style-ref="key"><match>k</match></context>)")));
  DefinitionCatalog catalog = folder.Catalog();
  const DefinitionLexer lexer(catalog, "t");
  std::vector<std::string> names;
  for (const StyleSpec& style : lexer.Styles()) names.emplace_back(style.name);
  // Styles come out sorted by name, not in the order the definition uses them: s, c and key become
  // c, key, s.
  EXPECT_EQ(names, (std::vector<std::string>{"t:c", "t:key", "t:s"}));
  // c maps to def:comment, which comes out green and italic, and s maps to def:string, which comes
  // out teal. key has no map-to.
  EXPECT_EQ(lexer.Styles()[0].foreground, kGreen);
  EXPECT_EQ(lexer.Styles()[0].fontStyle, kItalic);
  EXPECT_EQ(lexer.Styles()[1].foreground, kNoColor);  // maps to nothing
  EXPECT_EQ(lexer.Styles()[2].foreground, kTeal);
}

TEST(DefinitionLexer, StatesAreEqualExactlyWhenTheRestScansTheSame) {
  DefinitionFolder folder;
  folder.Write("t", TestLanguage(Main(R"(
      <context style-ref="c"><start>/\*</start><end>\*/</end></context>
      <context style-ref="s"><start>&lt;&lt;(\w+)</start><end>^\%{1@start}$</end></context>)")));
  DefinitionCatalog catalog = folder.Catalog();
  const DefinitionLexer lexer(catalog, "t");
  Collect sink;
  // Even after a plain line the state differs from the initial one, since first-line-only contexts
  // must not match again.
  const LexState plain = lexer.ScanLine("a", lexer.InitialState(), Encoding::Utf8, sink);
  EXPECT_NE(plain, lexer.InitialState()) << "the first line is past";
  // A line that leaves no context open returns exactly the state it was given.
  EXPECT_EQ(lexer.ScanLine("b", plain, Encoding::Utf8, sink), plain);
  const LexState comment = lexer.ScanLine("/* a", plain, Encoding::Utf8, sink);
  // Two lines that open the same comment give equal states even though their text differs.
  EXPECT_EQ(lexer.ScanLine("/* b", plain, Encoding::Utf8, sink), comment);
  const LexState eof = lexer.ScanLine("<<EOF", plain, Encoding::Utf8, sink);
  // The heredoc's end refers to the start's capture, so the captured word is part of the state:
  // "EOF" and "END" give different states.
  EXPECT_NE(lexer.ScanLine("<<END", plain, Encoding::Utf8, sink), eof);
  EXPECT_EQ(lexer.ScanLine("<<EOF", plain, Encoding::Utf8, sink), eof);
  // Closing the heredoc with its word returns to the plain state itself.
  EXPECT_EQ(lexer.ScanLine("EOF", eof, Encoding::Utf8, sink), plain);
}

// input is a std::string so that a case can build a long input at run time, such as 40 "a"
// characters followed by "c".
struct HostileCase {
  const char* what;
  const char* definitions;
  std::string input;
};

// Definitions that would loop or backtrack without end: each line ends in bounded time,
// plain from where the engine gave up, with one warning.
TEST(DefinitionLexer, HostileDefinitionsCannotHangAScan) {
  // The three cases are a context that includes itself and opens on a zero-width lookahead, the
  // nested quantifier (a+)+b run on a string of "a" with no "b", and a child that ends its parent
  // with a zero-width match.
  const HostileCase cases[] = {
      {"contexts that open on nothing inside each other",
       R"(<context id="t"><include><context id="deep" style-ref="s"><start>(?=a)</start><include><context ref="deep"/></include></context></include></context>)",
       "aaa"},
      {"nested quantifiers",
       R"(<context id="t"><include><context style-ref="s"><match>(a+)+b</match></context></include></context>)",
       std::string(40, 'a') + "c"},
      {"a zero-width end-parent pair",
       R"(<context id="t"><include><context style-ref="s"><start>(?=a)</start><include><context end-parent="true"><match>(?=a)</match></context></include></context></include></context>)",
       "xa"},
  };
  for (const HostileCase& c : cases) {
    DefinitionFolder folder;
    folder.Write("t", TestLanguage(c.definitions));
    DefinitionCatalog catalog = folder.Catalog();
    std::vector<std::string> warnings;
    // The third constructor argument receives the lexer's warnings, which are collected here so
    // they can be counted.
    const DefinitionLexer lexer(catalog, "t", [&](const std::string& w) { warnings.push_back(w); });
    const auto began = std::chrono::steady_clock::now();
    // The same lexer renders three times, so the bound below allows at most one warning over all
    // scans together, not one per scan.
    for (int i = 0; i < 3; ++i) Render(lexer, c.input);
    // A generous time bound: the test checks only that each scan ends, not how fast.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.what;
    EXPECT_LE(warnings.size(), 1u) << c.what;
  }
}

// TypeScript's definition nests three contexts for each member of a union type; a long
// union on one line must neither be cut short nor leave the next line wrong.
TEST(DefinitionLexer, NestsFarDeeperThanAHundredContexts) {
  DefinitionFolder folder;
  // p is a container in parentheses that includes itself, so each "(" opens one more level. The
  // keyword k sits beside it in the main context.
  folder.Write("t", TestLanguage(Main(
                        R"(<context id="p" style-ref="s"><start>\(</start><end>\)</end><include><context ref="p"/></include></context><context style-ref="kw"><keyword>k</keyword></context>)")));
  DefinitionCatalog catalog = folder.Catalog();
  std::vector<std::string> warnings;
  const DefinitionLexer lexer(catalog, "t", [&](const std::string& w) { warnings.push_back(w); });
  // 300 levels, well past a hundred. The whole run must be one s span, and the k after it and the
  // k on the next line must still be keywords. That shows the state after the first line is back
  // in the main context.
  const std::string nested = std::string(300, '(') + std::string(300, ')');
  EXPECT_EQ(Render(lexer, nested + " k\nk"), "[s:" + nested + "] [kw:k]\n[kw:k]");
  // No warning means the nesting was never cut.
  EXPECT_TRUE(warnings.empty());
}

struct BrokenCase {
  const char* what;
  std::string text;
  const char* message;  // expected in the error after "file:"
};

TEST(DefinitionLexer, BrokenDefinitionsNameFileLineAndReason) {
  const BrokenCase cases[] = {
      {"not XML", TestLanguage(Main("")).substr(0, 200) + "<", ""},
      {"an expression that does not compile",
       TestLanguage(Main(R"(<context style-ref="s"><match>(a</match></context>)")),
       ":14: the expression \"(a\" does not compile"},
      {"a reference to no context", TestLanguage(Main(R"(<context ref="nothing"/>)")),
       ":14: no context \"t:nothing\""},
      {"no main context", TestLanguage(R"(<context id="x"><match>a</match></context>)"),
       ": no main context: no <context id=\"t\">"},
      {"a flag that is neither true nor false",
       TestLanguage(Main(R"(<context once-only="maybe"><match>a</match></context>)")),
       ":14: the attribute once-only is \"maybe\", not true or false"},
      {"an unknown named expression",
       TestLanguage(Main(R"(<context><match>\%{none}</match></context>)")),
       ":14: \\%{none} names no <define-regex>"},
      {"named expressions in a loop",
       TestLanguage(Main(
           R"(<context><match>\%{a}</match></context>)",
           R"(<define-regex id="a">\%{b}</define-regex><define-regex id="b">\%{a}</define-regex>)")),
       "nest too deep or loop"},
      {"contexts that include one another's children",
       TestLanguage(Main(
           R"(<context ref="a:*"/>)",
           R"(<context id="a"><include><context ref="b:*"/></include></context><context id="b"><include><context ref="a:*"/></include></context>)")),
       "include one another in a loop"},
  };
  // Each case gets a fresh folder, and the constructor must throw DefinitionError instead of
  // building.
  for (const BrokenCase& c : cases) {
    DefinitionFolder folder;
    folder.Write("t", c.text);
    DefinitionCatalog catalog = folder.Catalog();
    try {
      const DefinitionLexer lexer(catalog, "t");
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const DefinitionError& error) {
      const std::string message = error.what();
      // Every message begins with the full path of the file and a colon.
      EXPECT_TRUE(message.starts_with(folder.File("t") + ":")) << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(DefinitionCatalog, EarlierFoldersWinAndMissingLanguagesAreNamed) {
  DefinitionFolder user, system;
  user.Write("t", TestLanguage(Main(R"(<context style-ref="kw"><match>u</match></context>)")));
  system.Write("t", TestLanguage(Main(R"(<context style-ref="kw"><match>s</match></context>)")));
  system.Write(
      "other-file-name",
      TestLanguage(Main(R"(<context style-ref="kw"><match>v</match></context>)", ""), "", "v"));
  // The folders are given in precedence order, user first. t is in both folders and is counted
  // once. other-file-name declares the id v, so there are two headers.
  DefinitionCatalog catalog({user.Path(), system.Path()});
  ASSERT_EQ(catalog.Headers().size(), 2u);
  EXPECT_EQ(catalog.Headers()[0].globs, std::vector<std::string>{"*.t"});
  // The user's t wins: it styles "u", and the "s" from the system copy stays plain.
  EXPECT_EQ(Render(DefinitionLexer(catalog, "t"), "us"), "[kw:u]s");
  try {
    DefinitionLexer lexer(catalog, "nothing");
    ADD_FAILURE() << "loaded";
  } catch (const DefinitionError& error) {
    // A language that no folder defines gives this exact message, with no file prefix.
    EXPECT_STREQ(error.what(), "no syntax definition of the language \"nothing\" is installed");
  }
}

}  // namespace
}  // namespace tessaly::langdef
