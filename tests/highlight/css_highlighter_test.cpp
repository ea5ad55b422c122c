/*
 * Drives TCssHighlighter through its cursor interface: SetLine starts a line, TokenKind, TokenText
 * and TokenAttribute describe the current token, Next advances, AtLineEnd stops and GetRange gives
 * the state reached. Scan turns that walk into "kind:text" text, so that a parameterised table of
 * lines, each with a starting range, can be checked in one place. The other tests check the
 * highlighter's description, its identifier character set, its default attributes, its encoding
 * switch, the registered instance's look, and the attribute-change hook.
 */
#include "highlight/css_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// The tokens of one line as "kind:text" items separated by blanks, then the range reached;
// "STALL" when the scan stops advancing.
std::string Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::string out;
  highlighter.SetLine(line, 1);
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    // A scan that advances makes at most one token per byte. More than twice the length plus 16
    // steps means Next stopped moving, so STALL is returned rather than looping forever.
    if (count > 2 * line.size() + 16) return out + "STALL";
    out += highlighter.TokenKindName(highlighter.TokenKind());
    out += ':';
    out += highlighter.TokenText();
    out += ' ';
    highlighter.Next();
  }
  // The range is read after the last token, so it is the state the line hands to the next one.
  return out + "range " + std::to_string(highlighter.GetRange());
}

// The name is used both for the generated test name and for failure output. The range is the state
// the scan starts from.
struct ScanCase {
  const char* name;
  std::uint32_t range;
  std::string_view line;
  std::string_view expected;
};

// Without this, gtest would print the struct's raw bytes, including NULs and CRs, when a case
// fails.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class CssScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CssScan, GivesTokens) {
  // A fresh highlighter for each case, so no range is left over from another case.
  TCssHighlighter css;
  // The range is set before Scan calls SetLine, so the line is scanned from that state.
  css.SetRange(GetParam().range);
  EXPECT_EQ(Scan(css, GetParam().line), GetParam().expected);
}

using namespace std::string_view_literals;

// Line break characters can reach a scanner inside a line (a lone CR stays in its line);
// each is a blank of its own and never stops the scan, inside a comment too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CssScan,
    testing::Values(ScanCase{"LoneCrInComment", TCssHighlighter::rsBlockComment, "a\rb */c",
                             "tkComment:a tkSpace:\r tkComment:b */ tkIdentifier:c range 0"},
                    ScanCase{"CrLfInComment", TCssHighlighter::rsBlockComment, "\r\nx",
                             "tkSpace:\r\n tkComment:x range 1"},
                    ScanCase{"LfInComment", TCssHighlighter::rsBlockComment, "\n",
                             "tkSpace:\n range 1"},
                    ScanCase{"CommentOpenedBeforeCr", TCssHighlighter::rsNormal, "/*\r*/",
                             "tkComment:/* tkSpace:\r tkComment:*/ range 0"},
                    ScanCase{"StringStopsBeforeCr", TCssHighlighter::rsNormal, "'ab\rc'",
                             "tkString:'ab tkSpace:\r tkIdentifier:c tkString:' range 0"},
                    ScanCase{"EmbeddedNulIsBlank", TCssHighlighter::rsNormal, "a\0\0 b"sv,
                             "tkIdentifier:a tkSpace:\0\0  tkIdentifier:b range 0"sv},
                    ScanCase{"EmbeddedNulInsideComment", TCssHighlighter::rsBlockComment, "a\0b"sv,
                             "tkComment:a\0b range 1"sv},
                    ScanCase{"UnknownRangeCountsAsNormal", 77, "top", "tkKey:top range 0"},
                    ScanCase{"KeywordsIgnoreCase", TCssHighlighter::rsNormal, "WiDtH Pt PX widths",
                             "tkKey:WiDtH tkSpace:  tkKey:Pt tkSpace:  tkKey:PX tkSpace:  "
                             "tkIdentifier:widths range 0"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(CssHighlighter, KeepsMultiByteCharactersWholeOnlyInUtf8) {
  TCssHighlighter css;
  // In the default UTF-8 mode the two-byte sequence stays one unknown token. The "!" that follows
  // is unknown as well.
  EXPECT_EQ(Scan(css, "\xC3\xA9!"), "tkUnknown:\xC3\xA9 tkUnknown:! range 0");
  css.SetEncoding(Encoding::Cp1252);
  // After the switch to Cp1252 the same bytes split into one token each.
  EXPECT_EQ(Scan(css, "\xC3\xA9"), "tkUnknown:\xC3 tkUnknown:\xA9 range 0");
}

TEST(CssHighlighter, DescribesItself) {
  TCssHighlighter css;
  EXPECT_EQ(css.LanguageName(), "Cascading Stylesheets");
  EXPECT_EQ(css.DefaultFilter(), "Cascading Stylesheets (*.css)|*.css");
  EXPECT_EQ(css.GetRange(), TCssHighlighter::rsNormal);
  const CharSet chars = css.IdentifierChars();
  // Identifier characters include digits, both letter cases, underscore, and the byte values 192
  // to 255 except 215 and 247.
  for (const int c : std::initializer_list<int>{'0', '9', 'A', 'Z', '_', 'a', 'z', 192, 214, 216,
                                                246, 248, 255}) {
    EXPECT_TRUE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  for (const int c : std::initializer_list<int>{'-', '.', ' ', 127, 191, 215, 247}) {
    EXPECT_FALSE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  // Each kDefault* index maps to the matching attribute of this instance.
  EXPECT_EQ(css.DefaultAttribute(kDefaultComment), css.CommentAttri());
  EXPECT_EQ(css.DefaultAttribute(kDefaultIdentifier), css.IdentifierAttri());
  EXPECT_EQ(css.DefaultAttribute(kDefaultKeyword), css.KeyAttri());
  EXPECT_EQ(css.DefaultAttribute(kDefaultString), css.StringAttri());
  EXPECT_EQ(css.DefaultAttribute(kDefaultWhitespace), css.SpaceAttri());
  EXPECT_EQ(css.DefaultAttribute(kDefaultSymbol), css.SymbolAttri());
  // Indexes past the last kind, and negative ones, give null.
  EXPECT_EQ(css.DefaultAttribute(6), nullptr);
  EXPECT_EQ(css.DefaultAttribute(-1), nullptr);
}

TEST(CssHighlighter, UnknownCharactersShareTheIdentifierLook) {
  TCssHighlighter css;
  css.SetLine(";", 1);
  EXPECT_EQ(css.TokenKind(), TCssHighlighter::tkUnknown);
  // A tkUnknown token is drawn with the identifier attribute.
  EXPECT_EQ(css.TokenAttribute(), css.IdentifierAttri());
  css.Next();
  EXPECT_TRUE(css.AtLineEnd());
  // Once the line is ended there is no current token, so the attribute is null.
  EXPECT_EQ(css.TokenAttribute(), nullptr);
}

// The registered instance carries the window settings as changes against the recorded
// class defaults, so the colour settings' "Restore Defaults" source and the defaults match.
TEST(CssHighlighter, RegisteredInstanceHasTheCodeExporterLook) {
  // Looked up by id, with "CSS" as its item name and "csCSS" as its scheme extension.
  const LanguageInfo* language = FindLanguage("css");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->item, "CSS");
  EXPECT_EQ(language->schemeExtension, "csCSS");
  const StyleTable styles = language->defaultStyles();
  struct Expected {
    const char* name;
    Color foreground;
    FontStyles style;
    FontStyles classStyle;
  };
  const Expected expected[] = {
      {"Comment", kGray, kItalic, kItalic},
      {"Identifier", kGreen, 0, 0},
      {"Key", kNavy, kBold, kBold},
      {"Number", kFuchsia, 0, 0},
      {"Space", kNoColor, 0, 0},
      {"String", kBlue, kBold, 0},
      {"Symbol", kNavy, kBold, 0},
  };
  // Exactly seven attributes, checked in order against the table above.
  ASSERT_EQ(styles.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    // Taking the address only checks that indexing gives a Style living in the table.
    const Style* attribute = &styles[i];
    const Expected& e = expected[i];
    EXPECT_EQ(attribute->name, e.name);
    EXPECT_EQ(attribute->foreground, e.foreground) << e.name;
    EXPECT_EQ(attribute->background, kNoColor) << e.name;
    EXPECT_EQ(attribute->fontStyle, e.style) << e.name;
  }
}

TEST(CssHighlighter, AttributeChangesReachHookedListeners) {
  TCssHighlighter css;
  int calls = 0;
  // The hook takes a plain function and a context pointer, so the captureless lambda gets its
  // counter back through the void pointer.
  css.HookAttributeChange([](void* count, TCustomHighlighter&) { ++*static_cast<int*>(count); },
                          &calls);
  ApplyFormSettings(css);
  // The test expects exactly eight change notifications from applying the form settings.
  EXPECT_EQ(calls, 8);
}

}  // namespace
}  // namespace tessaly
