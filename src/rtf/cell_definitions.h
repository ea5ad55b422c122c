// The words of a table row's definition: each cell's edges, borders, shading, merges and
// alignment, given to the writer cell by cell.
#pragma once

#include <string_view>

#include "rtf/conversion_state.h"

namespace tessaly::rtf {

// A row's definition begins: the cells defined next start from the row's left edge.
void StartRowDefinition(ConversionState& state);
// Applies a word of the definition (\cellxN, \cl..., \brdr..., \trleftN); other words change
// nothing.
void ApplyCellWord(std::string_view word, ConversionState& state);

}  // namespace tessaly::rtf
