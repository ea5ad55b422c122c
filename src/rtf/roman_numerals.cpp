/*
 * Writes a non-negative integer as lower-case Roman numerals by greedy subtraction over a fixed
 * table of values, largest first.
 */
#include "rtf/roman_numerals.h"

#include <array>
#include <string_view>
#include <utility>

namespace tessaly::rtf {

std::string LowerRomanNumeral(int number) {
  // The subtractive pairs (cm, cd, xc, xl, ix, iv) sit between the single letters, so the greedy
  // pass never writes four of one letter: 1994 takes m (994 left), cm (94), xc (4), iv, giving
  // "mcmxciv".
  static constexpr std::array<std::pair<int, std::string_view>, 13> kNumerals = {{{1000, "m"},
                                                                                  {900, "cm"},
                                                                                  {500, "d"},
                                                                                  {400, "cd"},
                                                                                  {100, "c"},
                                                                                  {90, "xc"},
                                                                                  {50, "l"},
                                                                                  {40, "xl"},
                                                                                  {10, "x"},
                                                                                  {9, "ix"},
                                                                                  {5, "v"},
                                                                                  {4, "iv"},
                                                                                  {1, "i"}}};
  std::string roman;
  for (const auto& [value, numeral] : kNumerals) {
    // Zero or a negative number reaches no value and yields an empty string; above 3999 the "m"
    // simply repeats.
    for (; number >= value; number -= value) roman += numeral;
  }
  return roman;
}

}  // namespace tessaly::rtf
