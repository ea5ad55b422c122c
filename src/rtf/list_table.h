// The document's list definitions (\listtable) and the lists that paragraphs name by number
// (\listoverridetable): each level's numbering and start, given to the writer for every list
// number once the override table is read.
#pragma once

#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// Each reads its group from after its word up to its closing brace, which is left on the line.
void ReadListTable(CurrentLine& line, ConversionState& state);
void ReadListOverrideTable(CurrentLine& line, ConversionState& state);

}  // namespace tessaly::rtf
