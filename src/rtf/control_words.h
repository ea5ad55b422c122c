// The handler of every control word that the readers do not handle themselves: it changes the
// look and the paragraph state and gives the writer what the word stands for.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"

namespace tessaly::rtf {

// What the parsers do with a control word that is known by its whole text.
enum class WordRole : std::uint8_t {
  // Not known by its whole text: its letters and parameter decide.
  Unknown,
  // A word of the look or the paragraph, applied by ApplyControlWord.
  Look,
  FontTable,
  ColorTable,
  StyleSheet,
  // \trowd: a table row begins.
  RowDefinition,
  // A destination whose group holds no text of the page; some only outside tables (the
  // document information, paragraph number texts) or only inside them (the texts around a
  // paragraph number, which are read as text elsewhere).
  Skip,
  SkipOutsideTable,
  SkipInTable,
  // \pict: skipped like the others, with a placeholder in the page.
  Picture,
  // \fldrslt: a field's result, which a HYPERLINK field's target links.
  FieldResult,
  // \listtext and \pntext: a list item's marker as the document shows it (skipped inside
  // tables no more than other text).
  ListText,
  // \footnote: a footnote or endnote, whose text the writer is given apart.
  Note,
  // \shprslt: what a drawing object looks like to a reader that does not know it, passed
  // over when its picture was read from its instructions.
  ShapeResult,
};

struct KnownWord {
  WordRole role = WordRole::Unknown;
  // What a Look word does; private to ApplyControlWord.
  std::uint8_t action = 0;
};

// Looks the control word (without its backslash) up once, for every parser.
KnownWord LookUpWord(std::string_view word);

// Applies the control word (without its backslash) to the format and gives the writer its
// events.
void ApplyControlWord(std::string_view word, Format& format, ConversionState& state);
// The same with the word already looked up.
void ApplyControlWord(std::string_view word, KnownWord known, Format& format,
                      ConversionState& state);

}  // namespace tessaly::rtf
