// The reader of RTF groups: it walks the current line, hands control words to their handlers
// and turns text into HTML as it goes.
#pragma once

#include <cstddef>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// Groups nested deeper than this are skipped whole, so a hostile document can neither
// exhaust memory nor leave the page unclosed.
constexpr std::size_t kMaxGroupDepth = 10000;

// Parses from the current line until the outermost group ends (a surplus closing brace) or the
// input ends, turning text into HTML and handing control words to their handlers. `format`
// is the look of the text; nested groups are kept on an explicit stack, not the call stack.
void ParseGroup(CurrentLine& line, ConversionState& state, Format& format);

}  // namespace tessaly::rtf
