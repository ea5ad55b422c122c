/*
 * Checks the helpers behind the document tables and character formats. They turn hex pairs and
 * colour entries into HTML colour text, find font faces by slot number, remove control words from
 * style text and merge it, give font size tags, and decide which format fields count as a change.
 */
#include "rtf/document_tables.h"

#include <gtest/gtest.h>

#include "rtf/char_format.h"
#include "rtf/html_writer.h"

namespace tessaly::rtf {
namespace {

// Two hex digits of either case give one byte, 14 * 16 + 4 = 228 for "e4"; a non-hex digit gives
// -1.
TEST(DocumentTables, HexValueAndColours) {
  EXPECT_EQ(HexValue('e', '4'), 228);
  EXPECT_EQ(HexValue('E', 'f'), 239);
  EXPECT_EQ(HexValue('g', '0'), -1);
  // A missing component, or a word without a number, counts as 0, and 300 is held at FF.
  const struct {
    const char* entry;
    const char* color;
  } cases[] = {
      {"\\red255\\green0\\blue0", "#FF0000"},
      {"\\red255\\green128\\blue0", "#FF8000"},
      {"\\green17", "#001100"},
      {"\\red\\green5\\blue300", "#0005FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorText(ColorToHex(c.entry)), c.color) << c.entry;
}

// Slots 1 and 2 both hold number 1, and the first of them is taken.
TEST(DocumentTables, FontFaceTakesTheFirstSlotWithTheNumber) {
  DocumentTables tables;
  tables.fonts[0] = {"Arial", 0};
  tables.fonts[1] = {"Times New Roman", 1};
  tables.fonts[2] = {"Second One", 1};
  EXPECT_EQ(tables.FontFace(1), "Times New Roman");
  // Free slots hold number 0 and an empty name; an unknown number falls to slot 200.
  EXPECT_EQ(tables.FontFace(7), "");
}

TEST(DocumentTables, RemoveControlWordTakesParameterAndLongerWords) {
  // A word is removed with its parameter wherever it occurs, and so is any longer word that begins
  // with it, such as \sbasedon0 for \sb; the space after \li720 stays.
  EXPECT_EQ(RemoveControlWord("\\sa", "\\sa120\\sl240\\sa120"), "\\sl240");
  EXPECT_EQ(RemoveControlWord("\\sb", "\\sbasedon0\\sb120\\b"), "\\b");
  EXPECT_EQ(RemoveControlWord("\\li", "\\fi-360\\li720 \\b"), "\\fi-360 \\b");
}

TEST(DocumentTables, MergeStyleKeepsTheLookAndTheOwnIndents) {
  // Besides \sbasedon and \snext, \widctlpar is dropped.
  EXPECT_EQ(MergeStyle("", "\\ql\\li720\\ri0\\widctlpar\\f1\\fs20"), "\\ql\\li720\\ri0\\f1\\fs20");
  // The base goes first, without its indents when the style has its own.
  EXPECT_EQ(MergeStyle("\\ql\\li360\\fi-180\\b", "\\li720\\i\\sbasedon1\\snext2"),
            "\\ql\\b\\li720\\i");
  EXPECT_EQ(MergeStyle("\\b", "\\i"), "\\b\\i");
  // A style that already holds its base does not get it twice.
  EXPECT_EQ(MergeStyle("\\b", "\\b\\i"), "\\b\\i");
}

TEST(CharFormat, SizeTags) {
  const struct {
    int points;
    const char* tag;
  } cases[] = {{12, "<FONT SIZE=+0>"}, {8, "<FONT SIZE=-2>"},  {9, "<FONT SIZE=-1>"},
               {11, "<FONT SIZE=-1>"}, {13, "<FONT SIZE=+1>"}, {15, "<FONT SIZE=+1>"},
               {16, "<FONT SIZE=+2>"}, {20, "<FONT SIZE=+2>"}, {21, "<FONT SIZE=+3>"},
               {28, "<FONT SIZE=+3>"}, {29, "<FONT SIZE=+4>"}, {0, "<FONT SIZE=-2>"}};
  // The tag steps by ranges around 12 points: 9 to 11 give -1, 13 to 15 give +1, 16 to 20 give +2
  // and 21 to 28 give +3, while 8 and 0 both give -2.
  for (const auto& c : cases) EXPECT_EQ(SizeTag(c.points), c.tag) << c.points;
}

TEST(CharFormat, DifferencesIgnoreCapsAndTheUnicodeSkip) {
  Format a;
  Format b;
  b.caps = true;
  b.unicodeSkip = 2;
  EXPECT_FALSE(FormatDiffers(a, b));
  b.color = 0;
  EXPECT_TRUE(FormatDiffers(a, b));
  ResetFormat(b, ResetMode::Text);
  b.alignCenter = true;
  EXPECT_TRUE(FormatDiffers(a, b));
  ResetFormat(b, ResetMode::Paragraph);
  EXPECT_FALSE(FormatDiffers(a, b));
}

}  // namespace
}  // namespace tessaly::rtf
