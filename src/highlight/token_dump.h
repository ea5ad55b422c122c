// The token dump: one line per token, the golden format of the highlighter tests and the
// output of `tessaly tokens`.
#pragma once

#include <string>

#include "core/line_list.h"
#include "highlight/highlighter.h"

namespace tessaly {

// Scans the lines in order from the initial range, carrying the range. Each token gives
//   LINE:COLUMN KIND [ATTRIBUTE] "TEXT"
// (column counted from 0, text with C escapes) and each line end gives
//   LINE range N
// A scanner that stalls (two tokens at the same place with the same range) or gives more
// tokens than a line has bytes plus a margin throws std::runtime_error naming the line.
std::string DumpTokens(TCustomHighlighter& highlighter, const LineList& lines);

// Scans one line from the highlighter's current range and appends its dump.
void AppendLineTokens(TCustomHighlighter& highlighter, std::string_view line, int lineNumber,
                      std::string& out);

// Appends text in double quotes with C escapes for quotes, backslashes and control bytes.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace tessaly
