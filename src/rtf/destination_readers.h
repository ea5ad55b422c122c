// Readers of the groups whose content is no text of the page but something a writer shows
// elsewhere: the document's information and pictures' data.
#pragma once

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// Reads the \info group from after its word up to its closing brace, which is left on the
// line, and gives the writer the document's title, author and subject.
void ReadDocumentInfo(CurrentLine& line, ConversionState& state);

// Reads a \pict group from after its word up to its closing brace, which is left on the line:
// the picture's format and size, then its hexadecimal data, given to the writer in pieces.
void ReadPicture(CurrentLine& line, const Format& format, ConversionState& state);

// Reads a drawing object's instructions ({\*\shpinst ...}; the line begins with its "\*") up
// to their closing brace, which is left on the line, and gives the picture of each of their
// picture properties (pib) as a picture of the text. Returns whether one was given.
bool ReadShapeInstructions(CurrentLine& line, const Format& format, ConversionState& state);

}  // namespace tessaly::rtf
