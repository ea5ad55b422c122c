#include "rtf/text_events.h"

#include "core/encoding.h"
#include "rtf/notes.h"

namespace tessaly::rtf {
namespace {

// The reader's part of every piece of text: the paragraph has text now, a note's line that
// ended is broken, and a pending contents link or heading anchor begins with this piece.
void BeginPiece(ConversionState& state) {
  GivePendingNoteBreak(state);
  state.paragraphStart = false;
  ContentsState& contents = state.contents;
  if (contents.tocActive && contents.tocLinkPending) {
    contents.tocLinkPending = false;
    const int count = ++contents.tocCount[contents.tocLevel - 1];
    // Where entries name their headings' bookmarks, one that names none has no heading (a
    // line of the contents table that the document added by hand): its count would be another
    // heading's or none.
    if (!contents.entryBookmark.empty()) contents.entriesNameBookmarks = true;
    if (!contents.entryBookmark.empty() || !contents.entriesNameBookmarks) {
      contents.tocLinkOpen = true;
      state.writer.StartContentsLink(contents.tocLevel, count, contents.entryBookmark);
    }
    contents.entryBookmark.clear();
  }
  if (contents.anchorPending) {
    contents.anchorPending = false;
    const int count = ++contents.headingCount[contents.headingLevel - 1];
    state.writer.HeadingAnchor(contents.headingLevel, count);
  }
}

// A lead byte that found no trail byte is a character on its own.
void FlushLeadByte(std::string& out, ConversionState& state) {
  CharacterState& chars = state.chars;
  if (chars.leadByte < 0) return;
  AppendUtf8(out, chars.leadPage->Decode(static_cast<unsigned char>(chars.leadByte)));
  chars.leadByte = -1;
}

void AppendAscii(std::string& out, char c, bool caps) {
  out += caps && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A byte in a code page: a character of its own, or either half of a two-byte one. The two
// halves must follow each other in the same page.
void AppendCodePageByte(std::string& out, unsigned char byte, CodePage& page,
                        ConversionState& state) {
  CharacterState& chars = state.chars;
  if (chars.leadByte >= 0 && chars.leadPage == &page) {
    const auto lead = static_cast<unsigned char>(chars.leadByte);
    chars.leadByte = -1;
    AppendUtf8(out, page.DecodePair(lead, byte));
    return;
  }
  FlushLeadByte(out, state);
  if (page.IsLeadByte(byte)) {
    chars.leadByte = byte;
    chars.leadPage = &page;
  } else if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    AppendUtf8(out, page.Decode(byte));
  }
}

// A lead byte still waiting when something other than a character follows is given first.
void SendWaitingLeadByte(const Look& look, ConversionState& state) {
  if (!state.utf8() || state.chars.leadByte < 0 || look.hidden) return;
  std::string text;
  FlushLeadByte(text, state);
  state.writer.Text(look, text, {});
}

bool IsUpperHexLetter(char c) {
  return c >= 'A' && c <= 'F';
}

// The face of the font in the output's character set; decoded again only when the look names
// another font or the document another code page.
std::string_view FaceOf(std::int32_t font, ConversionState& state) {
  FaceText& face = state.face;
  if (face.font != font || face.page != state.documentPage.number()) {
    face.font = font;
    face.page = state.documentPage.number();
    face.text = DecodeDocumentText(state.tables.FontFace(font), state);
  }
  return face.text;
}

}  // namespace

std::string DecodeDocumentText(std::string_view text, ConversionState& state) {
  if (!state.utf8()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(text, i, Encoding::Utf8);
    if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) {
      AppendUtf8(out, state.documentPage.Decode(static_cast<unsigned char>(text[i])));
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}

void DeclareDefaultFont(ConversionState& state) {
  if (state.options.noFonts || state.defaultFont < 0) return;
  for (const FontEntry& font : state.tables.fonts) {
    if (font.number != state.defaultFont || font.name.empty()) continue;
    state.writer.DefaultFont(DecodeDocumentText(font.name, state));
    return;
  }
}

Look LookOf(const Format& format, ConversionState& state) {
  Look look = format;
  // A font without a name (or one the table does not declare) names no face.
  look.face = format.fontNumber >= 0 ? FaceOf(format.fontNumber, state) : std::string_view();
  look.hasFace = !look.face.empty();
  return look;
}

std::string DecodeChar(std::string_view character, const Format& format, ConversionState& state) {
  std::string text;
  if (format.hidden) return text;
  const auto byte = static_cast<unsigned char>(character.front());
  if (!state.utf8()) {
    if (byte < 0x80) {
      AppendAscii(text, character.front(), format.caps);
    } else {
      text += character;
    }
  } else if (byte >= 0x80 && character.size() == 1) {
    AppendCodePageByte(text, byte, state.PageFor(format), state);
  } else {
    FlushLeadByte(text, state);
    if (character.size() > 1) {
      text += character;
    } else {
      AppendAscii(text, character.front(), format.caps);
    }
  }
  return text;
}

void SendText(std::string_view character, std::string_view more, const Format& format,
              ConversionState& state) {
  BeginPiece(state);
  state.writer.Text(LookOf(format, state), character, more);
}

void SendChar(std::string_view character, const Format& format, ConversionState& state) {
  SendText(DecodeChar(character, format, state), {}, format, state);
}

void SendHexPair(char high, char low, const Format& format, ConversionState& state) {
  BeginPiece(state);
  const Look look = LookOf(format, state);
  std::string text;
  char32_t latinCode = 0;
  if (!format.hidden) {
    const auto value = static_cast<unsigned char>(HexValue(high, low));
    CodePage& page = state.PageFor(format);
    // The byte means its Latin-1 character only where the page agrees and no two-byte
    // character is under way.
    const bool latin = !state.utf8() || (state.chars.leadByte < 0 && !page.IsLeadByte(value) &&
                                         page.Decode(value) == value);
    if (latin && !IsUpperHexLetter(high) && !IsUpperHexLetter(low)) latinCode = value;
    if (state.utf8()) {
      AppendCodePageByte(text, value, page, state);
    } else {
      text += static_cast<char>(value);
    }
  }
  state.writer.CodedCharacter(look, text, latinCode);
}

void SendUnicode(char32_t code, const Format& format, ConversionState& state) {
  BeginPiece(state);
  const Look look = LookOf(format, state);
  std::string text;
  if (!format.hidden) {
    if (state.utf8()) FlushLeadByte(text, state);
    if (code < 0x80) {
      AppendAscii(text, static_cast<char>(code), format.caps);
    } else if (state.utf8()) {
      AppendUtf8(text, code);
    } else if (const int byte = UnicodeToCp1252(code); byte >= 0) {
      text += static_cast<char>(byte);
    } else {
      state.writer.UnencodableCharacter(look, code);
      return;
    }
  }
  state.writer.Text(look, text, {});
}

void SendSpecial(SpecialCharacter character, const Format& format, ConversionState& state) {
  BeginPiece(state);
  const Look look = LookOf(format, state);
  SendWaitingLeadByte(look, state);
  state.writer.Special(look, character);
}

void SendPicture(const Format& format, ConversionState& state) {
  BeginPiece(state);
  const Look look = LookOf(format, state);
  SendWaitingLeadByte(look, state);
  state.writer.Picture(look);
}

void SendListMarker(std::string_view marker, const Format& format, ConversionState& state) {
  BeginPiece(state);
  const Look look = LookOf(format, state);
  SendWaitingLeadByte(look, state);
  state.writer.ListMarker(look, format.hidden ? std::string() : DecodeDocumentText(marker, state));
}

}  // namespace tessaly::rtf
