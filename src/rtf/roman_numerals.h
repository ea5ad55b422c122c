// Roman numerals, as list numbers and endnote marks are written.
#pragma once

#include <string>

namespace tessaly::rtf {

// `number` in lower-case Roman numerals; the callers keep it within 1 to 3999, where the
// numerals have a form.
std::string LowerRomanNumeral(int number);

}  // namespace tessaly::rtf
