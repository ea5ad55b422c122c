// The handler of every control word that the readers do not handle themselves: it changes the
// look and the paragraph state and gives the HTML that the word produces.
#pragma once

#include <string>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"

namespace tessaly::rtf {

// Applies the control word (without its backslash) to the format and appends its HTML.
void ApplyControlWord(std::string& out, std::string_view word, Format& format,
                      ConversionState& state);

}  // namespace tessaly::rtf
