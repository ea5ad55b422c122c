// Documents written to harm whoever opens the page or converts it: script let out of a font
// name or an address, pages many times larger than their document, and addresses, names and
// control words of many megabytes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/file_io.h"
#include "rtf/convert.h"
#include "rtf/rtf_pages.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

using test::RunCli;
using test::TempDir;

using pages::Body;
using pages::Convert;
using pages::kPageEnd;

double SecondsToConvert(const std::string& rtf) {
  const auto start = std::chrono::steady_clock::now();
  Convert(rtf);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Every set of options that the fuzzer's first byte chooses.
std::vector<RtfOptions> EveryOptionSet() {
  std::vector<RtfOptions> sets;
  for (unsigned bits = 0; bits < 16; ++bits) {
    RtfOptions options;
    options.optimize = (bits & 1) != 0;
    options.onlyDefiniteOpt = (bits & 2) != 0;
    options.noFonts = (bits & 4) != 0;
    options.encoding = (bits & 8) != 0 ? Encoding::Cp1252 : Encoding::Utf8;
    sets.push_back(options);
  }
  return sets;
}

TEST(RtfHostileInput, AnAddressInAFontNameStaysInsideTheFaceAttribute) {
  const struct {
    const char* fixture;
    const char* body;
  } cases[] = {
      {"font_name_address.rtf",
       "<FONT FACE=\"http://x/onmouseover=alert(1)//\">Hi</FONT><BR>\r\n\r\n"},
      {"font_name_address_tabs.rtf",
       "<FONT FACE=\"http://x\tautofocus\ttabindex=1\tonfocus=alert(1)//\">Hi</FONT><BR>\r\n"
       "\r\n"},
      // Long lines are cut inside a tag, where the break shows nothing.
      {"font_name_quotes.rtf",
       "<FONT FACE=\"x&quot; onmouseover=&quot;alert(1)&quot; y=&quot;http://z/\">Hi "
       "</FONT><FONT FACE=\"http://a/>onclick=alert(1)&lt;script>\"><A "
       "HREF=\"http://b/&quot;onclick=alert(1)\">http://b/\"onclick=alert(1)</A></FONT\r\n"
       "><FONT FACE=\"x&quot; onmouseover=&quot;alert(1)&quot; y=&quot;http://z/\"> </FONT><B>"
       "<FONT FACE=\"http://a/>onclick=alert(1)&lt;script>\">bold</FONT></B\r\n><BR>\r\n\r\n"},
  };
  for (const auto& c : cases) {
    const std::string rtf = test::ReadFile(test::DataPath(std::string("rtf/hostile/") + c.fixture));
    EXPECT_EQ(Body(Convert(rtf)), c.body) << c.fixture;
    for (const RtfOptions& options : EveryOptionSet()) {
      // Whatever the options, no link opens inside a tag.
      EXPECT_EQ(Convert(rtf, options).find("=\"<A"), std::string::npos) << c.fixture;
    }
  }
}

// A link's target is written for http, https, mailto, ftp and scheme-less references only,
// however the scheme is disguised; the visible text stays.
TEST(RtfHostileInput, ScriptLinksOfFieldsBecomePlainText) {
  const std::string rtf = test::ReadFile(test::DataPath("rtf/hostile/hyperlink_targets.rtf"));
  EXPECT_EQ(Body(Convert(rtf)),
            "one two three four five six seven eight nine "
            "<A HREF=\"http://x/ onmouseover=alert(10)\">ten</A> "
            "<A HREF=\"#a onclick=alert(11)\">\r\neleven</A> <P>\r\n"
            "<A NAME=\"b&quot; onclick=&quot;alert(12)\"></A>twelve<BR>\r\n\r\n");
  for (const RtfOptions& options : EveryOptionSet()) {
    const std::string page = Convert(rtf, options);
    for (const char* scheme : {"script:", "SCRIPT:", "Script:", "data:", "DATA:"}) {
      EXPECT_EQ(page.find(std::string("HREF=\"") + scheme), std::string::npos) << scheme;
    }
    EXPECT_EQ(page.find("HREF=\"java"), std::string::npos);
    EXPECT_EQ(page.find("HREF=\"vb"), std::string::npos);
  }
}

TEST(RtfHostileInput, AddressesInTheTextEndAtTheirEndAndKeepTheirQuotesInside) {
  const std::string rtf = test::ReadFile(test::DataPath("rtf/hostile/text_address_quote.rtf"));
  EXPECT_EQ(Body(Convert(rtf)),
            "see <A HREF=\"http://x/&quot;onmouseover=alert(1)//&quot;autofocus&quot;\">"
            "http://x/\"onmouseover=alert(1)//\"autofocus\"</A> and "
            "<A HREF=\"http://y/'onfocus=alert(1)\">http://y/'onfocus=alert(1)</A> done,"
            "<A HREF=\"http://z/&amp;\">http://z/&amp;</A><B>x</B\r\n>\"onclick=alert(1)<BR>\r\n"
            "\r\n");
}

// A document of one font with a long name that is switched on and off: each switch writes
// the face again.
std::string FontSwitches(std::size_t nameLength, int switches) {
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 " + std::string(nameLength, 'n') + ";}}";
  for (int i = 0; i < switches; ++i) rtf += i % 2 == 0 ? "\\f1 a" : "\\f0 b";
  return rtf + "\\par}";
}

TEST(RtfHostileInput, ALongFontNameIsCutAndThePageStaysSmall) {
  const std::string rtf = FontSwitches(100000, 2000);
  for (const RtfOptions& options : EveryOptionSet()) {
    const std::string page = Convert(rtf, options);
    EXPECT_LT(page.size(), 8 * rtf.size()) << "optimize " << options.optimize;
    if (!options.noFonts) {
      EXPECT_NE(page.find("<FONT FACE=\"" + std::string(256, 'n') + "\">"), std::string::npos);
    }
    EXPECT_EQ(page.find(std::string(257, 'n')), std::string::npos);
  }
}

TEST(RtfHostileInput, ACutFontNameKeepsItsLastCharacterWhole) {
  // 255 letters and then a two-byte character, which would be cut in two at 256 bytes.
  const std::string name = std::string(255, 'n') + "\xC3\xA9" + "tail";
  const std::string page = Convert("{\\rtf1{\\fonttbl{\\f0 " + name + ";}}\\f0 Hi\\par}");
  EXPECT_NE(page.find("<FONT FACE=\"" + std::string(255, 'n') + "\">Hi"), std::string::npos);
}

TEST(RtfHostileInput, APageThatOutgrowsItsDocumentIsStoppedAndClosed) {
  // A style of five hundred tabs, named every few bytes: each name writes four kilobytes.
  const std::string rtf = "{\\rtf1{\\stylesheet{\\s1" + Repeat("\\tab", 500) + " Normal;}}" +
                          Repeat("\\s1 x", 20000) + "}";
  std::istringstream in(rtf);
  std::ostringstream out;
  try {
    ConvertToHtml(in, out, "t.rtf", {}, "blow-up.rtf");
    ADD_FAILURE() << "a page of " << out.str().size() << " bytes was written";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(),
                 "cannot convert 'blow-up.rtf': the page would grow beyond 64 times the size of "
                 "the document");
  }
  EXPECT_TRUE(out.str().ends_with(kPageEnd));
  EXPECT_LT(out.str().size(), 64 * rtf.size() + (2 << 20));
  // Tabs, the most output that real text gives per byte, are far within the limit.
  const std::string tabs = "{\\rtf1 " + Repeat("\\tab", 300000) + "}";
  EXPECT_GT(Convert(tabs).size(), 12 * tabs.size());
}

TEST(RtfHostileInput, AnAddressLongerThanAnyLinkIsWrittenAsText) {
  const std::string address = "http://x/" + std::string(5000, 'a');
  const std::string body = Body(Convert("{\\rtf1 " + address + " http://y\\par}"));
  EXPECT_EQ(body.find("<A HREF=\"http://x/"), std::string::npos);
  EXPECT_NE(body.find(address), std::string::npos);
  EXPECT_NE(body.find("<A HREF=\"http://y\">http://y</A>"), std::string::npos);
}

// The shapes of the blow-ups, at sizes that took seconds and hundreds of megabytes. The command
// is measured first: a child's peak memory counts what its parent held when it started it.
TEST(HugeRtfInput, LongNamesAndWordsAreNotHeldTwice) {
  TempDir dir;
  const std::size_t size = 64 << 20;
  const std::string piece(1 << 20, 'n');
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"font name", "{\\rtf1{\\fonttbl{\\f0 ", ";}}\\f0 Hi\\par}"},
      {"control word", "{\\rtf1 a\\", " b\\par}"},
      {"address", "{\\rtf1 http://", "}"},
      {"text after a table", "{\\rtf1\\trowd a\\cell\\row\\pard ", "}"},
  };
  for (const auto& c : cases) {
    {
      // Written in pieces: what the test holds when it starts the command counts as the
      // command's.
      std::ofstream file(dir.File("in.rtf"), std::ios::binary);
      file << c.before;
      for (std::size_t written = 0; written < size; written += piece.size()) file << piece;
      file << c.after;
    }
    const auto result = RunCli({"rtf", dir.File("in.rtf"), "-o", dir.File("out.htm")});
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
#if !defined(__SANITIZE_ADDRESS__)
    // The line may be held once while it is read; copies of a font name took nine times its
    // size, and an address was held whole beside the page. (The address sanitizer keeps freed
    // memory in quarantine, so its figures say nothing here.)
    EXPECT_LT(result.peakRssKb, static_cast<long>(size / 1024 * 3 / 2 + 32 * 1024)) << c.name;
#endif
  }
}

// How many times as long as plain text a linear shape may take. The address sanitizer slows a
// stream of short control words far more than one run of text (31 times against 8 measured);
// the quadratic forms these cases guard against took 60 to 150 times as long without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowestShape = 64;
#else
constexpr double kSlowestShape = 8;
#endif

TEST(HugeRtfInput, EveryShapeTakesAboutAsLongAsPlainText) {
  const std::size_t size = 30 << 20;
  const double plainSeconds = SecondsToConvert("{\\rtf1 " + std::string(size, 'a') + "}");
  const struct {
    const char* name;
    std::string rtf;
  } cases[] = {
      // Searched again from the address's start on every piece: 60 times as long at 50 MB.
      {"an endless address", "{\\rtf1 http://" + std::string(size, 'a') + "}"},
      // Read again whole for every reference: 150 times as long.
      {"a long style named every few bytes", "{\\rtf1{\\stylesheet{\\s1" + Repeat("\\b\\b0", 400) +
                                                 " Normal;}}" + Repeat("\\s1 ", size / 4) + "x}"},
      // Held and rendered character by character until the table's end: 70 times as long.
      {"text after a table", "{\\rtf1\\trowd a\\cell\\row\\pard " + std::string(size, 'a') + "}"},
  };
  for (const auto& c : cases) {
    EXPECT_LT(SecondsToConvert(c.rtf), kSlowestShape * plainSeconds + 1)
        << c.name << ", plain text took " << plainSeconds << " s";
  }
}

}  // namespace
}  // namespace tessaly::rtf
