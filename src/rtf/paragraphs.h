// Paragraph structure: paragraph ends and resets, indentation as nested lists, bulleted and
// numbered paragraphs.
#pragma once

#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// "par" and "sect": ends the paragraph or list item.
void ParagraphEnd(const Format& format, ConversionState& state);
// "pard" and "sectd": clears alignment, indentation and numbering and closes the lists.
void ParagraphReset(Format& format, ConversionState& state);
// "li" with a number: opens one level per 285 twips of the paragraph's indent.
void LeftIndent(std::string_view word, ConversionState& state);
// "fi" with a number: counts towards the indent when it comes before the left indent.
void FirstLineIndent(std::string_view word, ConversionState& state);

// Reads an old-style paragraph numbering group; the line begins with "\*\pn" and is left
// beginning with the group's closing brace.
void ReadNumberingGroup(CurrentLine& line, ConversionState& state);

// Ends every open list.
void CloseLists(ConversionState& state);

// Takes the rest of a list item's marker group, which the line begins inside, and holds it for
// the item's text; the line is left beginning with the group's closing brace.
void HoldMarkerGroup(CurrentLine& line, ConversionState& state);
// At the first text of a paragraph: puts a held marker group in front of the line, to be read
// now, and returns true; false when none is held.
bool ReadHeldMarker(CurrentLine& line, ConversionState& state);

}  // namespace tessaly::rtf
