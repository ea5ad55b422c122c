// The export loop: ranges, aborts, the decisions on changes of look and the buffer.
#include "export/exporter.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "export/fake_highlighter.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeHighlighter;

// Builds the flag mark used in every trace. It starts with "bg" or "-", then ",fg," or ",-,", then
// "-" when no style bit is set, or else the letters B, I, U and S in that order for each bit that
// is set. For example, (false, true, kBold | kItalic) gives "-,fg,BI".
std::string Flags(bool background, bool foreground, FontStyles styles) {
  std::string text = background ? "bg" : "-";
  text += foreground ? ",fg," : ",-,";
  if (styles == 0) text += '-';
  if (styles & kBold) text += 'B';
  if (styles & kItalic) text += 'I';
  if (styles & kUnderline) text += 'U';
  if (styles & kStrikeOut) text += 'S';
  return text;
}

// Prints the colour as uppercase hex with no zero padding, so the expected traces read "FF",
// "8000" or "FFFFFF" rather than fixed-width values.
std::string Hex(Color color) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(color));
  return text;
}

// Writes each markup call as a readable mark, with the look that an opening call sees.
class TraceExporter : public Exporter {
 public:
  std::string header = "<H>";
  std::string footer = "<F>";

 protected:
  // Close marks name only the parts that change. Open marks also append Look(), which shows the
  // background, foreground and styles the exporter already holds when it makes the opening call.
  void CloseAttribute(bool background, bool foreground, FontStyles removed) override {
    AppendText("{close " + Flags(background, foreground, removed) + "}");
  }
  void OpenAttribute(bool background, bool foreground, FontStyles added) override {
    AppendText("{open " + Flags(background, foreground, added) + Look() + "}");
  }
  // The first and last calls bracket all the markup in a body. Each line break is a mark of its
  // own, so the traces show where breaks fall relative to closes.
  void CloseLastAttribute() override { AppendText("{last}"); }
  void OpenFirstAttribute(bool background, bool foreground, FontStyles styles) override {
    AppendText("{first " + Flags(background, foreground, styles) + Look() + "}");
  }
  void WriteNewLine() override { AppendText("{nl}"); }
  std::string Header() override { return header; }
  std::string Footer() override { return footer; }

 private:
  // Flags(false, false, s) always begins with the four characters "-,-,", and substr(4) drops
  // them. What remains is just the style letters, or "-" when there are none.
  std::string Look() const {
    return " " + Hex(LastBackground()) + "/" + Hex(LastForeground()) + "/" +
           Flags(false, false, LastStyle()).substr(4);
  }
};

LineList Lines(std::vector<std::string> lines) {
  return LineList{std::move(lines), false};
}

class ExportLoopTest : public testing::Test {
 protected:
  // A white page and a black 10-point font give the defaults that the first-token flags are
  // compared against. Per the expected traces, a token's first letter picks its style: k for
  // Keyword, s for String, m for Marked and i for Italic keyword.
  ExportLoopTest() {
    exporter.SetHighlighter(&highlighter);
    exporter.SetBackgroundColor(kWhite);  // plain values keep the traces readable
    exporter.SetFont(ExportFont{"Courier New", 10, kBlack, 0});
    highlighter.Define('k', "Keyword", kBlue, kNoColor, kBold);
    highlighter.Define('s', "String", kRed);
    highlighter.Define('m', "Marked", kRed, kYellow);
    highlighter.Define('i', "Italic keyword", kBlue, kNoColor, kBold | kItalic);
  }

  // Checks that the export succeeded, then returns a copy of the output, so a later export in the
  // same test cannot change a string that is already being compared.
  std::string Export(std::vector<std::string> lines) {
    EXPECT_EQ(exporter.ExportLines(Lines(std::move(lines))), ExportStatus::kExported);
    return std::string(exporter.Output());
  }

  FakeHighlighter highlighter;
  TraceExporter exporter;
};

// Line breaks do not close the open look. A single first mark covers both lines, and the last mark
// follows the final break.
TEST_F(ExportLoopTest, OneLookOverTwoLinesOpensOnceAndClosesAfterTheLastBreak) {
  EXPECT_EQ(Export({"kif", "kthen"}), "<H>{first -,fg,B FFFFFF/FF0000/B}kif{nl}kthen{nl}{last}<F>");
}

// At the start of a line, leading blanks open their own look: green, which shows as 8000, and
// italic. The keyword after them then closes the italic and opens bold.
TEST_F(ExportLoopTest, FirstTokenOfBlanksSetsTheLookFromItsOwnAttribute) {
  highlighter.ChangeSpace([](Style& space) {
    space.foreground = kGreen;
    space.fontStyle = kItalic;
  });
  EXPECT_EQ(Export({"  kif"}),
            "<H>{first -,fg,I FFFFFF/8000/I}  "
            "{close -,fg,I}{open -,fg,B FFFFFF/FF0000/B}kif{nl}{last}<F>");
}

// Between tokens, a blank token's own foreground and underline are ignored, so the keyword's look
// stays open across "   ".
TEST_F(ExportLoopTest, BlankTokenBetweenTokensOfOneLookWritesNoMarkup) {
  highlighter.ChangeSpace([](Style& space) {
    space.foreground = kGreen;
    space.fontStyle = kUnderline;
  });
  EXPECT_EQ(Export({"kif   kthen"}), "<H>{first -,fg,B FFFFFF/FF0000/B}kif   kthen{nl}{last}<F>");
}

// Each close names what the old look loses, and each open names what the new look gains. Going
// from Keyword to Italic keyword keeps the colour and bold, so the close names nothing, the open
// names only I, and Look shows BI.
TEST_F(ExportLoopTest, ChangesOfLookCloseTheOldPartsAndOpenTheNew) {
  // Keyword -> String drops bold and changes colour; String -> Keyword adds bold back;
  // Keyword -> Italic keyword adds italic only.
  EXPECT_EQ(Export({"kif sx kthen iy"}),
            "<H>{first -,fg,B FFFFFF/FF0000/B}kif "
            "{close -,fg,B}{open -,fg,- FFFFFF/FF/-}sx "
            "{close -,fg,-}{open -,fg,B FFFFFF/FF0000/B}kthen "
            "{close -,-,-}{open -,-,I FFFFFF/FF0000/BI}iy{nl}{last}<F>");
}

// Without UseBackground, the yellow background of Marked is ignored and the whole line is one
// look. With it, each blank (silver, C0C0C0) and the marked token (yellow, FFFF) close and reopen
// only the background part.
TEST_F(ExportLoopTest, BackgroundsCountOnlyWithUseBackground) {
  const std::vector<std::string> input = {"sa ma sb"};
  EXPECT_EQ(Export(input), "<H>{first -,fg,- FFFFFF/FF/-}sa ma sb{nl}{last}<F>");

  exporter.SetUseBackground(true);
  // A blank token can change the background, and only the background.
  highlighter.ChangeSpace([](Style& space) { space.background = kSilver; });
  EXPECT_EQ(Export(input),
            "<H>{first -,fg,- FFFFFF/FF/-}sa"
            "{close bg,-,-}{open bg,-,- C0C0C0/FF/-} "
            "{close bg,-,-}{open bg,-,- FFFF/FF/-}ma"
            "{close bg,-,-}{open bg,-,- C0C0C0/FF/-} "
            "{close bg,-,-}{open bg,-,- FFFFFF/FF/-}sb{nl}{last}<F>");
}

// For the first token, "bg" and "fg" mean the token differs from the page colour (white) and the
// font colour (black). Marked differs in both.
TEST_F(ExportLoopTest, FirstTokenReportsWhatDiffersFromTheDocumentDefaults) {
  exporter.SetUseBackground(true);
  EXPECT_EQ(Export({"ma"}), "<H>{first bg,fg,- FFFF/FF/-}ma{nl}{last}<F>");
  // kNoColor colours fall back to Color and the Font colour, so nothing differs.
  EXPECT_EQ(Export({"plain"}), "<H>{first -,-,- FFFFFF/0/-}plain{nl}{last}<F>");
}

// Lines with no tokens get their breaks but no first or last mark.
TEST_F(ExportLoopTest, EmptyLinesStillGetTheirBreaksAndNoLook) {
  EXPECT_EQ(Export({"", ""}), "<H>{nl}{nl}<F>");
}

// The start column is counted from 1 and the stop column is exclusive: {3,1} cuts "abcdef" to
// "cdef", and {4,3} keeps "jkl" of "jklmno". The line "unused" is never scanned. States 0, 1 and 2
// pass from line to line, and the second round starts again at 0.
TEST_F(ExportLoopTest, ExportRangeCutsTheFirstAndLastLinesAndCarriesTheState) {
  // Each export starts from the initial state, however the one before ended.
  for (int round = 0; round < 2; ++round) {
    highlighter.scans().clear();
    exporter.ExportRange(Lines({"abcdef", "ghi", "jklmno", "unused"}), TextPoint{3, 1},
                         TextPoint{4, 3});
    const std::vector<std::pair<std::string, LexState>> expected = {
        {"cdef", 0}, {"ghi", 1}, {"jkl", 2}};
    EXPECT_EQ(highlighter.scans(), expected);
  }
  EXPECT_EQ(exporter.Output(), "<H>{first -,-,- FFFFFF/0/-}cdef{nl}ghi{nl}jkl{nl}{last}<F>");
}

TEST_F(ExportLoopTest, ExportRangeClampsColumnsAndTheStopLine) {
  exporter.ExportRange(Lines({"abc", "de"}), TextPoint{-5, 1}, TextPoint{99, 99});
  const std::vector<std::pair<std::string, LexState>> expected = {{"abc", 0}, {"de", 1}};
  EXPECT_EQ(highlighter.scans(), expected);

  highlighter.scans().clear();
  exporter.ExportRange(Lines({"abc"}), TextPoint{2, 1}, TextPoint{99, 1});
  EXPECT_EQ(highlighter.scans(), (std::vector<std::pair<std::string, LexState>>{{"bc", 0}}));
}

// Under UTF-8, columns 2 to 4 take two whole characters (five bytes). Under Cp1252, each byte is
// one character, so the same columns take the two bytes.
TEST_F(ExportLoopTest, ColumnsCountCharactersSoNoCharacterIsCut) {
  // "é" and "€" take two and three bytes in UTF-8.
  exporter.ExportRange(Lines({"aé€bc"}), TextPoint{2, 1}, TextPoint{4, 1});
  EXPECT_EQ(highlighter.scans().at(0).first, "é€");

  highlighter.scans().clear();
  exporter.SetEncoding(Encoding::Cp1252);
  exporter.ExportRange(Lines({"a\xE9\x80"
                              "bc"}),
                       TextPoint{2, 1}, TextPoint{4, 1});
  EXPECT_EQ(highlighter.scans().at(0).first, "\xE9\x80");
}

// Each case leaves either no line or an empty span once clamped. For example, column 9 on "abc"
// clamps to the same point as the stop. Every such case aborts without touching the earlier
// output.
TEST_F(ExportLoopTest, UnusableRangesAbortAndLeaveTheBufferAsItWas) {
  Export({"kept"});
  const std::string before(exporter.Output());
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    TextPoint start, stop;
  };
  const Case cases[] = {
      {"empty list", {}, {1, 1}, {9, 9}},
      {"start line 0", {"ab"}, {1, 0}, {9, 9}},
      {"start beyond the last line", {"ab"}, {1, 2}, {9, 9}},
      {"stop line before start line", {"ab", "cd"}, {1, 2}, {9, 1}},
      {"same column", {"abc"}, {2, 1}, {2, 1}},
      {"start after stop on one line", {"abc"}, {3, 1}, {2, 1}},
      {"start clamped onto stop", {"abc"}, {9, 1}, {9, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exporter.ExportRange(Lines(c.lines), c.start, c.stop), ExportStatus::kAborted)
        << c.what;
    EXPECT_EQ(exporter.Output(), before) << c.what;
  }
  // With no highlighter set, the export aborts and the buffer stays empty.
  TraceExporter unconnected;
  EXPECT_EQ(unconnected.ExportLines(Lines({"ab"})), ExportStatus::kAborted);
  EXPECT_EQ(unconnected.BufferSize(), 0u);
}

// A long first export followed by a short one leaves only the short one's text, so no leftover
// bytes from the first export remain.
TEST_F(ExportLoopTest, AnExportReplacesTheLastOneWithoutClear) {
  Export({"first export with many words in it"});
  EXPECT_EQ(Export({"x"}), "<H>{first -,-,- FFFFFF/0/-}x{nl}{last}<F>");
}

// A header far larger than the body still ends up whole, in front of it.
TEST_F(ExportLoopTest, LargeHeaderIsInsertedBeforeTheBody) {
  exporter.header = std::string(10000, 'h');
  const std::string out = Export({"x"});
  EXPECT_EQ(out, exporter.header + "{first -,-,- FFFFFF/0/-}x{nl}{last}<F>");
}

// Replacements apply per character: '<' becomes "&lt;" and each of the two spaces becomes "_".
TEST_F(ExportLoopTest, TokensAreEscapedThroughTheTable) {
  exporter.SetReplacement('<', "&lt;");
  exporter.SetReplacement(' ', "_");
  EXPECT_EQ(Export({"a<b  c"}), "<H>{first -,-,- FFFFFF/0/-}a&lt;b__c{nl}{last}<F>");
}

// Within one token, the two-byte character is looked up under 233. Cut into one-byte tokens,
// neither byte matches that entry.
TEST_F(ExportLoopTest, NeighbouringTokensAreEscapedAsEachOnItsOwn) {
  exporter.SetReplacement(233, "&eacute;");
  exporter.SetReplacement('<', "&lt;");
  // Whole, the character is looked up as e acute; cut by the highlighter, each part passes
  // as the bytes it is, and joining the parts for speed must not change that.
  EXPECT_EQ(Export({"a<\xC3\xA9 \xC3\xA9"}),
            "<H>{first -,-,- FFFFFF/0/-}a&lt;&eacute; &eacute;{nl}{last}<F>");
  // After this call, every byte is a token of its own, so the expected output keeps the raw bytes.
  highlighter.CutEveryByte();
  EXPECT_EQ(Export({"a<\xC3\xA9 \xC3\xA9"}),
            "<H>{first -,-,- FFFFFF/0/-}a&lt;\xC3\xA9 \xC3\xA9{nl}{last}<F>");
}

// A token with no style writes no close or open, so "?odd" takes the keyword's bold look.
TEST_F(ExportLoopTest, TokenWithoutStyleKeepsTheOpenLookAndItsText) {
  highlighter.LeaveWithoutStyle('?');
  EXPECT_EQ(Export({"kif ?odd"}), "<H>{first -,fg,B FFFFFF/FF0000/B}kif ?odd{nl}{last}<F>");
}

// A highlighter that stops advancing makes the export throw runtime_error, naming the line from 1
// rather than looping.
TEST_F(ExportLoopTest, StuckHighlighterIsAnErrorNotAHang) {
  highlighter.StallOn('!');
  try {
    exporter.ExportLines(Lines({"fine", "a !"}));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the highlighter does not reach the end of line 2");
  }
}

// The buffer is emptied only when the export-as-text setting or the highlighter actually changes.
// Setting the same value again keeps the last output.
TEST(ExporterProperties, WritesThatEmptyTheBufferOrFallBack) {
  FakeHighlighter highlighter;
  FakeHighlighter other;
  TraceExporter exporter;
  exporter.SetHighlighter(&highlighter);
  auto exportSomething = [&] {
    ASSERT_EQ(exporter.ExportLines(Lines({"x"})), ExportStatus::kExported);
  };

  exportSomething();
  exporter.SetExportAsText(false);  // unchanged: keeps the buffer
  EXPECT_NE(exporter.BufferSize(), 0u);
  exporter.SetExportAsText(true);
  EXPECT_EQ(exporter.BufferSize(), 0u);

  exportSomething();
  exporter.SetHighlighter(&highlighter);
  EXPECT_NE(exporter.BufferSize(), 0u);
  exporter.SetHighlighter(&other);
  EXPECT_EQ(exporter.BufferSize(), 0u);

  // The title falls back to "Untitled" both before any title is set and after an empty title is
  // set.
  EXPECT_EQ(exporter.Title(), "Untitled");
  exporter.SetTitle("Mine");
  EXPECT_EQ(exporter.Title(), "Mine");
  exporter.SetTitle("");
  EXPECT_EQ(exporter.Title(), "Untitled");

  exporter.SetFont(ExportFont{"Mono", 12, kRed, kBold});
  // After the reset, the font reads back as Courier New 10 in black. The background colour and
  // UseBackground read as kWindowColor and false, which were never changed in this test.
  exporter.RestoreDefaultFont();
  EXPECT_EQ(exporter.Font(), (ExportFont{"Courier New", 10, kBlack, 0}));
  EXPECT_EQ(exporter.BackgroundColor(), kWindowColor);
  EXPECT_FALSE(exporter.UseBackground());
}

// allBlanks is true for the empty string and for spaces only, even after the spaces are replaced
// with "&nbsp;". A single non-blank character makes it false.
TEST(ExporterEscapeText, ReportsBlanksOnlyWhateverTheirReplacement) {
  TraceExporter exporter;
  EXPECT_EQ(exporter.EscapeText("").text, "");
  EXPECT_TRUE(exporter.EscapeText("").allBlanks);
  EXPECT_EQ(exporter.EscapeText("   ").text, "   ");
  EXPECT_TRUE(exporter.EscapeText("   ").allBlanks);
  exporter.SetReplacement(' ', "&nbsp;");
  EXPECT_EQ(exporter.EscapeText("   ").text, "&nbsp;&nbsp;&nbsp;");
  EXPECT_TRUE(exporter.EscapeText("   ").allBlanks);
  EXPECT_FALSE(exporter.EscapeText(" a ").allBlanks);
  // Scheme operations keep an entry outside their 99 bytes.
  exporter.UseFullConversion();
  exporter.UseOptimalConversion();
  EXPECT_EQ(exporter.EscapeText(" ").text, "&nbsp;");
}

// The saved file holds exactly the output buffer.
TEST(ExporterSaveOutput, WritesTheWholeBufferOrNamesTheFile) {
  FakeHighlighter highlighter;
  TraceExporter exporter;
  exporter.SetHighlighter(&highlighter);
  exporter.ExportLines(Lines({"one", "two"}));
  test::TempDir dir;
  exporter.SaveOutputToFile(dir.File("out.txt"));
  EXPECT_EQ(test::ReadFile(dir.File("out.txt")), exporter.Output());

  // When the folder does not exist, CannotCreateFileError names the path in what() and gives the
  // system's error text as reason().
  const std::string missing = dir.File("no/such/folder/out.txt");
  try {
    exporter.SaveOutputToFile(missing);
    FAIL() << "no error";
  } catch (const CannotCreateFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + missing);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
}

}  // namespace
}  // namespace tessaly
