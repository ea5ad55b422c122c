// Whole documents: every tests/data/rtf/golden/<options>/<case>.rtf, converted with the options
// that its folder names, must give <case>.html.
#include <gtest/gtest.h>

#include <sstream>

#include "rtf/convert.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

// A folder under golden/ whose cases share one set of options, given as option words for
// ParseOptionWords together with the encoding.
struct OptionFolder {
  const char* name;
  std::vector<std::string> words;
  Encoding encoding;
};

const OptionFolder kFolders[] = {
    {"plain", {}, Encoding::Utf8},
    {"optimize", {"optimize"}, Encoding::Utf8},
    {"definite", {"optimize", "onlyDefiniteOpt"}, Encoding::Utf8},
    {"nofonts", {"noFonts", "unknownWord"}, Encoding::Utf8},
    {"cp1252", {}, Encoding::Cp1252},
};

std::string Convert(const std::string& rtf, const std::string& title, const RtfOptions& options) {
  std::istringstream in(rtf);
  std::ostringstream out;
  ConvertToHtml(in, out, title, options);
  return out.str();
}

// With no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string BaseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

TEST(RtfGolden, EveryCaseGivesItsPage) {
  int cases = 0;
  for (const OptionFolder& folder : kFolders) {
    const std::string dir = test::DataPath("rtf/golden/") + folder.name;
    for (const std::string& input : test::ListFiles(dir, ".rtf")) {
      SCOPED_TRACE(input);
      const RtfOptions options = ParseOptionWords(folder.words, folder.encoding);
      const std::string page = Convert(test::ReadFile(input), BaseName(input), options);
      // The expected page shares the input's path with its four-character ".rtf" replaced by
      // ".html"; the page's title is the input's base name.
      test::ExpectMatchesGolden(input.substr(0, input.size() - 4) + ".html", page);
      ++cases;
    }
  }
  // Guards against a data path with no cases, where the loop would pass having checked nothing.
  EXPECT_GT(cases, 0) << "no golden cases found";
}

}  // namespace
}  // namespace tessaly::rtf
