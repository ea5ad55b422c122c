/*
 * Tests CodeExportPage, the page that exports source code as HTML or RTF. It runs against fake
 * panes, a fake rich view and a fake desktop that records errors, notices, clipboard contents and
 * file requests. The fixture points XDG_RUNTIME_DIR at a temporary folder, so the page's private
 * work file lands there, and it restores the variable afterwards. Tests drive the page through its
 * control handlers and Export, then check the outputs, the work file, the clipboard and the
 * desktop's records. The last test queues work through a runner to check exports made beside the
 * window.
 */
#include "app/code_export_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/fakes.h"
#include "app/file_page.h"
#include "app/pane_commands.h"
#include "core/replace_all.h"
#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using test::FakeRichView;

// Positions in page.languages(), as passed to LanguageChanged and WorkingHighlighter.
constexpr int kPascal = 12;
constexpr int kXml = 7;
// The third line holds "<", "&" and double quotes, which the HTML tests look for as entities.
const LineList kPascalSource{{"program Hello;", "begin", "  WriteLn('a < b & \"c\"');", "end."},
                             false};

// The page with fake panes, its private temporary folder (where the work file goes) in a
// folder of the test's own.
class CodeExportPageTest : public ::testing::Test {
 protected:
  // page is declared last, so the panes, desktop and templates it refers to already exist when it
  // is made.
  CodeExportPageTest() : page(input, htmlOutput, rtfOutput, desktop, templates) {
    // Edits made to the fake input pane run InputChanged on the page.
    input.onEdit = [this] { page.InputChanged(); };
  }
  void SetUp() override {
    // The old value is kept for TearDown; if the variable was unset before, it is unset again
    // afterwards.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) savedRuntime_ = old;
    ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }
  void TearDown() override {
    if (savedRuntime_) {
      ::setenv("XDG_RUNTIME_DIR", savedRuntime_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }

  // The work file that HTML and RTF exports write; minimum code writes none.
  std::string WorkFile() const { return runtime_.File("tessaly/tmp-export-converter.tmp"); }
  std::string HtmlText() { return JoinLines(htmlOutput.lines(), "\n"); }
  void FillOutputs() {
    htmlOutput.SetLines(LineList{{"old html"}, false});
    // Both outputs get content, so a test can see which of them a control empties.
    rtfOutput.shown = "{\\rtf1 old}";
  }

  test::TempDir runtime_;
  std::optional<std::string> savedRuntime_;
  FakePane input, htmlOutput;
  FakeRichView rtfOutput;
  FakeDesktop desktop;
  HeaderFooterTemplates templates;
  CodeExportPage page;
};

TEST_F(CodeExportPageTest, StartsWithHtmlAndTheHtmlHighlighterEverywhere) {
  // Thirteen languages, index 0 chosen at first, and one highlighter object shared by the input
  // pane and both exporters.
  ASSERT_EQ(page.languages().size(), 13u);
  EXPECT_EQ(page.language(), 0);
  EXPECT_EQ(input.highlighter, &page.WorkingHighlighter(0));
  EXPECT_EQ(page.exporter().Html().Highlighter(), &page.WorkingHighlighter(0));
  EXPECT_EQ(page.exporter().Rtf().Highlighter(), &page.WorkingHighlighter(0));
}

// Every control of the page empties exactly the outputs its setting concerns.
TEST_F(CodeExportPageTest, EachControlEmptiesTheOutputItConcerns) {
  struct Case {
    const char* control;
    std::function<void(CodeExportPage&)> change;
    bool emptiesHtml, emptiesRtf;
  };
  const Case cases[] = {
      {"language", [](CodeExportPage& p) { p.LanguageChanged(kPascal); }, true, false},
      {"format RTF", [](CodeExportPage& p) { p.FormatChanged(false); }, true, true},
      {"format HTML", [](CodeExportPage& p) { p.FormatChanged(true); }, true, true},
      {"HTML font", [](CodeExportPage& p) { p.HtmlFontChanged("Arial"); }, true, false},
      {"HTML size", [](CodeExportPage& p) { p.HtmlSizeChanged(kHtmlSize5); }, true, false},
      {"RTF font", [](CodeExportPage& p) { p.RtfFontChanged("Arial"); }, false, true},
      {"RTF size", [](CodeExportPage& p) { p.RtfSizeChanged("12"); }, false, true},
      {"RTF size not a number", [](CodeExportPage& p) { p.RtfSizeChanged("1x"); }, false, true},
      {"input edited", [](CodeExportPage& p) { p.InputChanged(); }, true, true},
      {"HTML Output", [](CodeExportPage& p) { p.HtmlOutputClicked(); }, true, false},
      {"Color Scheme", [](CodeExportPage& p) { p.ColorSchemeClicked(); }, true, true},
  };
  // The outputs are refilled for each case, so each check sees only the effect of its own control.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    FillOutputs();
    c.change(page);
    EXPECT_EQ(htmlOutput.IsEmpty(), c.emptiesHtml);
    EXPECT_EQ(rtfOutput.shown.empty(), c.emptiesRtf);
  }
}

TEST_F(CodeExportPageTest, LanguageGoesToThePaneAndBothExportersAndKeepsAnRtfResult) {
  input.SetLines(kPascalSource);
  page.FormatChanged(false);
  page.Export();
  // Copied, because rtfOutput.shown changes under later controls.
  const std::string rtf = rtfOutput.shown;
  ASSERT_FALSE(rtf.empty());
  // A language change empties only the HTML output, so the RTF result stays; the RTF font change
  // below then empties it.
  page.LanguageChanged(kPascal);
  EXPECT_EQ(rtfOutput.shown, rtf);
  Highlighter* pascal = &page.WorkingHighlighter(kPascal);
  EXPECT_EQ(&page.WorkingHighlighter(), pascal);
  EXPECT_EQ(input.highlighter, pascal);
  EXPECT_EQ(page.exporter().Html().Highlighter(), pascal);
  EXPECT_EQ(page.exporter().Rtf().Highlighter(), pascal);
  page.RtfFontChanged("Arial");
  EXPECT_TRUE(rtfOutput.shown.empty());
}

TEST_F(CodeExportPageTest, FontAndSizeControlsSetTheExporters) {
  page.HtmlFontChanged("DejaVu Sans Mono");
  page.HtmlSizeChanged(kHtmlSizeDefault);
  page.RtfFontChanged("Liberation Mono");
  // RtfSizeChanged tells whether the text was taken as a size.
  EXPECT_TRUE(page.RtfSizeChanged("14"));
  EXPECT_EQ(page.exporter().Html().Font().name, "DejaVu Sans Mono");
  EXPECT_EQ(page.exporter().Html().HtmlSize(), kHtmlSizeDefault);
  EXPECT_EQ(page.exporter().Rtf().Font().name, "Liberation Mono");
  EXPECT_EQ(page.exporter().Rtf().Font().size, 14);
  EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(CodeExportPageTest, SizeTextThatIsNoNumberShowsAnErrorAndKeepsTheSize) {
  ASSERT_TRUE(page.RtfSizeChanged("16"));
  // Each of these texts is refused with the same form of message; the size stays 16 and the RTF
  // output is still emptied.
  for (const char* text : {"", "1x", "abc", "12.5", "99999999999", "2000000000"}) {
    SCOPED_TRACE(text);
    rtfOutput.shown = "{\\rtf1 old}";
    desktop.errors.clear();
    EXPECT_FALSE(page.RtfSizeChanged(text));
    ASSERT_EQ(desktop.errors.size(), 1u);
    EXPECT_EQ(desktop.errors[0], std::string("'") + text + "' is not a valid integer value");
    EXPECT_EQ(page.exporter().Rtf().Font().size, 16);
    EXPECT_TRUE(rtfOutput.shown.empty());
  }
}

TEST_F(CodeExportPageTest, HtmlExportColoursTheCodeAndKeepsTheWorkFile) {
  input.SetLines(kPascalSource);
  page.LanguageChanged(kPascal);
  page.Export();
  const std::string html = HtmlText();
  // rfind from 0 tests for a prefix; the two spaces after "font" are part of the exporter's
  // output.
  EXPECT_EQ(html.rfind("<pre>\n<code><font  size=3 face=\"Courier New\">", 0), 0u) << html;
  EXPECT_NE(html.find("<b>end</b>."), std::string::npos) << html;
  EXPECT_NE(html.find("a &lt; b &amp; &quot;c&quot;"), std::string::npos) << html;
  EXPECT_NE(html.find("</code></pre>"), std::string::npos);
  EXPECT_TRUE(htmlOutput.Lines().writeLfOnly);  // filled by the program: saves with LF
  // The work file holds the same lines as the HTML pane.
  EXPECT_EQ(SplitLines(test::ReadFile(WorkFile())).lines, htmlOutput.lines());
  EXPECT_TRUE(rtfOutput.shown.empty());
  EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(CodeExportPageTest, RtfExportShowsTheDocumentAndIgnoresHtmlOptions) {
  input.SetLines(kPascalSource);
  page.LanguageChanged(kPascal);
  page.RtfSizeChanged("12");
  // HTML options set before switching to RTF; they change nothing in the RTF, and the HTML pane
  // stays empty.
  page.options().minimumCode = true;
  page.options().addHeaderFooter = true;
  page.FormatChanged(false);
  page.Export();
  const std::string& rtf = rtfOutput.shown;
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // Size 12 appears as \fs24, because RTF counts font sizes in half points.
  EXPECT_NE(rtf.find("\\fs24 "), std::string::npos);
  EXPECT_NE(rtf.find("Courier New"), std::string::npos);
  EXPECT_NE(rtf.find("\\b begin"), std::string::npos) << rtf;
  EXPECT_EQ(test::ReadFile(WorkFile()), rtf);
  EXPECT_TRUE(htmlOutput.IsEmpty());
}

TEST_F(CodeExportPageTest, MinimumCodeOnlyEscapesAndGivesTheSameOutputTwice) {
  // With minimum code the first non-ASCII character stays as UTF-8 bytes and the second becomes
  // &copy;; full conversion then also turns the first into &eacute;, as the expectations below
  // show.
  input.SetLines(LineList{{"a & b < \"c\" > d", "caf\xC3\xA9 \xC2\xA9"}, true});
  page.options().minimumCode = true;
  page.Export();
  const std::vector<std::string> optimal{"a &amp; b &lt; &quot;c&quot; &gt; d",
                                         "caf\xC3\xA9 &copy;"};
  EXPECT_EQ(htmlOutput.lines(), optimal);
  EXPECT_TRUE(htmlOutput.Lines().writeLfOnly);  // filled by the program: saves with LF
  EXPECT_FALSE(std::filesystem::exists(WorkFile()));
  // A second export over the same input gives the same lines.
  page.Export();
  EXPECT_EQ(htmlOutput.lines(), optimal);

  page.options().fullConversion = true;
  page.Export();
  EXPECT_EQ(htmlOutput.lines()[1], "caf&eacute; &copy;");
}

// The page through the desktop: classes, numbered lines and a theme give the same
// HTML5 page as the command line, titled "Untitled"; a theme that cannot be read stops the
// export with an error.
TEST_F(CodeExportPageTest, CssMarkupWritesAThemedHtml5PageWithNumberedLines) {
  input.SetLines(LineList{{"# note", "x = \"s\""}, false});
  // Python is chosen by a file name, so the test does not rest on its position in the list.
  page.LanguageChanged(LanguageIndexForFile("x.py"));
  page.options().markup = HtmlMarkup::kClasses;
  page.options().theme = "tessaly";
  page.options().lineNumbers = true;
  page.Export();
  const std::string html = HtmlText();
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html;
  EXPECT_NE(html.find("<title>Untitled</title>"), std::string::npos);
  // Line numbers form their own pre block marked aria-hidden, one number per line of input: 1 and
  // 2 for the two lines here.
  EXPECT_NE(html.find("aria-hidden=\"true\">1\n2\n</pre>"), std::string::npos) << html;
  EXPECT_NE(html.find("<span class=\"cm\"># note"), std::string::npos) << html;
  EXPECT_NE(html.find(".tessaly .st{color:#A31515}"), std::string::npos) << html;
  // The working highlighter shows the theme's colours too.
  const StyleTable& styles = page.WorkingHighlighter().styles();
  EXPECT_EQ(styles[styles.Find("String")].foreground,
            LoadTheme("tessaly").LookOf(TokenClass::kString).foreground);

  // The HTML pane is emptied first, so the empty check at the end concerns the failed export.
  page.HtmlOutputClicked();
  page.options().theme = "no-such-theme";
  page.Export();
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("unknown theme"), std::string::npos);
  EXPECT_TRUE(htmlOutput.IsEmpty());
}

TEST_F(CodeExportPageTest, HeaderAndFooterWrapTheResult) {
  page.options().addHeaderFooter = true;
  page.Export();  // empty input: header, two empty lines, footer
  std::vector<std::string> expected = templates.header().lines;
  // Even empty input gives two empty lines between header and footer.
  expected.insert(expected.end(), {"", ""});
  expected.insert(expected.end(), templates.footer().lines.begin(), templates.footer().lines.end());
  EXPECT_EQ(htmlOutput.lines(), expected);

  input.SetLines(LineList{{"x & y"}, false});
  page.options().minimumCode = true;
  page.Export();
  expected = templates.header().lines;
  // With input, the pre block sits between those two empty lines.
  expected.insert(expected.end(), {"", "<pre>", "x &amp; y", "</pre>", ""});
  expected.insert(expected.end(), templates.footer().lines.begin(), templates.footer().lines.end());
  EXPECT_EQ(htmlOutput.lines(), expected);
}

TEST_F(CodeExportPageTest, EmptyInputGivesEmptyOutputInBothModes) {
  page.Export();
  EXPECT_TRUE(htmlOutput.IsEmpty());
  page.FormatChanged(false);
  page.Export();
  EXPECT_TRUE(rtfOutput.shown.empty());
  EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(CodeExportPageTest, WorkFileThatCannotBeWrittenStopsTheExportWithAMessage) {
  // A file where the private folder should be: the folder is refused.
  test::WriteFile(runtime_.File("tessaly"), "not a folder");
  input.SetLines(kPascalSource);
  page.Export();
  EXPECT_TRUE(htmlOutput.IsEmpty());
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("tmp-export-converter.tmp"), std::string::npos);
  page.options().minimumCode = true;  // needs no work file
  page.Export();
  EXPECT_FALSE(htmlOutput.IsEmpty());
  // Still one error: the minimum code export added none.
  EXPECT_EQ(desktop.errors.size(), 1u);
}

TEST_F(CodeExportPageTest, PasteAndTypingResetTheOutputs) {
  FillOutputs();
  desktop.clipboard = "program P;";
  page.Paste();
  EXPECT_EQ(input.lines(), std::vector<std::string>{"program P;"});
  EXPECT_TRUE(htmlOutput.IsEmpty());
  EXPECT_TRUE(rtfOutput.shown.empty());

  FillOutputs();
  // No text on the clipboard.
  desktop.clipboard.reset();
  page.Paste();  // no text: the pane is only emptied, no reset
  EXPECT_TRUE(input.IsEmpty());
  EXPECT_FALSE(htmlOutput.IsEmpty());
  EXPECT_FALSE(rtfOutput.shown.empty());
}

TEST_F(CodeExportPageTest, LoadResetsAfterASuccessfulReadOnly) {
  test::TempDir dir;
  test::WriteFile(dir.File("hello.pas"), "begin\nend.\n");
  FillOutputs();
  desktop.fileChoices = {dir.File("hello.pas")};
  page.LoadFile();
  // The open request gives its filter as description|pattern pairs.
  EXPECT_EQ(desktop.openRequests.back().filter, "All Files (*.*)|*.*");
  EXPECT_EQ(input.lines(), (std::vector<std::string>{"begin", "end."}));
  EXPECT_TRUE(htmlOutput.IsEmpty());
  EXPECT_TRUE(rtfOutput.shown.empty());

  FillOutputs();
  // A missing file: the pane is emptied but the outputs are kept, and the error names the file
  // after a CR LF.
  desktop.fileChoices = {dir.File("missing.pas")};
  page.LoadFile();
  EXPECT_TRUE(input.IsEmpty());
  EXPECT_FALSE(htmlOutput.IsEmpty());
  EXPECT_FALSE(rtfOutput.shown.empty());
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_EQ(desktop.errors[0], "Can not open file: \r\n" + dir.File("missing.pas"));
}

TEST_F(CodeExportPageTest, LoadChoosesTheLanguageOfTheFilesExtension) {
  test::TempDir dir;
  const struct {
    const char* file;
    int language;  // after the load; it starts as Pascal
  } cases[] = {
      {"hello.py", LanguageIndexForFile("x.py")},
      {"Page.HTML", 0},
      {"notes.txt", kPascal},  // no language claims it: the chosen one stays
      {"Makefile", kPascal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case starts from Pascal, so a file that no language claims shows that Pascal is kept.
    page.LanguageChanged(kPascal);
    test::WriteFile(dir.File(c.file), "x\n");
    desktop.fileChoices = {dir.File(c.file)};
    page.LoadFile();
    EXPECT_EQ(page.language(), c.language);
    EXPECT_EQ(input.highlighter, &page.WorkingHighlighter(c.language));
    EXPECT_EQ(page.exporter().Html().Highlighter(), &page.WorkingHighlighter(c.language));
  }
  // Guards the table above: the Python case would prove nothing if Python were index 0 or Pascal.
  EXPECT_GT(LanguageIndexForFile("x.py"), 0);
  EXPECT_NE(LanguageIndexForFile("x.py"), kPascal);
}

TEST_F(CodeExportPageTest, CopyPutsTheModesOutputOnTheClipboard) {
  input.SetLines(kPascalSource);
  page.LanguageChanged(kPascal);
  page.Export();
  page.Copy();
  // In HTML mode the lines are copied joined with CR LF, with no rich form.
  EXPECT_EQ(desktop.clipboard, JoinLines(htmlOutput.lines(), "\r\n"));
  EXPECT_FALSE(desktop.richClipboard);

  page.FormatChanged(false);
  desktop.clipboard = "kept";
  page.Copy();  // nothing exported yet: the clipboard stays
  EXPECT_EQ(desktop.clipboard, "kept");
  page.Export();
  page.Copy();
  ASSERT_TRUE(desktop.richClipboard);
  EXPECT_EQ(desktop.richClipboard->rtf, rtfOutput.shown);
  EXPECT_NE(desktop.richClipboard->html.find("begin"), std::string::npos);
  EXPECT_NE(desktop.richClipboard->html.find("<b>"), std::string::npos);
  // In RTF mode the plain text beside the RTF and its HTML form is the source joined with CR LF.
  EXPECT_EQ(desktop.clipboard, JoinLines(kPascalSource.lines, "\r\n"));
}

// The text of an HTML page: tags left out, the entities of the exporter's escaping read.
std::string ShownText(std::string_view html) {
  // Skips from "<" to the next ">", drops CR, then reads the four entities; &amp; goes last, so
  // "&amp;lt;" gives "&lt;" and not "<".
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      // A tag with no closing ">" ends the text there.
      if (i == std::string_view::npos) break;
    } else if (html[i] != '\r') {
      text += html[i];
    }
  }
  for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                          {"&gt;", ">"},
                                          {"&quot;", "\""},
                                          {"&amp;", "&"}}) {
    text = ReplaceAll(entity, character, text);
  }
  return text;
}

TEST_F(CodeExportPageTest, ClipboardHtmlOfAnRtfExportKeepsTheIndentationAndTheRtfFont) {
  const LineList source{{"def f(a):", "    if a < 1:", "        return \"x\"", "\treturn a"},
                        false};
  const auto& languages = Languages();
  const auto python = std::find_if(languages.begin(), languages.end(),
                                   [](const LanguageInfo& info) { return info.id == "python"; });
  ASSERT_NE(python, languages.end());
  input.SetLines(source);
  page.LanguageChanged(static_cast<int>(python - languages.begin()));
  page.FormatChanged(false);
  page.RtfFontChanged("DejaVu Sans Mono");
  ASSERT_TRUE(page.RtfSizeChanged("18"));
  page.Export();
  page.Copy();
  ASSERT_TRUE(desktop.richClipboard);
  const std::string& html = desktop.richClipboard->html;
  // Inside a preformatted block, where a browser shows every blank and tab as it stands.
  const std::size_t start = html.find("<pre>");
  const std::size_t end = html.find("</pre>");
  // Fails when <pre> is missing, because find then gives npos, which no position exceeds.
  ASSERT_LT(start, end) << html;
  EXPECT_NE(ShownText(html.substr(start, end - start)).find(JoinLines(source.lines, "\n")),
            std::string::npos)
      << html;
  // Size 18 of the RTF font shows as HTML size 5 in the clipboard's HTML.
  EXPECT_NE(html.find("size=5 face=\"DejaVu Sans Mono\""), std::string::npos) << html;
}

TEST_F(CodeExportPageTest, SaveWritesTheModesOutputWithItsFilter) {
  test::TempDir dir;
  input.SetLines(LineList{{"a < b"}, true});
  page.options().minimumCode = true;
  page.Export();
  desktop.fileChoices = {dir.File("out.htm")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "htm");
  EXPECT_EQ(desktop.saveRequests.back().filter,
            "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*");
  EXPECT_EQ(test::ReadFile(dir.File("out.htm")), "a &lt; b\n");  // made here: LF

  page.FormatChanged(false);
  page.Export();
  desktop.fileChoices = {dir.File("out.rtf")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "rtf");
  EXPECT_EQ(desktop.saveRequests.back().filter, "RTF files (*.rtf)|*.rtf|All Files|*.*");
  EXPECT_EQ(test::ReadFile(dir.File("out.rtf")), rtfOutput.shown);

  // A folder that does not exist makes the save fail, with the path in the error.
  desktop.fileChoices = {dir.File("no/such/folder/out.rtf")};
  page.Save();
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("no/such/folder/out.rtf"), std::string::npos);
}

TEST_F(CodeExportPageTest, SaveBeforeAnExportSavesNothingAndSaysSo) {
  input.SetLines(LineList{{"x"}, false});
  for (const bool html : {true, false}) {
    SCOPED_TRACE(html ? "HTML" : "RTF");
    page.FormatChanged(html);
    desktop.notices.clear();
    // A path that would fail if used: the page must not reach the save dialog at all.
    desktop.fileChoices = {std::string("/nonexistent/never-asked")};
    page.Save();
    EXPECT_TRUE(desktop.saveRequests.empty());
    EXPECT_EQ(desktop.notices, std::vector<std::string>{kNothingToSave});
  }
}

TEST_F(CodeExportPageTest, PreviewOpensTheHtmlOutput) {
  input.SetLines(LineList{{"x"}, false});
  page.options().minimumCode = true;
  page.Export();
  page.Preview();
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], PreviewFileName());
  // The preview file starts with the UTF-8 byte order mark, then the text with LF.
  EXPECT_EQ(test::ReadFile(PreviewFileName()), "\xEF\xBB\xBFx\n");
}

TEST_F(CodeExportPageTest, ColourChangesOfTheWorkingHighlighterReachTheNextExport) {
  input.SetLines(LineList{{"<a>"}, false});
  page.LanguageChanged(kXml);
  Highlighter& xml = page.WorkingHighlighter();
  page.Export();
  EXPECT_EQ(HtmlText().find("#FF0000"), std::string::npos);
  StyleTable red = xml.styles();
  // Red on every style of the highlighter the page exports with; the next export shows #FF0000, so
  // the exporter reads the styles when it runs.
  for (int i = 0; i < red.Count(); ++i) red[i].foreground = kRed;
  xml.SetStyles(std::move(red));
  page.Export();
  EXPECT_NE(HtmlText().find("#FF0000"), std::string::npos) << HtmlText();
}

// The desktop program exports a large input beside the window, on copies of the working
// highlighter and exporters: the result is the one an export at once gives, and a change
// made before it ends drops it.
TEST_F(CodeExportPageTest, LargeExportAndCopyBesideTheWindowGiveTheSameResultUnlessReplaced) {
  LineList source;
  // The four lines repeat until there are at least 100000, enough that Export hands the work to
  // the runner.
  while (source.lines.size() < 100000) {
    source.lines.insert(source.lines.end(), kPascalSource.lines.begin(), kPascalSource.lines.end());
  }
  input.SetLines(source);
  page.LanguageChanged(kPascal);
  StyleTable styles = page.WorkingHighlighter().styles();
  styles[0].foreground = kRed;
  page.WorkingHighlighter().SetStyles(std::move(styles));
  page.exporter().Html().SetFontName("Liberation Mono");
  page.exporter().Rtf().SetFontName("Liberation Mono");
  std::vector<std::pair<Work, std::function<void()>>> queued;
  // A default stop_token has no stop state, so each queued work runs to its end before its
  // completion runs.
  const auto runQueued = [&] {
    for (auto& [work, done] : queued) {
      work(std::stop_token());
      done();
    }
    queued.clear();
  };
  for (const bool html : {true, false}) {
    page.FormatChanged(html);
    // No runner: Export works at once and gives the reference result and work file.
    page.SetRunner(nullptr);
    page.Export();
    const std::string atOnce = html ? HtmlText() : rtfOutput.shown;
    const std::string workFile = test::ReadFile(WorkFile());
    ASSERT_NE(atOnce.find("Liberation Mono"), std::string::npos);
    page.SetRunner([&](Work work, std::function<void()> done) {
      queued.emplace_back(std::move(work), std::move(done));
    });
    // An export asked to stop ends at its next line, quietly, with nothing to show.
    page.Export();
    ASSERT_EQ(queued.size(), 1u);
    std::stop_source stopped;
    stopped.request_stop();
    // A token whose stop was requested: the work ends early, and its completion shows nothing and
    // reports no error.
    queued[0].first(stopped.get_token());
    queued[0].second();
    queued.clear();
    EXPECT_TRUE(html ? htmlOutput.lines().empty() : rtfOutput.shown.empty());
    EXPECT_TRUE(desktop.errors.empty());

    page.Export();
    // Nothing shows until the queued work and its completion have run.
    EXPECT_TRUE(html ? htmlOutput.lines().empty() : rtfOutput.shown.empty());
    ASSERT_EQ(queued.size(), 1u);
    runQueued();
    EXPECT_EQ(html ? HtmlText() : rtfOutput.shown, atOnce);
    // The work file matches the one from the export made at once.
    EXPECT_EQ(test::ReadFile(WorkFile()), workFile);
    if (!html) {
      // The clipboard's HTML form of a large RTF result is converted beside the window too.
      page.Copy();
      ASSERT_EQ(queued.size(), 1u);
      EXPECT_FALSE(desktop.richClipboard);
      runQueued();
      ASSERT_TRUE(desktop.richClipboard);
      EXPECT_EQ(desktop.richClipboard->rtf, atOnce);
      EXPECT_TRUE(desktop.richClipboard->html.ends_with("</html>"));
    }

    page.Export();
    // A change between the start and the end of the work drops its result when it completes.
    page.InputChanged();
    runQueued();
    EXPECT_TRUE(html ? htmlOutput.lines().empty() : rtfOutput.shown.empty());
  }
  EXPECT_TRUE(desktop.errors.empty());
}

}  // namespace
}  // namespace tessaly
