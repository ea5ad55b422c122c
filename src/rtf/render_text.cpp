#include "rtf/render_text.h"

#include <array>
#include <memory>

#include "core/encoding.h"

namespace tessaly::rtf {
namespace {

struct NamedPair {
  std::string_view pair;
  char32_t character;
  std::string_view entity;
  // The entity under caps, or empty when caps does not change it.
  std::string_view capsEntity;
};

constexpr std::array<NamedPair, 8> kNamedPairs = {{
    {"c4", 0xC4, "&Auml;", ""},
    {"d6", 0xD6, "&Ouml;", ""},
    {"dc", 0xDC, "&Uuml;", ""},
    {"e4", 0xE4, "&auml;", "&Auml;"},
    {"f6", 0xF6, "&ouml;", "&Ouml;"},
    {"fc", 0xFC, "&uuml;", "&Uuml;"},
    {"df", 0xDF, "&szlig;", ""},
    {"b7", 0xB7, "&middot;", ""},
}};

struct Token {
  std::string_view name;
  std::string_view html;
};

constexpr std::array<Token, 9> kTokens = {{
    {"&pict;", "<P>[*** picture ***]<P>"},
    {"&tab;", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"},
    {"&quote;", "'"},
    {"&dblquote;", "\""},
    {"&emspace;", "&nbsp;&nbsp;"},
    {"&enspace;", "&nbsp;"},
    {"&emdash;", "--"},
    {"&endash;", "-"},
    {"&nbsp;", "&nbsp;"},
}};

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

// Steps that come before the text of every run: close and reopen the tags when the look
// changed, open the paragraph's alignment, and open a pending contents link or anchor.
void BeginRun(std::string& out, const Format& format, ConversionState& state) {
  if (state.formatChanged) state.CloseAllTags(out);
  if (state.paragraphStart) {
    if (format.alignCenter) {
      out += "<CENTER>";
    } else if (format.alignRight) {
      out += "<DIV ALIGN=right>";
    }
  }
  if (state.formatChanged || state.paragraphStart) OpenTags(out, format, state);
  state.paragraphStart = false;
  state.formatChanged = false;
  ContentsState& contents = state.contents;
  if (contents.tocActive && contents.tocLinkPending) {
    contents.tocLinkOpen = true;
    contents.tocLinkPending = false;
    const int count = ++contents.tocCount[contents.tocLevel - 1];
    out += "<A HREF=\"#";
    AppendNumber(out, contents.tocLevel);
    out += '-';
    AppendNumber(out, count);
    out += "\">";
  }
  if (contents.anchorPending) {
    const int count = ++contents.headingCount[contents.headingLevel - 1];
    out += "<A NAME=\"";
    AppendNumber(out, contents.headingLevel);
    out += '-';
    AppendNumber(out, count);
    out += "\">";
  }
}

// The anchor of a heading encloses its first character only.
void EndRun(std::string& out, ConversionState& state) {
  if (state.contents.anchorPending) {
    out += "</A>";
    state.contents.anchorPending = false;
  }
}

// A lead byte that found no trail byte is written on its own.
void FlushLeadByte(std::string& out, ConversionState& state) {
  CharacterState& chars = state.chars;
  if (chars.leadByte < 0) return;
  AppendUtf8(out, chars.leadPage->Decode(static_cast<unsigned char>(chars.leadByte)));
  chars.leadByte = -1;
}

void AppendAscii(std::string& out, char c, bool caps) {
  switch (c) {
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    case '\0':
      // A NUL is no text; word processors leave one after the document's end.
      break;
    default:
      out += caps && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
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
    AppendAscii(out, static_cast<char>(byte), false);
  } else {
    AppendUtf8(out, page.Decode(byte));
  }
}

void AppendDocumentBytes(std::string& out, std::string_view text, ConversionState& state,
                         bool escapeQuote, bool escapeGreater) {
  // Runs of characters that stay as they are are copied whole.
  const auto special = [&](char c) {
    return c == '&' || c == '<' || (c == '"' && escapeQuote) || (c == '>' && escapeGreater) ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t stop = i;
    while (stop < text.size() && !special(text[stop])) ++stop;
    out.append(text, i, stop - i);
    if (stop == text.size()) break;
    i = stop;
    const char c = text[i];
    const std::size_t length = state.utf8() ? CharLength(text, i, Encoding::Utf8) : 1;
    if (c == '"' && escapeQuote) {
      out += "&quot;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>' && escapeGreater) {
      out += "&gt;";
    } else if (state.utf8() && length == 1 && static_cast<unsigned char>(c) >= 0x80) {
      AppendUtf8(out, state.documentPage.Decode(static_cast<unsigned char>(c)));
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
}

// Where the tags of a look are kept: looks that differ in one feature land in different slots.
std::size_t TagsSlot(const Format& format, std::size_t slots) {
  const unsigned flags = format.bold | format.italic << 1 | format.underline << 2 |
                         format.subscript << 3 | format.superscript << 4 | format.strike << 5;
  const auto value = static_cast<std::uint32_t>(format.color) * 31 +
                     static_cast<std::uint32_t>(format.fontNumber) * 7 +
                     static_cast<std::uint32_t>(format.fontSize) * 3 + flags * 11;
  // The colour is an RGB value whose low bits are often alike: the bits are mixed before a
  // slot is taken from the top ones.
  return static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ULL) >> 32) % slots;
}

// Makes the opening tags of the look, in their fixed order, with the text that closes them.
void MakeOpenedTags(OpenedTags& opened, const Format& format, std::string_view face,
                    ConversionState& state) {
  opened.valid = true;
  opened.format = format;
  opened.face.assign(face);
  opened.page = state.documentPage.number();
  std::string& out = opened.opening.Edit();
  std::string& closings = opened.closing.Edit();
  out.clear();
  closings.clear();
  const auto open = [&](std::string_view opening, std::string_view closing) {
    out += opening;
    closings.insert(0, closing);
  };
  if (format.bold) open("<B>", "</B>");
  if (format.italic) open("<I>", "</I>");
  if (format.underline) open("<U>", "</U>");
  if (format.subscript) open("<SUB>", "</SUB>");
  if (format.superscript) open("<SUP>", "</SUP>");
  if (format.strike) open("<S>", "</S>");
  if (format.color >= 0) {
    out += "<FONT COLOR=\"";
    AppendColorText(out, format.color);
    open("\">", "</FONT>");
  }
  if (format.fontNumber >= 0) {
    out += "<FONT FACE=\"";
    AppendAttributeText(out, face, state);
    open("\">", "</FONT>");
  }
  if (format.fontSize >= 0) open(SizeTag(format.fontSize), "</FONT>");
}

}  // namespace

void AppendAttributeText(std::string& out, std::string_view text, ConversionState& state) {
  AppendDocumentBytes(out, text, state, true, false);
}

void AppendEscapedText(std::string& out, std::string_view text, ConversionState& state) {
  AppendDocumentBytes(out, text, state, false, true);
}

void OpenTags(std::string& out, const Format& format, ConversionState& state) {
  std::unique_ptr<OpenedTags>& slot = state.openedTags[TagsSlot(format, state.openedTags.size())];
  if (!slot) slot = std::make_unique<OpenedTags>();
  OpenedTags& opened = *slot;
  const std::string_view face =
      format.fontNumber >= 0 ? state.tables.FontFace(format.fontNumber) : std::string_view();
  if (!opened.valid || !SameTags(opened.format, format) || opened.face != face ||
      opened.page != state.documentPage.number()) {
    MakeOpenedTags(opened, format, face, state);
  }
  out += opened.opening.text();
  state.writer.HintTags(opened.opening);
  state.tags.PushClosings(opened.closing);
}

void RenderChar(std::string& out, std::string_view character, const Format& format,
                ConversionState& state) {
  BeginRun(out, format, state);
  if (!format.hidden) {
    const auto byte = static_cast<unsigned char>(character.front());
    if (!state.utf8()) {
      if (byte < 0x80) {
        AppendAscii(out, character.front(), format.caps);
      } else {
        out += character;
      }
    } else if (byte >= 0x80 && character.size() == 1) {
      AppendCodePageByte(out, byte, state.PageFor(format), state);
    } else {
      FlushLeadByte(out, state);
      if (character.size() > 1) {
        out += character;
      } else {
        AppendAscii(out, character.front(), format.caps);
      }
    }
  }
  EndRun(out, state);
}

void RenderHexPair(std::string& out, char high, char low, const Format& format,
                   ConversionState& state) {
  BeginRun(out, format, state);
  if (!format.hidden) {
    const auto value = static_cast<unsigned char>(HexValue(high, low));
    const char pair[2] = {high, low};
    const NamedPair* named = nullptr;
    for (const NamedPair& entry : kNamedPairs) {
      if (entry.pair == std::string_view(pair, 2)) named = &entry;
    }
    // A code page other than Windows-1252 may give the byte another letter; the entity is
    // written only where it names the character the document means.
    CodePage& page = state.PageFor(format);
    if (named != nullptr && state.utf8() &&
        (state.chars.leadByte >= 0 || page.IsLeadByte(value) ||
         page.Decode(value) != named->character)) {
      named = nullptr;
    }
    if (named != nullptr) {
      out += format.caps && !named->capsEntity.empty() ? named->capsEntity : named->entity;
    } else if (state.utf8()) {
      AppendCodePageByte(out, value, page, state);
    } else if (value < 0x80) {
      AppendAscii(out, static_cast<char>(value), false);
    } else {
      out += static_cast<char>(value);
    }
  }
  EndRun(out, state);
}

void RenderUnicode(std::string& out, char32_t code, const Format& format, ConversionState& state) {
  BeginRun(out, format, state);
  if (!format.hidden) {
    if (state.utf8()) FlushLeadByte(out, state);
    if (code < 0x80) {
      AppendAscii(out, static_cast<char>(code), format.caps);
    } else if (state.utf8()) {
      AppendUtf8(out, code);
    } else if (const int byte = UnicodeToCp1252(code); byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      out += "&#";
      out += std::to_string(static_cast<std::uint32_t>(code));
      out += ';';
    }
  }
  EndRun(out, state);
}

void RenderToken(std::string& out, std::string_view token, const Format& format,
                 ConversionState& state) {
  BeginRun(out, format, state);
  if (!format.hidden) {
    if (state.utf8()) FlushLeadByte(out, state);
    if (token.starts_with("&&")) {
      out += token.substr(2);
    } else {
      for (const Token& entry : kTokens) {
        if (entry.name == token) out += entry.html;
      }
    }
  }
  EndRun(out, state);
}

}  // namespace tessaly::rtf
