// The reader of RTF tables: rows and cells become one bordered HTML table, and the table ends
// only where the text after a row proves to be no further row.
#pragma once

#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// Converts the table whose first row definition ("trowd") was just read; the line begins
// after that word. Returns with the line holding what the group parser reads next: the text
// read ahead after the last row, from the paragraph reset where the look-ahead began.
// Returns how many groups that line begins inside, counted from the group in which the table
// began: more when the look-ahead began inside groups opened after it (a list item's
// {\listtext\pard...}), fewer (negative) when the table closed that group and those around it.
int ParseTable(CurrentLine& line, ConversionState& state);

}  // namespace tessaly::rtf
