#include "rtf/table_readers.h"

#include <cstdint>
#include <limits>
#include <string>

#include "rtf/fields.h"
#include "rtf/line_scan.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

constexpr std::size_t npos = CurrentLine::npos;
// A table entry is searched for across line breaks, but never in more than this much text.
constexpr std::size_t kJoinLimit = 1 << 20;
// A style's control words are a few hundred characters; more are not kept, so that one style
// reference cannot stand for an enormous amount of work.
constexpr std::size_t kMaxStyleControls = 2048;
constexpr std::string_view kAltName = "{\\*\\falt";
// Far beyond any real font's name. A face is written again at every change of look, so a
// longer name would let a small document grow into an enormous page.
constexpr std::size_t kMaxFaceName = 256;
constexpr std::size_t kMaxCharsets = 1000;
// A style reference stands for up to kMaxStyleControls characters that are read in its place.
// A document names a style once a paragraph, and its styles' words come to less than its own
// size; one that names a long style every few bytes would have the engine read thousands of
// times its size, so beyond this many times the input read so far, references are no longer
// expanded.
constexpr std::uint64_t kMaxStyleFactor = 4;
constexpr std::uint64_t kStyleAllowance = 1 << 20;

// Walks one of the document tables. Searches go on across line breaks (the lines are joined)
// but stop at the brace that closes the table. The braces of all text cut from the line are
// counted, so a table that cannot be read to its end can be skipped to that brace.
class TableCursor {
 public:
  explicit TableCursor(CurrentLine& line) : line_(line) {}

  CurrentLine& line() { return line_; }

  bool Has(std::size_t i) {
    while (!line_.Has(i)) {
      if (line_.Loaded() > kJoinLimit || !line_.Append()) return false;
    }
    return true;
  }

  // The first position from `from` on whose character matches, or npos when the table or
  // the input ends first.
  template <typename Match>
  std::size_t Find(std::size_t from, Match match) {
    int depth = depth_;
    for (std::size_t i = 0; Has(i); ++i) {
      const char c = line_.At(i);
      if (i >= from && match(c)) return i;
      if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth < 0) {
        return npos;
      }
    }
    return npos;
  }
  std::size_t Find(std::size_t from, char wanted) {
    return Find(from, [wanted](char c) { return c == wanted; });
  }

  bool TextAt(std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!Has(at + i) || line_.At(at + i) != text[i]) return false;
    }
    return true;
  }

  // The line becomes its rest from position n.
  void Cut(std::size_t n) {
    for (const char c : line_.View(0, n)) {
      if (c == '{') {
        ++depth_;
      } else if (c == '}') {
        --depth_;
      }
    }
    line_.Drop(n);
  }

  // Joins further lines while the line holds fewer than five characters.
  void Refill() {
    while (!line_.Has(4) && line_.Append()) {
    }
  }

  // The closing brace of the entry in which the line begins (a brace that closes a group
  // nested in the entry does not count); npos when the table or the input ends first, and
  // then `tableEnd` tells whether it was the table's closing brace.
  std::size_t FindEntryEnd(std::size_t& tableEnd) {
    int depth = depth_;
    tableEnd = npos;
    for (std::size_t i = 0; Has(i); ++i) {
      if (line_.At(i) == '{') {
        ++depth;
      } else if (line_.At(i) == '}' && --depth <= 0) {
        if (depth == 0) return i;
        tableEnd = i;
        return npos;
      }
    }
    return npos;
  }

  // Leaves the line beginning with the closing brace of the table's group.
  void SkipRest() {
    if (depth_ < 0) return;
    for (int i = 0; i < depth_; ++i) {
      SkipGroup(line_);
      if (!line_.Has(0)) return;
      line_.Drop(1);
    }
    SkipGroup(line_);
  }

 private:
  CurrentLine& line_;
  // Braces opened minus braces closed in the text cut so far: the depth, relative to the
  // table's own group, at which the line begins.
  int depth_ = 0;
};

// The character set named in a font entry's words (\fcharsetN), or -1.
int CharsetIn(std::string_view entry) {
  static constexpr std::string_view kWord = "\\fcharset";
  const std::size_t found = entry.find(kWord);
  if (found == std::string_view::npos) return -1;
  int charset = 0;
  for (std::size_t i = found + kWord.size(); i < entry.size() && IsDigit(entry[i]); ++i) {
    charset = std::min(charset * 10 + (entry[i] - '0'), 1000);
  }
  return charset;
}

std::int32_t ReadDigits(CurrentLine& line, std::size_t& i) {
  std::int64_t value = 0;
  while (line.Has(i) && IsDigit(line.At(i))) {
    value = std::min<std::int64_t>(value * 10 + (line.At(i) - '0'),
                                   std::numeric_limits<std::int32_t>::max());
    ++i;
  }
  return static_cast<std::int32_t>(value);
}

// The first kMaxFaceName bytes of a name, without a UTF-8 character cut in two.
std::string_view CutFaceName(std::string_view name) {
  if (name.size() <= kMaxFaceName) return name;
  std::size_t length = kMaxFaceName;
  const auto continuation = [&name](std::size_t i) {
    return (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
  };
  for (int back = 0; back < 3 && length > 0 && continuation(length); ++back) --length;
  return name.substr(0, length);
}

struct FontEntryRead {
  // Where the name ended; npos when the entry cannot be read.
  std::size_t end = npos;
  std::int32_t number = 0;
  int charset = -1;
};

void RecordCharset(const FontEntryRead& entry, DocumentTables& tables) {
  if (entry.charset >= 0 && tables.fontCharsets.size() < kMaxCharsets) {
    tables.fontCharsets.emplace_back(entry.number, entry.charset);
  }
}

// Passes over what stands in front of a font entry's name: its control words (each with its
// delimiting space) and its groups (a panose number, an alternative name), taking the font's
// number from its word \fN, which a theme font's entry puts after its role (\flomajor\f31500).
// Returns where the name starts, or npos when the table or the input ends first.
std::size_t SkipToFaceName(TableCursor& table, std::size_t from, std::int32_t& number) {
  CurrentLine& line = table.line();
  std::size_t p = from;
  for (;;) {
    if (!table.Has(p)) return npos;
    const char c = line.At(p);
    if (c == '{') {
      p = table.Find(p + 1, '}');
      if (p == npos) return npos;
      ++p;
    } else if (c == '\\' && table.Has(p + 1) && IsLetter(line.At(p + 1))) {
      const std::size_t word = ++p;
      while (table.Has(p) && (IsLetter(line.At(p)) || IsDigit(line.At(p)) || line.At(p) == '-')) {
        ++p;
      }
      if (line.At(word) == 'f' && p > word + 1 && IsDigit(line.At(word + 1))) {
        std::size_t digits = word + 1;
        number = ReadDigits(line, digits);
      }
      if (table.Has(p) && line.At(p) == ' ') ++p;
    } else {
      return p;
    }
  }
}

// Reads a face name from `from` up to the ";" (or the brace) that ends it. Characters given by
// their code (\'hh) are part of the name; control words inside it are not. Returns where the
// name ended, or npos.
std::size_t ReadFaceName(TableCursor& table, std::size_t from, std::string& name) {
  CurrentLine& line = table.line();
  std::size_t p = from;
  while (table.Has(p)) {
    const char c = line.At(p);
    if (c == ';' || c == '{' || c == '}') return p;
    if (c != '\\') {
      // Beyond the longest name kept, the rest is passed over (a UTF-8 character cut at the
      // limit is mended by CutFaceName).
      if (name.size() <= kMaxFaceName) name += c;
      ++p;
      continue;
    }
    if (!table.Has(p + 1)) return npos;
    const char next = line.At(p + 1);
    if (next == '\'' && table.Has(p + 3)) {
      const int value = HexValue(line.At(p + 2), line.At(p + 3));
      if (value >= 0 && name.size() <= kMaxFaceName) name += static_cast<char>(value);
      p += 4;
    } else if (IsLetter(next)) {
      p += 2;
      while (table.Has(p) && (IsLetter(line.At(p)) || IsDigit(line.At(p)) || line.At(p) == '-')) {
        ++p;
      }
      if (table.Has(p) && line.At(p) == ' ') ++p;
    } else {
      p += 2;
    }
  }
  return npos;
}

// Reads one font entry whose backslash is at `at`. The name follows the entry's control words
// and groups, whatever blanks stand between them; an alternative name ({\*\falt ...}) right
// after it replaces it.
FontEntryRead ReadFontEntry(TableCursor& table, std::size_t at, int& count,
                            ConversionState& state) {
  CurrentLine& line = table.line();
  std::int32_t number = 0;
  const std::size_t nameStart = SkipToFaceName(table, at, number);
  if (nameStart == npos) return {};
  std::string name;
  const std::size_t nameEnd = ReadFaceName(table, nameStart, name);
  if (nameEnd == npos) return {};
  std::size_t end = nameEnd;
  if (table.TextAt(nameEnd, kAltName)) {
    const std::size_t altStart = nameEnd + 9;
    end = table.Find(altStart, '}');
    if (end == npos) return {};
    name.assign(line.View(altStart, end));
  }
  name.resize(CutFaceName(name).size());
  const int charset = CharsetIn(line.View(at, nameEnd));
  if (!state.options.noFonts && static_cast<std::size_t>(count) < DocumentTables::kFontSlots) {
    state.tables.fonts[count] = FontEntry{name, number};
    state.writer.DeclareFont(DecodeDocumentText(name, state), count);
    ++count;
  }
  return {end, number, charset};
}

// The level (1 to 9) named by the last of the digits 1 to 9 from position `from` of the
// name on; 0 when there is none.
int LevelIn(std::string_view name, std::size_t from) {
  int level = 0;
  for (std::size_t i = from; i < name.size(); ++i) {
    if (name[i] >= '1' && name[i] <= '9') level = name[i] - '0';
  }
  return level;
}

void RecordLevel(std::string_view name, int number, DocumentTables& tables) {
  if (name.find("toc") != std::string_view::npos) {
    if (const int level = LevelIn(name, 3); level > 0) tables.tocStyle[level - 1] = number;
  } else if (name.find("heading") != std::string_view::npos) {
    if (const int level = LevelIn(name, 7); level > 0) tables.headingStyle[level - 1] = number;
  }
}

// The base style number of an "sbasedon" word: its text from the 9th character up to, not
// including, the last.
int BaseNumber(std::string_view word) {
  if (word.size() < 9) return -1;
  return ParseNumber(word.substr(8, word.size() - 9)).value_or(-1);
}

struct StyleTarget {
  StyleEntry& slot;
  int number;
  // Paragraph styles record contents and heading levels and may be based on another style.
  bool paragraphStyle;
};

void AppendControl(StyleEntry& slot, char c) {
  if (slot.controls.size() < kMaxStyleControls) slot.controls += c;
}

// Walks the body of one style entry from `start` to its closing brace (or the end of the
// text) and returns the position reached.
std::size_t ReadStyleBody(TableCursor& table, std::size_t start, const StyleTarget& target,
                          DocumentTables& tables) {
  CurrentLine& line = table.line();
  StyleEntry& slot = target.slot;
  bool inWord = false;
  bool inName = false;
  std::string word;
  std::string name;
  std::string base;
  const auto takeBase = [&](bool merge) {
    if (!target.paragraphStyle || !word.starts_with("sbasedon")) return;
    const int m = BaseNumber(word);
    if (m < 0 || m >= static_cast<int>(DocumentTables::kStyleSlots)) return;
    if (merge && m >= target.number) return;
    base = tables.styles[m].controls;
    if (merge) slot.controls = MergeStyle(tables.styles[m].controls, slot.controls);
  };
  std::size_t p = start;
  while (line.Has(p) && line.At(p) != '}') {
    // A group inside the entry ({\*\hyphen2...}, a style's revision data) holds nothing of
    // the style's look: were its words kept, a reference to the style would skip the text
    // that follows it as if it were that group.
    if (line.At(p) == '{') {
      table.Cut(p + 1);
      SkipGroup(line);
      if (line.Has(0)) table.Cut(1);
      p = 0;
      continue;
    }
    const char c = line.At(p);
    const bool backslash = c == '\\';
    const bool hexFollows = backslash && line.Has(p + 1) && line.At(p + 1) == '\'';
    if (c == ';') {
      slot.name = name;
      inName = false;
      if (target.paragraphStyle) RecordLevel(name, target.number, tables);
    }
    if ((inWord || (backslash && !hexFollows)) && c != ' ') AppendControl(slot, c);
    if (inName && !backslash) name += c;
    if (inWord) word += c;
    if (c == ' ') {
      inWord = false;
      takeBase(true);
      word.clear();
      inName = true;
    }
    if (backslash) {
      if (hexFollows) {
        if (line.Has(p + 3)) {
          const int value = HexValue(line.At(p + 2), line.At(p + 3));
          if (value >= 0) name += static_cast<char>(value);
        }
        p += 3;
      } else {
        inWord = true;
        takeBase(false);
        word.clear();
        name.clear();
        inName = false;
      }
    }
    ++p;
    if (!line.Has(p + 4) && line.HasFurtherLine()) {
      table.Cut(std::min(p, line.Loaded()));
      line.Append();
      p = 0;
    }
  }
  slot.controls = MergeStyle(base, slot.controls);
  if (slot.controls.size() > kMaxStyleControls) slot.controls.resize(kMaxStyleControls);
  return std::min(p, line.Loaded());
}

}  // namespace

void ReadFontTable(CurrentLine& line, ConversionState& state) {
  TableCursor table(line);
  // The faces that looks named may change.
  state.face = FaceText();
  int count = 0;
  for (;;) {
    const std::size_t slash = table.Find(0, '\\');
    if (slash == npos || !table.Has(slash + 1) || line.At(slash + 1) != 'f') {
      table.SkipRest();
      return;
    }
    FontEntryRead entry = ReadFontEntry(table, slash, count, state);
    const std::size_t nameEnd = entry.end;
    if (nameEnd == npos) {
      table.SkipRest();
      return;
    }
    table.Cut(nameEnd);
    table.Refill();
    std::size_t tableEnd;
    const std::size_t entryEnd = table.FindEntryEnd(tableEnd);
    // Word writes the character set after a name that the rules above leave empty.
    if (entry.charset < 0 && entryEnd != npos) entry.charset = CharsetIn(line.View(0, entryEnd));
    RecordCharset(entry, state.tables);
    if (entryEnd == npos) {
      if (tableEnd != npos) {
        table.Cut(tableEnd);
      } else {
        table.SkipRest();
      }
      return;
    }
    if (table.Has(entryEnd + 1) && line.At(entryEnd + 1) == '}') {
      table.Cut(entryEnd + 1);
      return;
    }
    const std::size_t next = table.Find(entryEnd + 1, '{');
    if (next == npos) {
      table.SkipRest();
      return;
    }
    table.Cut(next);
  }
}

void ReadColorTable(CurrentLine& line, ConversionState& state) {
  TableCursor table(line);
  if (line.Has(0) && line.At(0) == ';') state.tables.colors.push_back(0);
  for (;;) {
    const std::size_t slash = table.Find(0, '\\');
    const std::size_t end = slash == npos ? npos : table.Find(slash, ';');
    if (end == npos) {
      table.SkipRest();
      return;
    }
    const std::int32_t color = ColorToHex(line.View(slash, end));
    state.tables.colors.push_back(color);
    state.writer.DeclareColor(color);
    table.Cut(end + 1);
    table.Refill();
    // The entry was the last when the table's closing brace follows its ";".
    if (!line.Has(0) || line.At(0) == '}') return;
  }
}

void ReadStyleSheet(CurrentLine& line, ConversionState& state) {
  TableCursor table(line);
  DocumentTables& tables = state.tables;
  StyleEntry scratch;
  bool defaultRead = false;
  for (;;) {
    const std::size_t brace = table.Find(0, '{');
    if (brace == npos) {
      table.SkipRest();
      return;
    }
    std::size_t reached;
    if (table.TextAt(brace + 1, "\\s") && table.Has(brace + 3) && IsDigit(line.At(brace + 3))) {
      std::size_t i = brace + 3;
      const std::size_t digitsStart = i;
      while (line.Has(i) && IsDigit(line.At(i))) ++i;
      int number = ParseNumber(line.View(digitsStart, i)).value_or(300);
      // Numbers beyond the table are read into a slot that is then forgotten.
      StyleEntry& slot = number <= 300 ? tables.styles[number] : (scratch = StyleEntry{});
      if (number > 300) number = 301;
      reached = ReadStyleBody(table, i, StyleTarget{slot, number, true}, tables);
    } else if (table.TextAt(brace + 1, "\\ds") || table.TextAt(brace + 1, "\\*\\")) {
      table.Cut(brace + 1);
      SkipGroup(line);
      reached = 0;
    } else {
      reached = ReadStyleBody(table, brace + 1, StyleTarget{tables.styles[0], 0, false}, tables);
      defaultRead = true;
    }
    table.Cut(reached);
    table.Refill();
    if (line.Has(1) && line.At(1) == '}') {
      table.Cut(1);
      return;
    }
    if (defaultRead && line.Has(0)) table.Cut(1);
    if (!line.Has(0) && !line.HasFurtherLine()) return;
  }
}

void ExpandStyle(std::string_view word, CurrentLine& line, ConversionState& state) {
  const std::int32_t number = NumberAfter(word, 1);
  DocumentTables& tables = state.tables;
  ContentsState& contents = state.contents;
  for (int level = 1; level <= DocumentTables::kLevels; ++level) {
    if (tables.tocStyle[level - 1] == number) {
      if (tables.headingStyle[level - 1] >= 0) {
        contents.tocActive = true;
        contents.tocLinkPending = true;
        contents.tocLevel = level;
        contents.entryBookmark = PageReferenceAhead(line, state);
      }
      break;
    }
    if (tables.headingStyle[level - 1] == number) {
      contents.anchorPending = true;
      contents.headingLevel = level;
    }
  }
  if (number < 0 || static_cast<std::size_t>(number) >= DocumentTables::kStyleSlots) return;
  const std::string& controls = tables.styles[number].controls;
  if (state.styleBytesExpanded + controls.size() <=
      kMaxStyleFactor * line.BytesRead() + kStyleAllowance) {
    state.styleBytesExpanded += controls.size();
    line.Prepend(controls);
  }
}

}  // namespace tessaly::rtf
