// Replacing every occurrence of a text in another.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

// Replaces every occurrence of `from` in `text`, searched from the left; the search goes on
// after each replaced occurrence, so inserted text is never searched again. An empty `from`
// leaves the text unchanged.
std::string ReplaceAll(std::string_view from, std::string_view to, std::string_view text);

}  // namespace tessaly
