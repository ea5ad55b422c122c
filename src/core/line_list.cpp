#include "core/line_list.h"

#include <cstring>

namespace tessaly {

LineList SplitLines(std::string_view text) {
  LineList list;
  list.writeLfOnly = text.find('\r') == std::string_view::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    const char* found =
        static_cast<const char*>(std::memchr(text.data() + start, '\n', text.size() - start));
    std::size_t end = found ? static_cast<std::size_t>(found - text.data()) : text.size();
    std::size_t next = found ? end + 1 : end;
    if (found && end > start && text[end - 1] == '\r') --end;
    list.lines.emplace_back(text.substr(start, end - start));
    start = next;
  }
  return list;
}

std::string JoinLines(const LineList& list) {
  const std::string_view brk = list.writeLfOnly ? "\n" : "\r\n";
  std::size_t total = 0;
  for (const auto& line : list.lines) total += line.size() + brk.size();
  std::string out;
  out.reserve(total);
  for (const auto& line : list.lines) {
    out += line;
    out += brk;
  }
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += separator;
    out += lines[i];
  }
  return out;
}

}  // namespace tessaly
