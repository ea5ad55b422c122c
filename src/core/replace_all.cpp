/*
 * Copies text piece by piece into a new string, appending to wherever from matches.
 */
#include "core/replace_all.h"

namespace tessaly {

std::string ReplaceAll(std::string_view from, std::string_view to, std::string_view text) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = text.find(from, start);
    if (found == std::string_view::npos) break;
    result.append(text, start, found - start);
    result.append(to);
    // Resuming past the match skips overlaps: from "aa" in "aaa" matches once, and the last 'a' is
    // copied as text.
    start = found + from.size();
  }
  result.append(text, start);
  return result;
}

}  // namespace tessaly
