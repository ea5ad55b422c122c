// The look of each style of a language: the value that colour scheme files load into and
// that the exporters and the editor panes read.
#pragma once

#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "highlight/colors.h"
#include "highlight/lexer.h"

namespace tessaly {

class IniFile;

// The look of one style. kNoColor colours mean "the document's own".
struct Style {
  std::string name;
  Color foreground = kNoColor;
  Color background = kNoColor;
  FontStyles fontStyle = 0;

  bool operator==(const Style&) const = default;
};

// The styles of one language in the order of its lexer's attribute table, so that a token's
// style index finds its look.
class StyleTable {
 public:
  StyleTable() = default;
  explicit StyleTable(std::span<const StyleSpec> specs);

  int Count() const { return static_cast<int>(styles_.size()); }
  const Style& operator[](int index) const { return styles_[static_cast<std::size_t>(index)]; }
  Style& operator[](int index) { return styles_[static_cast<std::size_t>(index)]; }
  auto begin() const { return styles_.begin(); }
  auto end() const { return styles_.end(); }
  // The index of the style of that name (case ignored), or kNoStyle.
  int Find(std::string_view name) const;
  // The named style, which the language must have.
  Style& Named(std::string_view name);

  // Colour scheme files: one INI section per style, named by the style, with the keys
  // Background, Foreground and Style as signed decimal integers (a colour also as #RRGGBB,
  // written back in the form it was read). Loading checks every value first and throws
  // FileError naming the file, the line and the key for one that is neither a number nor,
  // for a colour, #RRGGBB, changing nothing; it then sets the styles in order and stops with
  // false at the first one whose section is absent or empty. A missing file gives false, an
  // unreadable one throws FileError. Saving keeps the file's other
  // content, replaces the file whole, and throws std::runtime_error("Unable to write to
  // <file>") on failure, leaving the old file.
  bool LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // The same on a profile already in memory.
  bool Load(const IniFile& file);
  void Save(IniFile& file) const;
  void CheckValues(const IniFile& file, const std::string& fileName) const;

  bool operator==(const StyleTable&) const = default;

 private:
  std::vector<Style> styles_;
};

}  // namespace tessaly
