// Footnotes and endnotes: the reader gives a note's text where the note stands, between the
// writer's StartNote and EndNote, as lines of one note.
#pragma once

#include <cstddef>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// A \footnote word was read at group depth `depth` (0 when the caller follows the note's end
// itself); the line is left after the word. A note inside a note is read as its text.
void StartNote(std::size_t depth, const Format& format, CurrentLine& line, ConversionState& state);
// The note ends; `format` is that of the text after it.
void EndNote(const Format& format, ConversionState& state);
// A group of the group parser ended, leaving `depth` groups open: a note opened deeper ends.
void EndNoteAt(std::size_t depth, const Format& format, ConversionState& state);

// A paragraph of a note ended: its paragraph mark becomes a line break before the note's next
// text. Returns false outside notes.
bool EndNoteParagraph(ConversionState& state);
// The next text of a note is given: a line break goes before it when a paragraph ended.
void GiveNoteBreak(ConversionState& state);
inline void GivePendingNoteBreak(ConversionState& state) {
  if (state.note.breakPending) GiveNoteBreak(state);
}

}  // namespace tessaly::rtf
