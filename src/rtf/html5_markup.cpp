/*
 * Builds the escaped text and CSS fragments of an HTML5 page. Four per-byte tables, computed at
 * compile time for text or attribute values in UTF-8 or Windows-1252, drive one escaping loop.
 * Every length passes from twips through AppendPoints, which clamps it and writes hundredths of a
 * point. The style builders chain these appenders into strings of declarations, each ended by ';',
 * which callers wrap in style attributes.
 */
#include "rtf/html5_markup.h"

#include <algorithm>
#include <array>

namespace tessaly::rtf::html5 {
namespace {

// A page is at most 22 inches wide or long; no length of its layout is longer.
constexpr std::int32_t kMaxTwips = 22 * 1440;

// The replacement character as raw bytes for a UTF-8 page, or as a character reference for a
// Windows-1252 page, which cannot hold it.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementReference = "&#xFFFD;";

// kPlain bytes are copied as they stand, kMarkup bytes become references, kControl bytes are
// dropped or replaced, and kWide bytes make the escaper decode the sequence they begin.
enum Kind : std::uint8_t { kPlain, kMarkup, kControl, kWide };

// What a byte asks of the escaper: nothing, a reference, the replacement character, or a look
// at the whole UTF-8 sequence it begins (C1 controls and noncharacters hide there).
constexpr std::array<Kind, 256> KindsFor(bool attribute, Encoding encoding) {
  std::array<Kind, 256> kinds{};
  for (int c = 0; c < 0x20; ++c) kinds[c] = kControl;
  kinds['\t'] = kinds['\n'] = kinds['\r'] = kinds['\f'] = kPlain;
  kinds[0x7F] = kControl;
  kinds['<'] = kinds['>'] = kinds['&'] = kMarkup;
  if (attribute) kinds['"'] = kMarkup;
  if (encoding == Encoding::Utf8) {
    // In UTF-8, 0xC2 leads the C1 controls, 0xEF leads U+F000 to U+FFFF where the FDD0 block and
    // FFFE/FFFF lie, and 0xF0 to 0xF4 lead the supplementary planes, each ending in two
    // noncharacters.
    kinds[0xC2] = kinds[0xEF] = kWide;
    for (int c = 0xF0; c <= 0xF4; ++c) kinds[c] = kWide;
  } else {
    // The five bytes that Windows-1252 leaves undefined read as C1 controls.
    kinds[0x81] = kinds[0x8D] = kinds[0x8F] = kinds[0x90] = kinds[0x9D] = kControl;
  }
  return kinds;
}

constexpr std::array<Kind, 256> kTextUtf8 = KindsFor(false, Encoding::Utf8);
constexpr std::array<Kind, 256> kTextCp1252 = KindsFor(false, Encoding::Cp1252);
constexpr std::array<Kind, 256> kAttributeUtf8 = KindsFor(true, Encoding::Utf8);
constexpr std::array<Kind, 256> kAttributeCp1252 = KindsFor(true, Encoding::Cp1252);

// The mask catches the last two code points of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE, just as
// 0xFFFF does.
bool IsForbiddenCodePoint(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0xFDD0 && code <= 0xFDEF) ||
         (code & 0xFFFE) == 0xFFFE;
}

std::string_view Reference(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    default:
      // Only '"' reaches this case, since it is the one other byte any table marks kMarkup.
      return "&quot;";
  }
}

void AppendEscaped(std::string& out, std::string_view text, const std::array<Kind, 256>& kinds,
                   Encoding encoding) {
  const std::string_view replacement =
      encoding == Encoding::Utf8 ? kReplacementUtf8 : kReplacementReference;
  // start marks the first byte not yet copied, so each run of plain bytes goes out in one append
  // when a special byte or the end is reached.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const Kind kind = kinds[byte];
    if (kind == kPlain) {
      ++i;
      continue;
    }
    out.append(text, start, i - start);
    std::size_t length = 1;
    if (kind == kMarkup) {
      out += Reference(text[i]);
    } else if (kind == kControl) {
      if (byte != 0) out += replacement;
    } else {
      // A sequence of length 1 is copied unchanged, so a lone or broken lead byte is kept rather
      // than replaced.
      length = CharLength(text, i, Encoding::Utf8);
      if (length > 1 && IsForbiddenCodePoint(DecodeUtf8(text, i, length))) {
        out += replacement;
      } else {
        out.append(text, i, length);
      }
    }
    i += length;
    start = i;
  }
  out.append(text, start);
}

// Hundredths of a point, without trailing zeros: 12, 12.5, 0.05.
void AppendHundredths(std::string& out, std::int32_t hundredths) {
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += std::to_string(hundredths / 100);
  const std::int32_t fraction = hundredths % 100;
  if (fraction == 0) return;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

void AppendLineHeight(std::string& out, const ParagraphLook& paragraph) {
  // Clamping keeps spacing * 100 well inside int32. A multiple of 360 gives 360 * 100 / 240 =
  // 150%. A zero spacing writes nothing.
  const std::int32_t spacing = std::clamp(paragraph.lineSpacing, -kMaxTwips, kMaxTwips);
  if (spacing == 0) return;
  out += "line-height:";
  if (paragraph.lineMultiple && spacing > 0) {
    // 240 is one line.
    out += std::to_string(spacing * 100 / 240);
    out += '%';
  } else {
    // CSS has no "at least": the height the document names is the nearest it can say.
    AppendPoints(out, spacing < 0 ? -spacing : spacing);
  }
  out += ';';
}

// Centre wins over right, and right over justify. The empty result means left, and no declaration
// is written for it.
std::string_view AlignmentOf(const Look& look) {
  if (look.alignCenter) return "center";
  if (look.alignRight) return "right";
  if (look.paragraph.justify) return "justify";
  return {};
}

// A list's marker hangs in its left margin: an item gets room for it even when the document
// gives none.
constexpr std::int32_t kMinimumItemIndent = 360;

std::string_view LineName(CellLook::Line line) {
  switch (line) {
    case CellLook::Line::Double:
      return "double";
    case CellLook::Line::Dotted:
      return "dotted";
    case CellLook::Line::Dashed:
      return "dashed";
    default:
      return "solid";
  }
}

// A border the document names without a width is a hairline; a double one needs room for
// its two lines.
constexpr std::int32_t kHairline = 10;
constexpr std::int32_t kDoubleLine = 45;

// An undeclared side, or one declared with no line, writes nothing. A width of 0 becomes 10 twips
// (0.5pt). A double line is raised to at least 45 twips (2.25pt).
void AppendBorder(std::string& out, std::string_view side, const CellLook::Border& border) {
  if (!border.declared || border.line == CellLook::Line::None) return;
  std::int32_t width = border.width > 0 ? border.width : kHairline;
  if (border.line == CellLook::Line::Double) width = std::max(width, kDoubleLine);
  out += "border-";
  out += side;
  out += ':';
  AppendPoints(out, width);
  out += ' ';
  out += LineName(border.line);
  // A negative colour means none, so the border keeps the browser's default colour.
  if (border.color >= 0) {
    out += ' ';
    AppendColor(out, border.color);
  }
  out += ';';
}

}  // namespace

void AppendText(std::string& out, std::string_view text, Encoding encoding) {
  AppendEscaped(out, text, encoding == Encoding::Utf8 ? kTextUtf8 : kTextCp1252, encoding);
}

void AppendAttribute(std::string& out, std::string_view text, Encoding encoding) {
  AppendEscaped(out, text, encoding == Encoding::Utf8 ? kAttributeUtf8 : kAttributeCp1252,
                encoding);
}

// One twip is 0.05pt, so twips * 5 is hundredths of a point: 240 twips gives 1200, which is
// "12pt". The clamp also keeps the product from overflowing.
void AppendPoints(std::string& out, std::int32_t twips) {
  AppendHundredths(out, std::clamp(twips, -kMaxTwips, kMaxTwips) * 5);
  out += "pt";
}

void AppendDeclaration(std::string& out, std::string_view property, std::int32_t twips) {
  out += property;
  out += ':';
  AppendPoints(out, twips);
  out += ';';
}

// Writes the low 24 bits as six hex digits, high nibble first: 0xFF8000 gives "#ff8000".
void AppendColor(std::string& out, std::int32_t color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '#';
  for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(color >> shift) & 0xF];
}

void AppendFontFamily(std::string& out, std::string_view face) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '\'';
  for (const char c : face) {
    const auto byte = static_cast<unsigned char>(c);
    // Quotes, backslashes, markup and controls as CSS escapes ("\27 "); the other bytes,
    // UTF-8 sequences included, as they are.
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' ||
        c == '\'') {
      out += '\\';
      // Bytes below 0x10 take one hex digit: a tab gives "\9 ", and a single quote gives "\27 ".
      // The trailing space ends the escape, so a hex digit that follows is not read into it.
      if (byte >= 0x10) out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
      out += ' ';
    } else {
      out += c;
    }
  }
  out += '\'';
}

std::string ParagraphStyle(const Look& look, bool listItem) {
  const ParagraphLook& paragraph = look.paragraph;
  std::string style;
  if (paragraph.pageBreakBefore) style += "break-before:page;";
  if (const std::string_view align = AlignmentOf(look); !align.empty()) {
    style += "text-align:";
    style += align;
    style += ';';
  }
  if (paragraph.spaceBefore > 0) AppendDeclaration(style, "margin-top", paragraph.spaceBefore);
  if (paragraph.spaceAfter > 0) AppendDeclaration(style, "margin-bottom", paragraph.spaceAfter);
  // A list item's left margin is at least kMinimumItemIndent (360 twips, 18pt). Its first-line
  // indent is left out below because the marker takes that place.
  const std::int32_t left =
      listItem ? std::max(paragraph.leftIndent, kMinimumItemIndent) : paragraph.leftIndent;
  if (left != 0) AppendDeclaration(style, "margin-left", left);
  if (paragraph.rightIndent != 0) AppendDeclaration(style, "margin-right", paragraph.rightIndent);
  if (!listItem && paragraph.firstIndent != 0) {
    AppendDeclaration(style, "text-indent", paragraph.firstIndent);
  }
  AppendLineHeight(style, paragraph);
  return style;
}

// width is the span from the first cell's left edge to the last merged cell's right edge. A width
// of 0 or less writes no width.
std::string CellStyle(const CellLook& cell, std::int32_t width) {
  std::string style;
  if (width > 0) AppendDeclaration(style, "width", width);
  static constexpr std::string_view kSides[] = {"top", "left", "bottom", "right"};
  // cell.borders is read in the order top, left, bottom, right.
  for (int side = 0; side < 4; ++side) AppendBorder(style, kSides[side], cell.borders[side]);
  // A cell merged into the one above it that is written as a cell of its own.
  if (cell.down == CellLook::Merge::Continued) style += "border-top-style:hidden;";
  if (cell.background >= 0) {
    style += "background-color:";
    AppendColor(style, cell.background);
    style += ';';
  }
  if (cell.align == CellLook::Align::Middle) style += "vertical-align:middle;";
  if (cell.align == CellLook::Align::Bottom) style += "vertical-align:bottom;";
  return style;
}

// Returns the whole attribute with its leading space, ready to follow "<ol" or "<ul". Any
// numbering not listed here returns empty and leaves the element's default marker.
std::string_view ListStyle(ListNumbering numbering) {
  switch (numbering) {
    case ListNumbering::UpperRoman:
      return " style=\"list-style-type:upper-roman\"";
    case ListNumbering::LowerRoman:
      return " style=\"list-style-type:lower-roman\"";
    case ListNumbering::UpperLetter:
      return " style=\"list-style-type:upper-alpha\"";
    case ListNumbering::LowerLetter:
      return " style=\"list-style-type:lower-alpha\"";
    case ListNumbering::None:
      return " style=\"list-style-type:none\"";
    default:
      return {};
  }
}

std::string RunStyle(const Look& look, std::string_view defaultFace) {
  std::string style;
  // The face is written only when it is set, non-empty and not the page's default face, which the
  // body rule already names.
  if (look.hasFace && !look.face.empty() && look.face != defaultFace) {
    style += "font-family:";
    AppendFontFamily(style, look.face);
    style += ';';
  }
  if (look.fontSize > 0) {
    style += "font-size:";
    // Sizes above 1638 are written as 1638. Sizes of 0 or less write no font-size.
    style += std::to_string(std::min(look.fontSize, 1638));
    style += "pt;";
  }
  if (look.color >= 0) {
    style += "color:";
    AppendColor(style, look.color);
    style += ';';
  }
  if (look.background >= 0) {
    style += "background-color:";
    AppendColor(style, look.background);
    style += ';';
  }
  if (look.smallCaps) style += "font-variant:small-caps;";
  return style;
}

}  // namespace tessaly::rtf::html5
