// Turning RTF text into HTML: the tags of the current look, contents links and anchors, and
// the text itself with its escapes, entities and special tokens.
#pragma once

#include <string>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"

namespace tessaly::rtf {

// Pushes and appends the opening tags of the format, in their fixed order.
void OpenTags(std::string& out, const Format& format, ConversionState& state);

// Each Render function appends the HTML for one run of text: the tags that a changed look
// or a paragraph start needs, a pending contents link or anchor, and the text unless it is
// hidden.

// One character of the document: a byte, or a whole UTF-8 sequence.
void RenderChar(std::string& out, std::string_view character, const Format& format,
                ConversionState& state);
// A hexadecimal character ("\'hh"); both digits are hexadecimal.
void RenderHexPair(std::string& out, char high, char low, const Format& format,
                   ConversionState& state);
// A Unicode character (\uN).
void RenderUnicode(std::string& out, char32_t code, const Format& format,
                   ConversionState& state);
// A special token: "&pict;", "&tab;", "&quote;", "&dblquote;", "&emspace;", "&enspace;",
// "&emdash;", "&endash;", "&nbsp;", or "&&" followed by HTML that is written as it is.
void RenderToken(std::string& out, std::string_view token, const Format& format,
                 ConversionState& state);

// Appends document text for an HTML attribute value or element text: `"`, `&` and `<` (and
// `>` outside attributes) escaped, and in UTF-8 mode bytes that are no UTF-8 decoded through
// the document's code page.
void AppendAttributeText(std::string& out, std::string_view text, ConversionState& state);
void AppendEscapedText(std::string& out, std::string_view text, ConversionState& state);

}  // namespace tessaly::rtf
