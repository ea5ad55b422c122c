// The token dump: one line per token, the golden format of the highlighter tests and the
// output of `tessaly tokens`.
#pragma once

#include <string>

#include "core/encoding.h"
#include "core/line_list.h"
#include "highlight/lexer.h"

namespace tessaly {

// Scans the lines in order from the lexer's initial state, carrying the state. Each token
// gives
//   LINE:COLUMN KIND [ATTRIBUTE] "TEXT"
// (column counted from 0, text with C escapes) and each line end gives
//   LINE range N
// A lexer that gives more tokens than a line has bytes plus a margin is stuck; that throws
// std::runtime_error naming the line.
std::string DumpTokens(const Lexer& lexer, const LineList& lines,
                       Encoding encoding = Encoding::Utf8);

// Scans one line from the state given, appends its dump and gives the state it ends in.
LexState AppendLineTokens(const Lexer& lexer, std::string_view line, int lineNumber,
                          LexState state, Encoding encoding, std::string& out);

// Appends text in double quotes with C escapes for quotes, backslashes and control bytes.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace tessaly
