/*
 * Decodes the single bytes and two-byte characters of a Windows code page through iconv. Select
 * opens a converter to little-endian UTF-32, converts each of the 256 single bytes once into a
 * table, and marks the bytes that iconv reports as incomplete as lead bytes. Decode and IsLeadByte
 * then only read that table, while DecodePair keeps calling the converter for each lead and trail
 * pair. Until a Select succeeds, the table holds Windows-1252 and there is no converter.
 */
#include "rtf/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "core/encoding.h"

namespace tessaly::rtf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Most pages are named CP followed by their number, so 1251 gives "CP1251"; 10000 is the one
// number named otherwise here.
std::string IconvName(int number) {
  if (number == 10000) return "MACINTOSH";
  return "CP" + std::to_string(number);
}

enum class Outcome { Character, Incomplete, Invalid };

}  // namespace

// One open iconv descriptor from the page to UTF-32.
struct CodePage::Converter {
  explicit Converter(iconv_t handle) : handle(handle) {}
  ~Converter() { iconv_close(handle); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one or two bytes (no more than the two-byte buffer holds) and keeps the first
  // UTF-32LE character. The first iconv call resets the shift state, so a previous incomplete
  // sequence cannot carry into this one. EINVAL, meaning the input ended inside a character,
  // becomes Incomplete, which is how Select finds lead bytes.
  Outcome Convert(const unsigned char* bytes, std::size_t length, char32_t& result) {
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char input[2];
    std::memcpy(input, bytes, length);
    char* in = input;
    std::size_t inLeft = length;
    unsigned char output[16];
    char* out = reinterpret_cast<char*>(output);
    std::size_t outLeft = sizeof output;
    if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      return errno == EINVAL ? Outcome::Incomplete : Outcome::Invalid;
    }
    if (sizeof output - outLeft < 4) return Outcome::Invalid;
    result = char32_t(output[0]) | char32_t(output[1]) << 8 | char32_t(output[2]) << 16 |
             char32_t(output[3]) << 24;
    return Outcome::Character;
  }

  iconv_t handle;
};

int CodePageOfCharset(int charset) {
  static constexpr std::pair<int, int> kPages[] = {
      {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
      {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
      {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850}};
  for (const auto& [set, page] : kPages) {
    if (set == charset) return page;
  }
  return 0;
}

CodePage::CodePage() {
  for (int byte = 0; byte < 256; ++byte) {
    table_[byte] = Cp1252ToUnicode(static_cast<unsigned char>(byte));
  }
}

CodePage::~CodePage() = default;

// Table, lead bytes and converter are built in locals and assigned together at the end, so number,
// table and converter always describe the same page.
void CodePage::Select(int number) {
  if (number == number_ || number <= 0) return;
  const iconv_t handle = iconv_open("UTF-32LE", IconvName(number).c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return;
  auto converter = std::make_unique<Converter>(handle);
  std::array<char32_t, 256> table{};
  std::bitset<256> lead;
  for (int byte = 0; byte < 256; ++byte) {
    const auto value = static_cast<unsigned char>(byte);
    char32_t code = 0;
    switch (converter->Convert(&value, 1, code)) {
      case Outcome::Character:
        table[byte] = code;
        break;
      case Outcome::Incomplete:
        lead[byte] = true;
        table[byte] = Cp1252ToUnicode(value);
        break;
      case Outcome::Invalid:
        table[byte] = Cp1252ToUnicode(value);
        break;
    }
  }
  number_ = number;
  table_ = table;
  lead_ = lead;
  converter_ = std::move(converter);
}

// Without a converter, which only a successful Select creates, every pair is U+FFFD.
char32_t CodePage::DecodePair(unsigned char lead, unsigned char trail) {
  const unsigned char bytes[2] = {lead, trail};
  char32_t code = kReplacement;
  if (!converter_ || converter_->Convert(bytes, 2, code) != Outcome::Character) {
    return kReplacement;
  }
  return code;
}

}  // namespace tessaly::rtf
