// Profile (INI) files as the Windows profile functions read and write them: sections in
// square brackets, "key=value" lines, section and key names matched without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// An INI text held as its lines, so that writing a value changes only that value's line (or
// adds one) and keeps every other line, comments and unknown content included. Where a
// name occurs twice, the first section and, within it, the first key count, for reading and
// for writing alike.
class IniFile {
 public:
  IniFile() = default;

  static IniFile Parse(std::string_view text);
  // A missing file gives an empty profile; any other failure throws FileError.
  static IniFile Load(const std::string& path);

  std::string Text() const;
  // Writes the whole text atomically; throws FileError on failure.
  void Save(const std::string& path) const;

  bool HasSection(std::string_view section) const;
  // The key names of the section in file order; empty when the section is absent.
  std::vector<std::string> KeyNames(std::string_view section) const;
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  // The number of the line (from 1) that holds the key, for messages about its value.
  std::optional<std::size_t> LineNumber(std::string_view section, std::string_view key) const;
  // Replaces the key's value in place, or adds the key at the end of its section, or adds the
  // section at the end of the file. Names and value must not hold line breaks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  // Index of the first line after the section header, or npos when the section is absent.
  std::size_t SectionBody(std::string_view section) const;
  // One past the body's last line: the next header or the end of the file.
  std::size_t SectionEnd(std::size_t body) const;
  std::size_t FindKey(std::size_t body, std::size_t end, std::string_view key) const;

  std::vector<std::string> lines_;
  bool lfOnly_ = true;
  bool byteOrderMark_ = false;
};

}  // namespace tessaly
