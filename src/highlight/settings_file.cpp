// The settings file of a highlighter: one INI section per attribute, named by the attribute's
// Name, with the keys Background, Foreground and Style as signed decimal integers. A colour
// may also be written #RRGGBB, as people write colours elsewhere.
#include <strings.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/file_io.h"
#include "core/ini_file.h"
#include "highlight/highlighter.h"

namespace tessaly {
namespace {

constexpr std::string_view kBackground = "Background";
constexpr std::string_view kForeground = "Foreground";
constexpr std::string_view kStyle = "Style";

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X". Hexadecimal takes
// up to 32 bits as the bit pattern, so "$80000005" reads as clWindow.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "#RRGGBB" as the colour value 0x00BBGGRR.
std::optional<std::int32_t> ParseHtmlColor(std::string_view text) {
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  for (const char c : text.substr(1)) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  const auto channel = [text](std::size_t at) {
    std::uint32_t value = 0;
    std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    return value;
  };
  return static_cast<std::int32_t>(channel(1) | (channel(3) << 8) | (channel(5) << 16));
}

// A colour as #RRGGBB; nothing for clNone and the system colours, which have no such form.
std::optional<std::string> HtmlColorText(std::int32_t color) {
  if (color < 0 || color > 0xFFFFFF) return std::nullopt;
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto bits = static_cast<std::uint32_t>(color);
  std::string text = "#";
  for (const std::uint32_t channel : {bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xF];
  }
  return text;
}

std::optional<std::int32_t> ParseValue(std::string_view key, std::string_view text) {
  if (key != kStyle && text.starts_with('#')) return ParseHtmlColor(text);
  return ParseProfileInteger(text);
}

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  for (const std::string& name : keys) {
    if (name.size() == key.size() && ::strncasecmp(name.data(), key.data(), key.size()) == 0) {
      return true;
    }
  }
  return false;
}

std::int32_t ReadInteger(const IniFile& file, std::string_view section, std::string_view key,
                         std::int32_t fallback) {
  const auto text = file.ReadString(section, key);
  if (!text) return fallback;
  return ParseValue(key, *text).value_or(fallback);
}

// A colour is written back in the form it was read: #RRGGBB where the file has it so, a
// number everywhere else, which every copy of the program reads.
std::string ValueText(const IniFile& file, std::string_view section, std::string_view key,
                      std::int32_t value) {
  const auto old = file.ReadString(section, key);
  if (old && old->starts_with('#')) {
    if (auto html = HtmlColorText(value)) return *html;
  }
  return std::to_string(value);
}

[[noreturn]] void ThrowUnableToWrite(const std::string& fileName) {
  throw std::runtime_error("Unable to write to " + fileName);
}

}  // namespace

bool THighlighterAttributes::LoadFromFile(const IniFile& file) {
  const std::vector<std::string> keys = file.KeyNames(name_);
  if (keys.empty()) return false;
  if (Contains(keys, kBackground)) SetBackground(ReadInteger(file, name_, kBackground, clWindow));
  if (Contains(keys, kForeground)) {
    SetForeground(ReadInteger(file, name_, kForeground, clWindowText));
  }
  if (Contains(keys, kStyle)) {
    // One write per bit, as the style is rebuilt member by member: each write that changes the
    // style signals, so listeners see the same sequence wherever the file was written.
    const std::int32_t bits = ReadInteger(file, name_, kStyle, 0);
    SetStyle((bits & fsBold) ? fsBold : 0);
    if (bits & fsItalic) SetStyle(style_ | fsItalic);
    if (bits & fsUnderline) SetStyle(style_ | fsUnderline);
    if (bits & fsStrikeOut) SetStyle(style_ | fsStrikeOut);
  }
  return true;
}

void THighlighterAttributes::SaveToFile(IniFile& file) const {
  file.WriteString(name_, kBackground, ValueText(file, name_, kBackground, background_));
  file.WriteString(name_, kForeground, ValueText(file, name_, kForeground, foreground_));
  file.WriteString(name_, kStyle, std::to_string(style_));
}

void THighlighterAttributes::CheckValues(const IniFile& file, const std::string& fileName) const {
  for (const std::string_view key : {kBackground, kForeground, kStyle}) {
    const auto text = file.ReadString(name_, key);
    if (!text || ParseValue(key, *text)) continue;
    const std::string expected = key == kStyle ? "a number" : "a number or #RRGGBB";
    throw FileError("read", fileName,
                    "line " + std::to_string(file.LineNumber(name_, key).value_or(0)) + ": " +
                        std::string(key) + " of [" + name_ + "] is '" + *text + "', not " +
                        expected);
  }
}

bool TCustomHighlighter::LoadFromFile(const IniFile& file) {
  for (const auto& attribute : attributes_) {
    if (!attribute->LoadFromFile(file)) return false;
  }
  return true;
}

void TCustomHighlighter::SaveToFile(IniFile& file) const {
  for (const auto& attribute : attributes_) attribute->SaveToFile(file);
}

bool TCustomHighlighter::LoadFromFile(const std::string& fileName) {
  const IniFile file = IniFile::Load(fileName);
  // Every value is checked before any is taken, so that a bad one changes nothing.
  for (const auto& attribute : attributes_) attribute->CheckValues(file, fileName);
  return LoadFromFile(file);
}

bool TCustomHighlighter::SaveToFile(const std::string& fileName) const {
  IniFile file;
  try {
    file = IniFile::Load(fileName);
  } catch (const FileError&) {
    ThrowUnableToWrite(fileName);
  }
  SaveToFile(file);
  try {
    file.Save(fileName);
  } catch (const FileError&) {
    ThrowUnableToWrite(fileName);
  }
  return true;
}

}  // namespace tessaly
