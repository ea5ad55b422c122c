/*
 * Replaces substrings: one pattern throughout a text, or a list of patterns in turn.
 */
#include "rtf/mdfuncs.h"

namespace tessaly::rtf {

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
    // Resumes after the match, so replacing "a" with "aa" in "aa" gives "aaaa".
    start = found + from.size();
  }
  result.append(text, start);
  return result;
}

std::string ReplaceEach(const std::vector<std::string>& from, const std::vector<std::string>& to,
                        std::string_view text) {
  std::string result(text);
  if (from.size() != to.size()) return result;
  // Later pairs see the results of earlier ones: from {"a","b"} and to {"b","c"} turn "a" into
  // "c".
  for (std::size_t i = 0; i < from.size(); ++i) result = ReplaceAll(from[i], to[i], result);
  return result;
}

}  // namespace tessaly::rtf
