// Colours and font styles as the highlighters, exporters and scheme files store them.
#pragma once

#include <cstdint>

namespace tessaly {

// A signed 32-bit colour: 0x00BBGGRR for RGB, kNoColor for "no colour", top bit set for a
// system colour.
using Color = std::int32_t;

inline constexpr Color kNoColor = 0x1FFFFFFF;
inline constexpr Color kWindowColor = static_cast<Color>(0x80000005u);
inline constexpr Color kWindowTextColor = static_cast<Color>(0x80000008u);

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kMaroon = 0x000080;
inline constexpr Color kGreen = 0x008000;
inline constexpr Color kOlive = 0x008080;
inline constexpr Color kNavy = 0x800000;
inline constexpr Color kPurple = 0x800080;
inline constexpr Color kTeal = 0x808000;
inline constexpr Color kGray = 0x808080;
inline constexpr Color kSilver = 0xC0C0C0;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kLime = 0x00FF00;
inline constexpr Color kYellow = 0x00FFFF;
inline constexpr Color kBlue = 0xFF0000;
inline constexpr Color kFuchsia = 0xFF00FF;
inline constexpr Color kAqua = 0xFFFF00;
inline constexpr Color kWhite = 0xFFFFFF;

// System colours are fixed here so that output does not depend on the desktop theme:
// windows are white and window text is black.
inline Color ResolveSystemColor(Color color) {
  if (color == kWindowColor) return kWhite;
  if (color == kWindowTextColor) return kBlack;
  if (color < 0) return kBlack;
  return color;
}

// A set of font styles; the bit values are also the integer form in scheme files.
using FontStyles = std::uint8_t;
inline constexpr FontStyles kBold = 1;
inline constexpr FontStyles kItalic = 2;
inline constexpr FontStyles kUnderline = 4;
inline constexpr FontStyles kStrikeOut = 8;

}  // namespace tessaly
