/*
 * Turns the control words of an RTF table row's definition into cell looks for the writer.
 * StartRowDefinition clears the row state, then ApplyCellWord takes each word in turn. A side word
 * (clbrdrt and the like) picks the border that later border words change, and row.side = -1 stops
 * them from applying. Other cl words set the pending cell's background, merging and alignment.
 * cellx closes the cell: its left and right edges are worked out from trleft and the previous
 * cell, it goes to writer.DefineCell, and a fresh cell starts.
 */
#include "rtf/cell_definitions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "rtf/line_scan.h"

namespace tessaly::rtf {
namespace {

struct LineWord {
  std::string_view word;
  CellLook::Line line;
};

// Border kinds by their words; the many ornamental ones are drawn solid.
constexpr std::array<LineWord, 9> kLineWords = {{
    {"brdrnone", CellLook::Line::None},
    {"brdrnil", CellLook::Line::None},
    {"brdrtbl", CellLook::Line::None},
    {"brdrdb", CellLook::Line::Double},
    {"brdrdot", CellLook::Line::Dotted},
    {"brdrdash", CellLook::Line::Dashed},
    {"brdrdashsm", CellLook::Line::Dashed},
    {"brdrdashd", CellLook::Line::Dashed},
    {"brdrdashdd", CellLook::Line::Dashed},
}};

// The number after `name` when the word is `name` and a number.
std::optional<std::int32_t> NumberWord(std::string_view word, std::string_view name) {
  // "brdrw15" with name "brdrw" gives 15, while "brdrw" alone or "brdrwx" gives nothing, because
  // the next character must be a digit or '-'.
  if (!word.starts_with(name) || word.size() == name.size()) return std::nullopt;
  const char first = word[name.size()];
  if (first != '-' && !IsDigit(first)) return std::nullopt;
  return NumberAfter(word, name.size());
}

std::int32_t TableColor(std::int32_t number, const ConversionState& state) {
  const std::vector<std::int32_t>& colors = state.tables.colors;
  // Color number 0 and numbers beyond the color table give -1.
  if (number <= 0 || static_cast<std::size_t>(number) >= colors.size()) return -1;
  return colors[number];
}

int SideOf(std::string_view word) {
  if (word == "clbrdrt") return CellLook::kTop;
  if (word == "clbrdrl") return CellLook::kLeft;
  if (word == "clbrdrb") return CellLook::kBottom;
  if (word == "clbrdrr") return CellLook::kRight;
  return -1;
}

// Edges are measured from trleft. With trleft -108, cellx 1000 puts the right edge at 1108. A
// later cellx 900 would give 1008, which is held at 1108 by max, so that cell has zero width
// rather than a right edge left of its left edge.
void EndCellDefinition(std::int32_t right, ConversionState& state) {
  RowDefinitionState& row = state.row;
  row.cell.left = row.lastRight;
  row.cell.right = std::max(right - row.rowLeft, row.lastRight);
  row.lastRight = row.cell.right;
  state.writer.DefineCell(row.cell);
  row.cell = CellLook();
  row.side = -1;
}

void ApplyBorderWord(std::string_view word, ConversionState& state) {
  RowDefinitionState& row = state.row;
  // No side has been picked, or a non-cell border took over, so the word is dropped.
  if (row.side < 0) return;
  CellLook::Border& border = row.cell.borders[row.side];
  if (const auto width = NumberWord(word, "brdrw")) {
    border.width = *width;
  } else if (word.starts_with("brdrsp")) {
    // The space between the border and the text: the cell's padding says that.
  } else if (const auto color = NumberWord(word, "brdrcf")) {
    border.color = TableColor(*color, state);
  } else {
    const auto known = std::find_if(kLineWords.begin(), kLineWords.end(),
                                    [word](const LineWord& entry) { return entry.word == word; });
    // brdrs, brdrth, brdrsh and the ornamental kinds.
    if (known != kLineWords.end()) {
      border.line = known->line;
    } else if (word.size() > 4 && word != "brdrt" && word != "brdrb" && word != "brdrl" &&
               word != "brdrr" && word != "brdrbtw" && word != "brdrbar") {
      border.line = CellLook::Line::Solid;
    } else {
      // A paragraph's border begins: the words that follow are not the cell's.
      row.side = -1;
    }
  }
}

void ApplyCellLookWord(std::string_view word, ConversionState& state) {
  RowDefinitionState& row = state.row;
  CellLook& cell = row.cell;
  if (const int side = SideOf(word); side >= 0) {
    row.side = side;
    // Naming a side starts that border over and marks it declared, even if no line word follows.
    cell.borders[side] = CellLook::Border();
    cell.borders[side].declared = true;
  } else if (const auto background = NumberWord(word, "clcbpat")) {
    cell.background = TableColor(*background, state);
  } else if (word == "clmgf") {
    cell.across = CellLook::Merge::First;
  } else if (word == "clmrg") {
    cell.across = CellLook::Merge::Continued;
  } else if (word == "clvmgf") {
    cell.down = CellLook::Merge::First;
  } else if (word == "clvmrg") {
    cell.down = CellLook::Merge::Continued;
  } else if (word == "clvertalc") {
    cell.align = CellLook::Align::Middle;
  } else if (word == "clvertalb") {
    cell.align = CellLook::Align::Bottom;
  } else if (word == "clvertalt") {
    cell.align = CellLook::Align::Top;
  }
}

}  // namespace

void StartRowDefinition(ConversionState& state) {
  state.row = RowDefinitionState();
  state.writer.DefineRow();
}

void ApplyCellWord(std::string_view word, ConversionState& state) {
  // brdr is tested first because border words carry no cl prefix. clbrdr side words reach
  // ApplyCellLookWord through the cl test.
  if (word.starts_with("brdr")) {
    ApplyBorderWord(word, state);
  } else if (const auto right = NumberWord(word, "cellx")) {
    EndCellDefinition(*right, state);
  } else if (word.starts_with("cl")) {
    ApplyCellLookWord(word, state);
  } else if (const auto left = NumberWord(word, "trleft")) {
    state.row.rowLeft = *left;
  } else if (word.starts_with("trbrdr") || word == "box") {
    state.row.side = -1;
  }
}

}  // namespace tessaly::rtf
