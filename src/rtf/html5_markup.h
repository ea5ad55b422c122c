// The pieces of an HTML5 page that the HTML5 writer builds from a document's looks: text and
// attribute values escaped for HTML, and CSS declarations made only of numbers and colours
// that are formatted here, and of font names quoted as CSS strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "rtf/document_events.h"

namespace tessaly::rtf::html5 {

// Appends text with <, > and & as references; NUL is dropped, and characters that an HTML5
// page may not hold (control characters, noncharacters) become the replacement character.
void AppendText(std::string& out, std::string_view text, Encoding encoding);
// The same for an attribute value between double quotes, where " is a reference too.
void AppendAttribute(std::string& out, std::string_view text, Encoding encoding);

// A length in twips as points: "12pt", "-0.75pt". Lengths beyond a page's size are cut to it.
void AppendPoints(std::string& out, std::int32_t twips);
// "property:12pt;" for a length in twips.
void AppendDeclaration(std::string& out, std::string_view property, std::int32_t twips);
// "#RRGGBB".
void AppendColor(std::string& out, std::int32_t color);
// A font's name as a CSS string in single quotes, each character that could end the string or the
// attribute around it written as a CSS escape.
void AppendFontFamily(std::string& out, std::string_view face);

// The declarations of a paragraph's layout, each ended by ";"; empty when it has none. A list
// item leaves its first-line indent to its marker.
std::string ParagraphStyle(const Look& look, bool listItem);
// The declarations of a table cell's width (in twips, 0 for none), borders, shading and
// vertical alignment. A cell that continues the one above it hides the border between them.
std::string CellStyle(const CellLook& cell, std::int32_t width);
// The declarations of a run's font, size, colours and small capitals; empty when it has none.
// A run in the page's default font names none.
std::string RunStyle(const Look& look, std::string_view defaultFace);
// The style attribute of a list whose numbering its element does not draw by default; empty
// for bullets and decimal numbers.
std::string_view ListStyle(ListNumbering numbering);

}  // namespace tessaly::rtf::html5
