// The code page of an RTF document: how the bytes of its hexadecimal characters and 8-bit
// text become Unicode characters.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>

namespace tessaly::rtf {

// The Windows code page of an RTF character set (\fcharsetN); 0 for the sets that mean "the
// document's code page" (default, symbol, unknown).
int CodePageOfCharset(int charset);

class CodePage {
 public:
  // Starts as Windows-1252, the page of documents that name none.
  CodePage();
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // Switches to Windows code page `number`; a page the system cannot convert leaves the
  // current one in place.
  void Select(int number);
  int number() const { return number_; }

  // Whether the byte starts a two-byte character (the East Asian pages).
  bool IsLeadByte(unsigned char byte) const { return lead_[byte]; }
  // The character of a single byte. Bytes the page leaves undefined keep their
  // Windows-1252 meaning, so no byte is lost.
  char32_t Decode(unsigned char byte) const { return table_[byte]; }
  // The character of a lead byte and its trail byte; U+FFFD when the pair is not valid.
  char32_t DecodePair(unsigned char lead, unsigned char trail);

 private:
  struct Converter;

  int number_ = 1252;
  std::array<char32_t, 256> table_{};
  std::bitset<256> lead_;
  std::unique_ptr<Converter> converter_;
};

}  // namespace tessaly::rtf
