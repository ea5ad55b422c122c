// String replacement helpers shared by the RTF engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly::rtf {

// Replaces every occurrence of `from` in `text`, searched from the left; the search goes on
// after each replaced occurrence, so inserted text is never searched again. An empty `from`
// leaves the text unchanged.
std::string ReplaceAll(std::string_view from, std::string_view to, std::string_view text);

// Applies ReplaceAll for each pair of `from` and `to` in order, each on the previous result.
// Lists of different lengths leave the text unchanged.
std::string ReplaceEach(const std::vector<std::string>& from, const std::vector<std::string>& to,
                        std::string_view text);

}  // namespace tessaly::rtf
