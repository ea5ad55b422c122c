// A scheme file: one INI section per style, named by the style's name, with the keys
// Background, Foreground and Style as signed decimal integers. A colour may also be written
// #RRGGBB, as people write colours elsewhere.
#include "highlight/style_table.h"

#include <strings.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/file_io.h"
#include "core/ini_file.h"

namespace tessaly {
namespace {

constexpr std::string_view kBackground = "Background";
constexpr std::string_view kForeground = "Foreground";
constexpr std::string_view kStyle = "Style";

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X". Hexadecimal takes
// up to 32 bits as the bit pattern, so "$80000005" reads as kWindowColor.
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

// A colour as #RRGGBB; nothing for kNoColor and the system colours, which have no such form.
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
    if (EqualIgnoringCase(name, key)) return true;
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

// A key that is present but unreadable takes the value a profile reader gives for it: the
// window colour, the window text colour, no style.
bool LoadStyle(const IniFile& file, Style& style) {
  const std::vector<std::string> keys = file.KeyNames(style.name);
  if (keys.empty()) return false;
  if (Contains(keys, kBackground)) {
    style.background = ReadInteger(file, style.name, kBackground, kWindowColor);
  }
  if (Contains(keys, kForeground)) {
    style.foreground = ReadInteger(file, style.name, kForeground, kWindowTextColor);
  }
  if (Contains(keys, kStyle)) {
    constexpr FontStyles kKnown = kBold | kItalic | kUnderline | kStrikeOut;
    style.fontStyle =
        static_cast<FontStyles>(ReadInteger(file, style.name, kStyle, 0) & kKnown);
  }
  return true;
}

[[noreturn]] void ThrowUnableToWrite(const std::string& fileName) {
  throw std::runtime_error("Unable to write to " + fileName);
}

}  // namespace

StyleTable::StyleTable(std::span<const StyleSpec> specs) {
  styles_.reserve(specs.size());
  for (const StyleSpec& spec : specs) {
    styles_.push_back({std::string(spec.name), spec.foreground, spec.background, spec.fontStyle});
  }
}

int StyleTable::Find(std::string_view name) const {
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    if (EqualIgnoringCase(styles_[i].name, name)) return static_cast<int>(i);
  }
  return kNoStyle;
}

Style& StyleTable::Named(std::string_view name) {
  const int index = Find(name);
  if (index == kNoStyle) throw std::logic_error("no style named " + std::string(name));
  return (*this)[index];
}

bool StyleTable::Load(const IniFile& file) {
  for (Style& style : styles_) {
    if (!LoadStyle(file, style)) return false;
  }
  return true;
}

void StyleTable::Save(IniFile& file) const {
  for (const Style& style : styles_) {
    file.WriteString(style.name, kBackground,
                     ValueText(file, style.name, kBackground, style.background));
    file.WriteString(style.name, kForeground,
                     ValueText(file, style.name, kForeground, style.foreground));
    file.WriteString(style.name, kStyle, std::to_string(style.fontStyle));
  }
}

bool StyleTable::LoadFromFile(const std::string& fileName) {
  const IniFile file = IniFile::Load(fileName);
  // Every value is checked before any is taken, so that a bad one changes nothing.
  CheckValues(file, fileName);
  return Load(file);
}

void StyleTable::CheckValues(const IniFile& file, const std::string& fileName) const {
  for (const Style& style : styles_) {
    for (const std::string_view key : {kBackground, kForeground, kStyle}) {
      const auto text = file.ReadString(style.name, key);
      if (!text || ParseValue(key, *text)) continue;
      const std::string expected = key == kStyle ? "a number" : "a number or #RRGGBB";
      throw FileError("read", fileName,
                      "line " + std::to_string(file.LineNumber(style.name, key).value_or(0)) +
                          ": " + std::string(key) + " of [" + style.name + "] is '" + *text +
                          "', not " + expected);
    }
  }
}

void StyleTable::SaveToFile(const std::string& fileName) const {
  IniFile file;
  try {
    file = IniFile::Load(fileName);
  } catch (const FileError&) {
    ThrowUnableToWrite(fileName);
  }
  Save(file);
  try {
    file.Save(fileName);
  } catch (const FileError&) {
    ThrowUnableToWrite(fileName);
  }
}

}  // namespace tessaly
