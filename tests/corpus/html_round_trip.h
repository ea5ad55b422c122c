// Checks that the HTML export of a highlighted text gives back the text itself, shared by the
// per-language corpus tests.
#pragma once

#include <string>

#include "core/line_list.h"
#include "highlight/highlighter.h"

namespace tessaly::test {

// Exports the lines with the HTML exporter (the Code Exporter's fragment with the Optimal
// scheme), removes the tags and decodes the entities, and compares what is left with the
// lines. Gives "" when they are equal, else where they first differ.
std::string CheckHtmlRoundTrip(const Highlighter& highlighter, const LineList& lines);

}  // namespace tessaly::test
