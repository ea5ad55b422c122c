// Large inputs for the window tests that judge how long the window stalls.
#pragma once

#include <cstdlib>
#include <string>

namespace tessaly::test {

// The size of the large inputs: TESSALY_RESPONSIVENESS_MB megabytes, 5 by default.
inline std::size_t LargeInputBytes() {
  const char* value = std::getenv("TESSALY_RESPONSIVENESS_MB");
  const int megabytes = value ? std::atoi(value) : 5;
  return static_cast<std::size_t>(megabytes > 0 ? megabytes : 5) << 20;
}

// C++ with block comments, strings and preprocessor lines, repeated to the size asked for.
inline std::string LargeCpp(std::size_t bytes) {
  const std::string unit =
      "#include <vector>\n/* Sums the prices of an order;\n   no discount yet. */\n"
      "double Total(const std::vector<double>& prices) {\n  double sum = 0.0;  // running\n"
      "  for (double price : prices) sum += price;\n"
      "  const char* note = \"total: \\\"%g\\\" EUR\";\n  return sum;\n}\n\n";
  std::string code;
  code.reserve(bytes + unit.size());
  while (code.size() < bytes) code += unit;
  return code;
}

}  // namespace tessaly::test
