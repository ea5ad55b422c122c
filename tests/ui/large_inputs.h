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

}  // namespace tessaly::test
