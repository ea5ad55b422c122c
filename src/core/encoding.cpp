#include "core/encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "core/huge_pages.h"

namespace tessaly {
namespace {

constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Where the run of ASCII bytes from `pos` ends. Most text is ASCII, so it is passed over
// eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  std::uint64_t word;
  while (pos + sizeof word <= text.size() &&
         (std::memcpy(&word, text.data() + pos, sizeof word), (word & 0x8080808080808080ULL) == 0)) {
    pos += sizeof word;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

std::string Lowercase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Where the first byte lies that is not part of a valid UTF-8 sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    pos = AsciiRunEnd(text, pos);
    if (pos == text.size()) break;
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 1) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

// The text with every valid UTF-8 sequence kept and every other byte read as Windows-1252:
// a stray Latin-1 byte, or a part written in another encoding, does not garble the rest.
// `invalid` is where the first such byte lies; everything before it is copied as it is.
std::string RepairUtf8(std::string_view bytes, std::size_t invalid) {
  std::string out;
  // No byte takes more than three in UTF-8, and none less than one; room that is never
  // written is never touched.
  ReserveLarge(out, 3 * bytes.size(), bytes.size());
  out.append(bytes.data(), invalid);
  std::size_t pos = invalid;
  while (pos < bytes.size()) {
    const std::size_t run = AsciiRunEnd(bytes, pos);
    out.append(bytes.data() + pos, run - pos);
    if (run == bytes.size()) break;
    const std::size_t length = Utf8SequenceLength(bytes, run);
    if (length > 1) {
      out.append(bytes.data() + run, length);
    } else {
      AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(bytes[run])));
    }
    pos = run + length;
  }
  return out;
}

// The Unicode forms that a byte order mark announces.
enum class UnicodeForm { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct ByteOrderMark {
  std::string_view bytes;
  UnicodeForm form;
};

// UTF-32 first: its little-endian mark begins with UTF-16's.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), UnicodeForm::Utf32Le},
    {std::string_view("\0\0\xFE\xFF", 4), UnicodeForm::Utf32Be},
    {"\xEF\xBB\xBF", UnicodeForm::Utf8},
    {"\xFF\xFE", UnicodeForm::Utf16Le},
    {"\xFE\xFF", UnicodeForm::Utf16Be},
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::uint32_t CodeUnit(std::string_view bytes, std::size_t pos, std::size_t size, bool bigEndian) {
  std::uint32_t unit = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[pos + (bigEndian ? i : size - 1 - i)]);
    unit = (unit << 8) | byte;
  }
  return unit;
}

// The characters of UTF-16 text, each handed to `add`. A surrogate without its partner and a
// byte left over at the end become U+FFFD.
template <typename Add>
void DecodeUtf16(std::string_view bytes, bool bigEndian, Add add) {
  std::size_t pos = 0;
  while (pos + 2 <= bytes.size()) {
    const std::uint32_t unit = CodeUnit(bytes, pos, 2, bigEndian);
    pos += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 2 <= bytes.size()) {
      const std::uint32_t low = CodeUnit(bytes, pos, 2, bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        pos += 2;
        add(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    add(unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : char32_t(unit));
  }
  if (pos < bytes.size()) add(kReplacementCharacter);
}

// The characters of UTF-32 text; a value outside Unicode and bytes left over become U+FFFD.
template <typename Add>
void DecodeUtf32(std::string_view bytes, bool bigEndian, Add add) {
  std::size_t pos = 0;
  for (; pos + 4 <= bytes.size(); pos += 4) {
    const std::uint32_t unit = CodeUnit(bytes, pos, 4, bigEndian);
    const bool valid = unit <= 0x10FFFF && !(unit >= 0xD800 && unit <= 0xDFFF);
    add(valid ? char32_t(unit) : kReplacementCharacter);
  }
  if (pos < bytes.size()) add(kReplacementCharacter);
}

// The characters of UTF-8 text; a byte outside a valid sequence is read as Windows-1252, as
// in unmarked files.
template <typename Add>
void DecodeUtf8Text(std::string_view bytes, Add add) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes, pos);
    add(length > 1 ? DecodeUtf8(bytes, pos, length)
                   : Cp1252ToUnicode(static_cast<unsigned char>(bytes[pos])));
    pos += length;
  }
}

// Writes each character in the working encoding; one that Windows-1252 lacks becomes '?', as
// Windows writes it.
class EncodedText {
 public:
  explicit EncodedText(Encoding encoding) : encoding_(encoding) {}
  void operator()(char32_t code) {
    if (encoding_ == Encoding::Utf8) {
      AppendUtf8(text_, code);
      return;
    }
    const int byte = UnicodeToCp1252(code);
    text_ += byte < 0 ? '?' : static_cast<char>(byte);
  }
  std::string& text() { return text_; }

 private:
  Encoding encoding_;
  std::string text_;
};

}  // namespace

std::optional<std::string> DecodeMarkedText(std::string_view bytes, Encoding encoding) {
  const auto mark = std::find_if(std::begin(kByteOrderMarks), std::end(kByteOrderMarks),
                                 [bytes](const ByteOrderMark& m) { return bytes.starts_with(m.bytes); });
  if (mark == std::end(kByteOrderMarks)) return std::nullopt;
  const std::string_view text = bytes.substr(mark->bytes.size());
  if (mark->form == UnicodeForm::Utf8 && encoding == Encoding::Utf8) {
    const std::size_t invalid = FirstInvalidUtf8(text);
    return invalid == std::string_view::npos ? std::string(text) : RepairUtf8(text, invalid);
  }
  EncodedText out(encoding);
  out.text().reserve(text.size() + text.size() / 2);
  switch (mark->form) {
    case UnicodeForm::Utf8:
      DecodeUtf8Text(text, std::ref(out));
      break;
    case UnicodeForm::Utf16Le:
    case UnicodeForm::Utf16Be:
      DecodeUtf16(text, mark->form == UnicodeForm::Utf16Be, std::ref(out));
      break;
    case UnicodeForm::Utf32Le:
    case UnicodeForm::Utf32Be:
      DecodeUtf32(text, mark->form == UnicodeForm::Utf32Be, std::ref(out));
      break;
  }
  return std::move(out.text());
}

std::optional<Encoding> ParseEncoding(std::string_view name) {
  const std::string lower = Lowercase(name);
  if (lower == "utf-8" || lower == "utf8") return Encoding::Utf8;
  if (lower == "cp1252" || lower == "windows-1252") return Encoding::Cp1252;
  return std::nullopt;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return 1;
  }
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
  }
  const char32_t code = DecodeUtf8(text, pos, length);
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 1;
  return length;
}

char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  switch (length) {
    case 2:
      return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
      return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) |
             (byte(2) & 0x3F);
    case 4:
      return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
             (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default:
      return byte(0);
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // No byte takes more than three in UTF-8, and none less than one; room that is never
  // written is never touched.
  ReserveLarge(out, 3 * bytes.size(), bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t run = AsciiRunEnd(bytes, pos);
    out.append(bytes.data() + pos, run - pos);
    if (run == bytes.size()) break;
    AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(bytes[run])));
    pos = run + 1;
  }
  return out;
}

std::string DecodeFileText(std::string bytes, Encoding encoding) {
  if (std::optional<std::string> marked = DecodeMarkedText(bytes, encoding)) {
    return std::move(*marked);
  }
  if (encoding == Encoding::Cp1252) return bytes;
  const std::size_t invalid = FirstInvalidUtf8(bytes);
  if (invalid == std::string_view::npos) return bytes;
  return RepairUtf8(bytes, invalid);
}

}  // namespace tessaly
