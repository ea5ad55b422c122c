// Whole conversions in memory, and the part of a page that a document's text becomes.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "rtf/convert.h"

namespace tessaly::rtf::pages {

inline constexpr std::string_view kPageEnd = "</BODY>\r\n</HTML>\r\n";

inline std::string Convert(const std::string& rtf, const RtfOptions& options = {}) {
  std::istringstream in(rtf);
  std::ostringstream out;
  ConvertToHtml(in, out, "t.rtf", options);
  return out.str();
}

// The converted lines between the page head and its two closing lines.
inline std::string Body(const std::string& page) {
  const std::string head = "ALINK=\"#FF0000\">\r\n";
  const std::size_t start = page.find(head) + head.size();
  return page.substr(start, page.size() - kPageEnd.size() - start);
}

}  // namespace tessaly::rtf::pages
