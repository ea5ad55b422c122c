#include "rtf/list_table.h"

#include <optional>

#include "rtf/line_scan.h"

namespace tessaly::rtf {
namespace {

// \levelnfcN: the numbering kinds that a browser draws; the others are drawn as numbers.
ListNumbering NumberingOf(std::int32_t nfc) {
  switch (nfc) {
    case 1:
      return ListNumbering::UpperRoman;
    case 2:
      return ListNumbering::LowerRoman;
    case 3:
      return ListNumbering::UpperLetter;
    case 4:
      return ListNumbering::LowerLetter;
    case 23:
      return ListNumbering::Bullet;
    case 255:
      return ListNumbering::None;
    default:
      return ListNumbering::Decimal;
  }
}

std::optional<std::int32_t> NumberWord(std::string_view word, std::string_view name) {
  if (!word.starts_with(name) || word.size() == name.size()) return std::nullopt;
  const char first = word[name.size()];
  if (first != '-' && !IsDigit(first)) return std::nullopt;
  return NumberAfter(word, name.size());
}

// Walks a table's group word by word: `onWord` gets each control word with the depth of the
// group it stands in (1 for the table's own group); groups deeper than `maxDepth` are skipped.
template <typename OnWord>
void WalkGroup(CurrentLine& line, int maxDepth, OnWord onWord) {
  int depth = 1;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') {
      if (depth == 1) return;
      --depth;
      line.Drop(1);
    } else if (c == '{') {
      line.Drop(1);
      if (depth == maxDepth) {
        SkipGroup(line);
        if (line.Has(0)) line.Drop(1);
      } else {
        ++depth;
      }
    } else if (c == '\\' && line.Has(1) && IsLetter(line.At(1))) {
      const ControlWord word = TakeControlWord(line);
      if (word.spaceFollows) line.Drop(1);
      onWord(word.word(), depth);
    } else {
      line.Drop(c == '\\' && line.Has(1) ? 2 : 1);
    }
  }
}

}  // namespace

void ReadListTable(CurrentLine& line, ConversionState& state) {
  std::vector<ListDefinition>& lists = state.tables.lists;
  ListDefinition* list = nullptr;
  int level = -1;
  WalkGroup(line, 3, [&](std::string_view word, int depth) {
    if (depth == 2 && word == "list") {
      list = nullptr;
      level = -1;
      if (lists.size() < DocumentTables::kMaxLists) list = &lists.emplace_back();
    } else if (list == nullptr) {
      return;
    } else if (depth == 2) {
      if (const auto id = NumberWord(word, "listid")) list->id = *id;
    } else if (word == "listlevel") {
      ++level;
    } else if (level >= 0 && level < 9) {
      if (const auto nfc = NumberWord(word, "levelnfc")) {
        list->levels[level].numbering = NumberingOf(*nfc);
      } else if (const auto start = NumberWord(word, "levelstartat")) {
        list->levels[level].start = *start;
      }
    }
  });
}

// Each override names a list of the list table by its identifier and gives it the number
// that paragraphs use.
void ReadListOverrideTable(CurrentLine& line, ConversionState& state) {
  std::int32_t id = 0;
  std::int32_t number = 0;
  const auto declare = [&] {
    for (const ListDefinition& list : state.tables.lists) {
      if (list.id != id || number <= 0) continue;
      for (int level = 0; level < 9; ++level) {
        state.writer.DeclareListLevel(number, level, list.levels[level].numbering,
                                      list.levels[level].start);
      }
      break;
    }
  };
  WalkGroup(line, 2, [&](std::string_view word, int depth) {
    if (depth != 2) return;
    if (word == "listoverride") {
      declare();
      id = number = 0;
    } else if (const auto listId = NumberWord(word, "listid")) {
      id = *listId;
    } else if (const auto ls = NumberWord(word, "ls")) {
      number = *ls;
    }
  });
  declare();
}

}  // namespace tessaly::rtf
