// The CSS markups: the classes a page uses agree with its stylesheet and with the inline
// looks, numbered lines stay out of the code a reader copies, pages are HTML5 with their
// charset and an escaped title, and RTF takes a theme's colours and numbers.
#include "export/css_html_exporter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "export/code_export.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// A few lines that give most languages several kinds of token.
const LineList kSample{{"#include <x> // note", "x = \"a<b&c\" + 42; 'q' /* c */",
                        "<p class=\"v\">&amp;</p> $var := sub;", "", "  end."}};

struct Exported {
  std::unique_ptr<Highlighter> highlighter;
  std::string text;
};

Exported Export(const LanguageInfo& language, const Theme& theme, HtmlOutputOptions options,
                LineNumbering numbering = {}, bool page = false) {
  Exported result{NewHighlighter(language), {}};
  result.highlighter->SetStyles(ThemedStyles(theme, language.defaultStyles()));
  CodeExporter exporter;
  exporter.SetHighlighter(result.highlighter.get());
  exporter.SetTheme(theme);
  exporter.SetLineNumbering(numbering);
  exporter.SetCreateHTMLFragment(!page);
  result.text = exporter.ExportCode(kSample, CodeFormat::kHtml, options, {});
  return result;
}

HtmlOutputOptions Markup(HtmlMarkup markup) {
  HtmlOutputOptions options;
  options.markup = markup;
  return options;
}

// The text of the markup as a reader copies it: tags dropped, references read back.
std::string VisibleText(std::string_view html) {
  static const std::map<std::string_view, char> kReferences{
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    if (html[at] == '<') {
      at = html.find('>', at);
      at = at == std::string_view::npos ? html.size() : at + 1;
      continue;
    }
    bool replaced = false;
    for (const auto& [reference, character] : kReferences) {
      if (html.substr(at, reference.size()) == reference) {
        text += character;
        at += reference.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) text += html[at++];
  }
  return text;
}

std::string Between(const std::string& text, std::string_view start, std::string_view end) {
  const auto from = text.find(start);
  if (from == std::string::npos) return {};
  const auto to = text.find(end, from + start.size());
  return text.substr(from + start.size(), to - from - start.size());
}

// Every piece of the text that lies between an occurrence of start and the next end.
std::vector<std::string> AllBetween(const std::string& text, std::string_view start,
                                    std::string_view end) {
  std::vector<std::string> pieces;
  for (auto from = text.find(start); from != std::string::npos; from = text.find(start, from)) {
    from += start.size();
    const auto to = text.find(end, from);
    if (to == std::string::npos) break;
    pieces.push_back(text.substr(from, to - from));
  }
  return pieces;
}

bool AllOf(std::string_view text, std::string_view characters) {
  return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

std::vector<Theme> Themes() {
  std::vector<Theme> themes{LoadTheme("classic"), LoadTheme("tessaly")};
  // A scheme file of the system's shows the reading end to end, when it is installed.
  try {
    themes.push_back(LoadTheme("solarized-dark"));
  } catch (const ThemeError&) {
  }
  return themes;
}

const std::string kCode = "\r\n";

// Every class a page uses has the rule its theme gives it (or looks like the text, and needs
// none); an inline span carries exactly the declarations of its class's rule; and both
// markups show the same text as the input.
TEST(CssMarkup, ClassesAgreeWithTheStylesheetAndTheInlineLooks) {
  std::string input;
  for (const std::string& line : kSample.lines) input += line + kCode;
  for (const Theme& theme : Themes()) {
    for (const LanguageInfo& language : Languages()) {
      SCOPED_TRACE(theme.id + " / " + std::string(language.id));
      const Exported classes = Export(language, theme, Markup(HtmlMarkup::kClasses), {}, true);
      const Exported inlined = Export(language, theme, Markup(HtmlMarkup::kInline));
      const std::string stylesheet = Between(classes.text, "<style>", "</style>");
      std::map<std::string, std::string> rules;
      for (const std::string& rule : AllBetween(stylesheet, ".tessaly .", "}")) {
        const auto brace = rule.find('{');
        ASSERT_NE(brace, std::string::npos) << rule;
        rules[rule.substr(0, brace)] = rule.substr(brace + 1);
      }
      const StyleTable& styles = classes.highlighter->styles();
      const ClassLooks looks = ClassLooksOf(styles);
      CodeFrame frame;
      frame.background = theme.languageColours ? kWhite : theme.background;
      frame.foreground = theme.languageColours ? kBlack : theme.foreground;
      std::set<std::string> ruleTexts;
      for (const std::string& name : AllBetween(classes.text, "<span class=\"", "\">")) {
        ASSERT_TRUE(AllOf(name, "abcdefghijklmnopqrstuvwxyz")) << name;
        const TokenClassInfo* info = nullptr;
        for (const TokenClassInfo& candidate : TokenClasses()) {
          if (candidate.cssClass == name) info = &candidate;
        }
        ASSERT_NE(info, nullptr) << name;
        const auto& look = looks[static_cast<std::size_t>(info->tokenClass)];
        ASSERT_TRUE(look.has_value()) << name;
        const std::string declarations = CssDeclarations(*look, frame);
        EXPECT_EQ(rules.contains(name) ? rules[name] : "", declarations) << name;
        ruleTexts.insert(declarations);
      }
      for (const std::string& style : AllBetween(inlined.text, "<span style=\"", "\">")) {
        EXPECT_TRUE(ruleTexts.contains(style)) << style;
      }
      EXPECT_EQ(VisibleText(Between(classes.text, "<code>", "</code>")), input);
      EXPECT_EQ(VisibleText(Between(inlined.text, "<code>", "</code>")), input);
    }
  }
}

// The numbers are a column of their own, hidden from selection: the code a reader copies is
// the input and nothing else, and each line has its number beside it.
TEST(CssMarkup, LineNumbersStayOutOfTheCodeAndCountFromTheStart) {
  for (const HtmlMarkup markup : {HtmlMarkup::kInline, HtmlMarkup::kClasses}) {
    const Exported result =
        Export(*FindLanguage("cpp"), LoadTheme("tessaly"), Markup(markup), {true, 998});
    std::string input;
    for (const std::string& line : kSample.lines) input += line + kCode;
    EXPECT_EQ(VisibleText(Between(result.text, "<code>", "</code>")), input);
    const std::string numbers = Between(result.text, "<pre class=\"tessaly-ln\"", "</pre>");
    EXPECT_EQ(numbers.substr(numbers.find('>') + 1), "998\r\n999\r\n1000\r\n1001\r\n1002\r\n");
    EXPECT_NE(numbers.find("aria-hidden=\"true\""), std::string::npos);
    if (markup == HtmlMarkup::kInline) {
      EXPECT_NE(numbers.find("user-select:none"), std::string::npos) << numbers;
      // Both columns in one font, so that their lines stand side by side.
      const std::string code = Between(result.text, "<pre class=\"tessaly-code\"", ">");
      EXPECT_NE(numbers.find("font-family:'Courier New',monospace"), std::string::npos) << numbers;
      EXPECT_NE(code.find("font-family:'Courier New',monospace"), std::string::npos) << code;
    }
  }
  const std::string css = CodeStylesheet(CodeFrame{}, ClassLooksOf(LoadTheme("tessaly")));
  EXPECT_NE(css.find(".tessaly pre.tessaly-ln{"), std::string::npos);
  EXPECT_NE(Between(css, ".tessaly pre.tessaly-ln{", "}").find("user-select:none"),
            std::string::npos);
}

// Code wrapped in the user's own header and footer (the desktop program's choice) cannot rely
// on a page head of ours: the classes markup brings its rules with the code, inline looks need
// none, and the user's header and footer stand as they are.
TEST(CssMarkup, CodeInTheUsersHeaderAndFooterBringsTheClassesRules) {
  const LanguageInfo& cpp = *FindLanguage("cpp");
  auto highlighter = NewHighlighter(cpp);
  highlighter->SetStyles(ThemedStyles(LoadTheme("tessaly"), cpp.defaultStyles()));
  const WrapTemplates templates{{"<html><body>"}, {"</body></html>"}};
  for (const HtmlMarkup markup : {HtmlMarkup::kInline, HtmlMarkup::kClasses}) {
    CodeExporter exporter;
    exporter.SetHighlighter(highlighter.get());
    exporter.SetTheme(LoadTheme("tessaly"));
    exporter.SetCreateHTMLFragment(true);
    HtmlOutputOptions options = Markup(markup);
    options.addHeaderFooter = true;
    const std::string page = exporter.ExportCode(kSample, CodeFormat::kHtml, options, templates);
    EXPECT_TRUE(page.starts_with("<html><body>\r\n")) << page;
    EXPECT_TRUE(page.ends_with("</body></html>\r\n")) << page;
    const std::string style = Between(page, "<style>", "</style>");
    if (markup == HtmlMarkup::kInline) {
      EXPECT_EQ(page.find("<style>"), std::string::npos);
      continue;
    }
    EXPECT_LT(page.find("</style>"), page.find("<pre"));
    for (const std::string& name : AllBetween(page, "<span class=\"", "\">")) {
      EXPECT_NE(style.find(".tessaly ." + name + "{"), std::string::npos) << name;
    }
  }
}

TEST(CssMarkup, PagesAreHtml5WithCharsetAndAnEscapedTitle) {
  const LanguageInfo& python = *FindLanguage("python");
  auto highlighter = NewHighlighter(python);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    for (const HtmlMarkup markup : {HtmlMarkup::kInline, HtmlMarkup::kClasses}) {
      CodeExporter exporter;
      exporter.SetHighlighter(highlighter.get());
      exporter.SetEncoding(encoding);
      exporter.SetCreateHTMLFragment(false);
      exporter.CssHtml().SetTitle("a<b>&\"c\".py");
      exporter.SetHtmlFontName("Mono';}</style><script>x()</script>");
      const std::string page =
          exporter.ExportCode({{"x = 1"}}, CodeFormat::kHtml, Markup(markup), {});
      EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n")) << page;
      EXPECT_NE(page.find(encoding == Encoding::Utf8 ? "<meta charset=\"utf-8\">"
                                                     : "<meta charset=\"windows-1252\">"),
                std::string::npos);
      EXPECT_NE(page.find("<title>a&lt;b&gt;&amp;&quot;c&quot;.py</title>"), std::string::npos);
      EXPECT_EQ(page.find("<script"), std::string::npos) << page;
      EXPECT_NE(page.find("font-family:'Monostylescriptxscript',monospace"), std::string::npos);
      EXPECT_TRUE(page.ends_with("</body>\r\n</html>\r\n"));
      // An empty input is a whole page too.
      EXPECT_TRUE(
          exporter.EmptyDocument(CodeFormat::kHtml, Markup(markup)).starts_with("<!DOCTYPE html>"));
    }
  }
}

TEST(CssMarkup, ClassicThemeAndNoNumbersLeaveTheClassicExportsAsTheyWere) {
  const LanguageInfo& cpp = *FindLanguage("cpp");
  auto highlighter = NewHighlighter(cpp);
  for (const CodeFormat format : {CodeFormat::kHtml, CodeFormat::kRtf}) {
    CodeExporter plain;
    plain.SetHighlighter(highlighter.get());
    CodeExporter themed;
    themed.SetHighlighter(highlighter.get());
    themed.SetTheme(LoadTheme("classic"));
    themed.SetLineNumbering({false, 5});
    EXPECT_EQ(themed.ExportCode(kSample, format, {}, {}),
              plain.ExportCode(kSample, format, {}, {}));
  }
}

TEST(RtfExport, TakesTheThemesColoursAndNumbersEachLineInAGroupOfItsOwn) {
  const Theme theme = LoadTheme("tessaly");
  const LanguageInfo& cpp = *FindLanguage("cpp");
  auto highlighter = NewHighlighter(cpp);
  highlighter->SetStyles(ThemedStyles(theme, cpp.defaultStyles()));
  CodeExporter exporter;
  exporter.SetHighlighter(highlighter.get());
  exporter.SetTheme(theme);
  exporter.SetLineNumbering({true, 9});
  LineList lines;
  for (int i = 0; i < 3; ++i) lines.lines.push_back("int x; // {brace}");
  const std::string rtf = exporter.ExportCode(lines, CodeFormat::kRtf, {}, {});
  // The table holds the theme's text, background and line number colours.
  const std::string table = Between(rtf, "{\\colortbl", "}");
  EXPECT_NE(table.find("\\red31\\green35\\blue40;"), std::string::npos) << table;
  EXPECT_NE(table.find("\\red255\\green255\\blue255;"), std::string::npos) << table;
  EXPECT_NE(table.find("\\red140\\green149\\blue159;"), std::string::npos) << table;
  EXPECT_NE(rtf.find("\\fs20 \\cf"), std::string::npos);
  EXPECT_NE(rtf.find("\\cbpat"), std::string::npos);
  std::vector<std::string> numbers;
  // A number's group: its colour, one blank, the number padded to the widest, one blank.
  for (const std::string& group : AllBetween(rtf, "{\\plain\\f0\\fs20\\cf", " }")) {
    const auto blank = group.find(' ');
    if (blank == std::string::npos || !AllOf(group.substr(0, blank), "0123456789")) continue;
    const std::string number = group.substr(blank + 1);
    const std::string digits = number.starts_with(' ') ? number.substr(1) : number;
    if (AllOf(digits, "0123456789")) numbers.push_back(number);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{" 9", "10", "11"}));
  EXPECT_NE(rtf.find("\\{brace\\}"), std::string::npos);
}

}  // namespace
}  // namespace tessaly
