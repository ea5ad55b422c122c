/*
 * Opens and closes a footnote or endnote around the surrounding text's state. StartNote moves the
 * outer list state and paragraph-start flag aside and gives the note fresh ones. EndNote restores
 * them. Paragraph ends inside a note become pending line breaks, which GiveNoteBreak writes before
 * the next text.
 */
#include "rtf/notes.h"

#include <utility>

#include "rtf/line_scan.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

// An endnote says so first thing in its group: \footnote\ftnalt.
bool EndnoteFollows(CurrentLine& line) {
  static constexpr std::string_view kEndnote = "\\ftnalt";
  for (std::size_t i = 0; i < kEndnote.size(); ++i) {
    if (!line.Has(i) || line.At(i) != kEndnote[i]) return false;
  }
  // Only peeks at the line, and requires the word to end there, so a longer word starting with
  // these letters is not taken for an endnote.
  return !line.Has(kEndnote.size()) || !IsLetter(line.At(kEndnote.size()));
}

}  // namespace

void StartNote(std::size_t depth, const Format& format, CurrentLine& line, ConversionState& state) {
  NoteState& note = state.note;
  if (note.open) return;
  note.open = true;
  note.depth = depth;
  note.breakPending = false;
  // The note starts with an empty list, so its paragraphs neither continue nor close the outer
  // list.
  note.outerList = std::move(state.list);
  state.list = ListState();
  note.outerParagraphStart = state.paragraphStart;
  state.paragraphStart = true;
  const NoteKind kind = EndnoteFollows(line) ? NoteKind::Endnote : NoteKind::Footnote;
  state.writer.StartNote(LookOf(format, state), kind);
}

void EndNote(const Format& format, ConversionState& state) {
  NoteState& note = state.note;
  if (!note.open) return;
  note.open = false;
  note.depth = 0;
  note.breakPending = false;
  state.list = std::move(note.outerList);
  note.outerList = ListState();
  state.paragraphStart = note.outerParagraphStart;
  state.writer.EndNote(LookOf(format, state));
}

void EndNoteAt(std::size_t depth, const Format& format, ConversionState& state) {
  // A note started with depth 0 is never ended here, since no depth is below 0; its caller must
  // call EndNote.
  if (state.note.open && depth < state.note.depth) EndNote(format, state);
}

bool EndNoteParagraph(ConversionState& state) {
  if (!state.note.open) return false;
  state.list.markerGroup.clear();
  state.note.breakPending = true;
  state.paragraphStart = true;
  return true;
}

void GiveNoteBreak(ConversionState& state) {
  state.note.breakPending = false;
  state.writer.LineBreak();
}

}  // namespace tessaly::rtf
