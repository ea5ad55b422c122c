// Large inputs for the window tests that judge how long the window stalls.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace tessaly::test {

// The size of the large inputs: TESSALY_RESPONSIVENESS_MB megabytes, 5 by default.
inline std::size_t LargeInputBytes() {
  const char* value = std::getenv("TESSALY_RESPONSIVENESS_MB");
  const int megabytes = value ? std::atoi(value) : 5;
  return static_cast<std::size_t>(megabytes > 0 ? megabytes : 5) << 20;
}

// The unit repeated until the text reaches the size asked for.
inline std::string RepeatedTo(std::string_view unit, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}

// C++ with block comments, strings and preprocessor lines, repeated to the size asked for.
inline std::string LargeCpp(std::size_t bytes) {
  return RepeatedTo(
      "#include <vector>\n/* Sums the prices of an order;\n   no discount yet. */\n"
      "double Total(const std::vector<double>& prices) {\n  double sum = 0.0;  // running\n"
      "  for (double price : prices) sum += price;\n"
      "  const char* note = \"total: \\\"%g\\\" EUR\";\n  return sum;\n}\n\n",
      bytes);
}

// Paragraphs in changing fonts, colours and styles, a bullet list and a small table, repeated
// to the size asked for; `text` gets what the document shows, blanks aside.
inline std::string LargeRtf(std::size_t bytes, std::string& text) {
  std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red192\\green0\\blue0;}\n";
  for (int unit = 0; rtf.size() < bytes; ++unit) {
    const std::string n = std::to_string(unit);
    rtf += "{\\pard\\f1\\fs28\\b Part " + n + "\\par}\n"
           "{\\pard\\f0\\fs20 Plain words, {\\i slanted}, {\\cf2 blue} and {\\cf3\\ul red} ones "
           "in paragraph " + n + ".\\par}\n"
           "{\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 "
           "First point\\par}\n"
           "\\trowd\\cellx2000\\cellx4000\\intbl Cell A" + n + "\\cell Cell B\\cell\\row\n"
           "\\pard After the table.\\par\n";
    text += "Part" + n + "Plainwords,slanted,blueandredonesinparagraph" + n +
            ".FirstpointCellA" + n + "CellBAfterthetable.";
  }
  rtf += "}";
  return rtf;
}

}  // namespace tessaly::test
