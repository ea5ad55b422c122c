// Paragraph structure: paragraph ends and resets, indentation as nested lists, bulleted and
// numbered paragraphs.
#pragma once

#include <string>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// "par" and "sect": closes the look and the alignment and ends the paragraph or list item.
void ParagraphEnd(std::string& out, Format& format, ConversionState& state);
// "pard" and "sectd": clears alignment, indentation and numbering and closes the lists.
void ParagraphReset(std::string& out, Format& format, ConversionState& state);
// "li" with a number: opens one list level per 285 twips of the paragraph's indent.
void LeftIndent(std::string& out, std::string_view word, ConversionState& state);
// "fi" with a number: counts towards the indent when it comes before the left indent.
void FirstLineIndent(std::string_view word, ConversionState& state);

// Reads an old-style paragraph numbering group; the line begins with "\*\pn" and is left
// beginning with the group's closing brace.
void ReadNumberingGroup(CurrentLine& line, const Format& format, ConversionState& state);

// Emits the closing tags of every open list.
void CloseLists(ConversionState& state);

// The HTML of a paragraph number text taken from the document.
std::string NumberToken(std::string_view text, ConversionState& state);

}  // namespace tessaly::rtf
