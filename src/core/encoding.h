// Text encodings of the core: every text is a byte string in one of two encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// UTF-8 is the default; cp1252 reproduces the reference system byte for byte.
enum class Encoding { Utf8, Cp1252 };

// Parses "utf-8"/"utf8" and "cp1252"/"windows-1252" (case ignored).
std::optional<Encoding> ParseEncoding(std::string_view name);

// Length of the UTF-8 sequence starting at text[pos], 1 for an ASCII byte and for any byte
// that does not start a complete, valid sequence (so a scanner always advances).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// Number of bytes that make up the character at text[pos] in the given encoding.
inline std::size_t CharLength(std::string_view text, std::size_t pos, Encoding encoding) {
  if (encoding == Encoding::Cp1252 || static_cast<unsigned char>(text[pos]) < 0x80) return 1;
  return Utf8SequenceLength(text, pos);
}

// Decodes the character at text[pos] (which must start a valid sequence of `length` bytes).
char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t length);

void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view text);

// The Unicode character of a Windows-1252 byte. The five bytes that Windows-1252 leaves
// undefined map to the C1 controls of the same value, as Windows itself does, so the
// conversion never loses a byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);

// Text that starts with a byte order mark (UTF-8, or UTF-16 or UTF-32 in either byte order)
// decoded into the working encoding without the mark; nothing when there is no mark. Broken
// UTF-16 or UTF-32 becomes U+FFFD (in cp1252 mode '?', as does any character the code page
// lacks).
std::optional<std::string> DecodeMarkedText(std::string_view bytes, Encoding encoding);

// Brings the bytes of a file into the working encoding. A byte order mark is dropped and the
// text decoded as it announces. Otherwise, in UTF-8 mode every valid UTF-8 sequence stays as
// it is and only the bytes that are not part of one are read as Windows-1252; in cp1252 mode
// bytes stay as they are.
std::string DecodeFileText(std::string bytes, Encoding encoding);

}  // namespace tessaly
