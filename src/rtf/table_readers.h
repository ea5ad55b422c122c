// Reading the font table, colour table and style sheet, and expanding style references.
#pragma once

#include <string_view>

#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// Each reader is given the line that begins just after its control word ("fonttbl",
// "colortbl", "stylesheet") and leaves it beginning with the closing brace of the table's
// group. A table that cannot be read to its end is skipped to that brace, so none of it is
// taken for text.
void ReadFontTable(CurrentLine& line, ConversionState& state);
void ReadColorTable(CurrentLine& line, ConversionState& state);
void ReadStyleSheet(CurrentLine& line, ConversionState& state);

// A style reference (the word "s" and a number): records contents and heading paragraphs and
// puts the style's control words in front of the line.
void ExpandStyle(std::string_view word, CurrentLine& line, ConversionState& state);

}  // namespace tessaly::rtf
