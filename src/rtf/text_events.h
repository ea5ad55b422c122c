// The reader's side of text: characters of the document decoded into the output's character
// set and given to the writer with their look, after the contents link or heading anchor that
// they begin.
#pragma once

#include <string>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/document_events.h"

namespace tessaly::rtf {

// The look of the format as the writer is given it.
Look LookOf(const Format& format, ConversionState& state);

// Each Send function gives the writer one piece of text; hidden text is given without its
// characters, so that the writer still knows where it stood.

// One character of the document (a byte, or a whole UTF-8 sequence) in the output's character
// set; nothing for hidden text, and nothing yet for the first byte of a two-byte character.
std::string DecodeChar(std::string_view character, const Format& format, ConversionState& state);
// A decoded character, and characters after it in the same look that need nothing decoded or
// changed.
void SendText(std::string_view character, std::string_view more, const Format& format,
              ConversionState& state);
// One character of the document.
void SendChar(std::string_view character, const Format& format, ConversionState& state);
// A hexadecimal character ("\'hh"); both digits are hexadecimal.
void SendHexPair(char high, char low, const Format& format, ConversionState& state);
// A Unicode character (\uN).
void SendUnicode(char32_t code, const Format& format, ConversionState& state);
void SendSpecial(SpecialCharacter character, const Format& format, ConversionState& state);
void SendPicture(const Format& format, ConversionState& state);
// A paragraph number text taken from the document.
void SendListMarker(std::string_view marker, const Format& format, ConversionState& state);

// Gives the writer the face of the document's default font, when the font table has it.
void DeclareDefaultFont(ConversionState& state);

// Document text (a name, a number text) in the output's character set: in UTF-8 output the
// bytes that are no UTF-8 are decoded through the document's code page.
std::string DecodeDocumentText(std::string_view text, ConversionState& state);

}  // namespace tessaly::rtf
