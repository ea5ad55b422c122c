#include "export/replacement_table.h"

#include <gtest/gtest.h>

#include <set>

#include "export/html_table.h"

namespace tessaly {
namespace {

std::string Byte(int value) {
  return std::string(1, static_cast<char>(value));
}

// The text a Windows-1252 byte stands for in the given encoding.
std::string Character(int byte, Encoding encoding) {
  return encoding == Encoding::Cp1252 ? Byte(byte) : Cp1252ToUtf8(Byte(byte));
}

class ReplacementTableTest : public testing::TestWithParam<Encoding> {
 protected:
  ReplacementTable Table() const {
    ReplacementTable table;
    table.SetEncoding(GetParam());
    return table;
  }
  std::string Char(int byte) const { return Character(byte, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Encodings, ReplacementTableTest,
                         testing::Values(Encoding::Cp1252, Encoding::Utf8), [](const auto& info) {
                           return info.param == Encoding::Utf8 ? "Utf8" : "Cp1252";
                         });

TEST_P(ReplacementTableTest, EscapeTextReportsBlanksOnly) {
  ReplacementTable table = Table();
  struct Case {
    std::string text;
    std::string escaped;
    bool allBlanks;
  };
  const Case withoutEntry[] = {
      {"", "", true}, {"   ", "   ", true}, {" a ", " a ", false}, {"\t", "\t", false}};
  for (const Case& c : withoutEntry) {
    const EscapedText result = table.EscapeText(c.text);
    EXPECT_EQ(result.text, c.escaped) << testing::PrintToString(c.text);
    EXPECT_EQ(result.allBlanks, c.allBlanks) << testing::PrintToString(c.text);
  }
  table.SetReplacement(' ', "&nbsp;");
  EXPECT_EQ(table.EscapeText("   ").text, "&nbsp;&nbsp;&nbsp;");
  EXPECT_TRUE(table.EscapeText("   ").allBlanks);
  EXPECT_FALSE(table.EscapeText(" " + Char(0xE9)).allBlanks);
  table.SetReplacement(' ', "");
  EXPECT_EQ(table.EscapeText(" x ").text, " x ");
}

TEST_P(ReplacementTableTest, NewHtmlExporterTableEscapesOnlyItsSevenCharacters) {
  const ReplacementTable table = NewHtmlExporterTable(GetParam());
  EXPECT_EQ(table.encoding(), GetParam());
  std::string ascii;
  for (int byte = 0; byte < 128; ++byte) ascii += Byte(byte);
  std::string expected;
  for (int byte = 0; byte < 128; ++byte) {
    switch (byte) {
      case '&':
        expected += "&amp;";
        break;
      case '<':
        expected += "&lt;";
        break;
      case '>':
        expected += "&gt;";
        break;
      case '"':
        expected += "&quot;";
        break;
      default:
        expected += Byte(byte);
    }
  }
  EXPECT_EQ(table.EscapeText(ascii).text, expected);
  EXPECT_EQ(table.EscapeText(Char(153) + Char(169) + Char(174)).text, "&trade;&copy;&reg;");
  const std::string kept = Char(0x80) + Char(0xE9) + Char(0xF7) + Char(0xA0) + Char(0xAC);
  EXPECT_EQ(table.EscapeText(kept).text, kept);
}

TEST_P(ReplacementTableTest, FullConversionNamesExactlyItsNinetyNineBytes) {
  ReplacementTable table = Table();
  table.UseFullConversion();
  std::set<int> replaced;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string escaped = table.EscapeText(Char(byte)).text;
    if (escaped == Char(byte)) continue;
    replaced.insert(byte);
    EXPECT_TRUE(escaped.size() > 2 && escaped.front() == '&' && escaped.back() == ';') << byte;
  }
  std::set<int> expected{34, 38, 60, 62, 128, 153};
  for (int byte = 161; byte <= 255; ++byte) {
    if (byte != 173 && byte != 182) expected.insert(byte);
  }
  EXPECT_EQ(replaced, expected);
  struct Named {
    int byte;
    const char* entity;
  };
  const Named named[] = {{233, "&eacute;"}, {247, "&divide;"}, {172, "&not;"},  {128, "&euro;"},
                         {255, "&yuml;"},   {161, "&iexcl;"},  {153, "&trade;"}};
  for (const Named& n : named) EXPECT_EQ(table.EscapeText(Char(n.byte)).text, n.entity) << n.byte;
}

TEST_P(ReplacementTableTest, OptimalConversionKeepsLettersAndSchemesOverwriteEachOther) {
  ReplacementTable table = Table();
  table.SetReplacement(' ', "&nbsp;");
  table.UseFullConversion();
  table.UseOptimalConversion();
  const std::string text = Char(233) + Char(247) + Char(172) + " " + Char(153) + "<";
  EXPECT_EQ(table.EscapeText(text).text, Char(233) + Char(247) + Char(172) + "&nbsp;&trade;&lt;");
  table.UseFullConversion();
  EXPECT_EQ(table.EscapeText(text).text, "&eacute;&divide;&not;&nbsp;&trade;&lt;");
}

TEST(ReplacementTableUtf8, CharactersOutsideWindows1252AndBrokenBytesPassUnchanged) {
  ReplacementTable table;
  table.UseFullConversion();
  // Greek alpha, an emoji, a C1 control without a Windows-1252 byte, a lone continuation
  // byte and a truncated sequence.
  const std::string text = "\xCE\xB1\xF0\x9F\x98\x80\xC2\x99\x80\xE2\x84";
  EXPECT_EQ(table.EscapeText(text).text, text);
  EXPECT_EQ(table.EscapeText("caf\xC3\xA9\xE2\x84\xA2").text, "caf&eacute;&trade;");
}

}  // namespace
}  // namespace tessaly
