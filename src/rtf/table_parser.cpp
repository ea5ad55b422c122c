#include "rtf/table_parser.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rtf/cell_definitions.h"
#include "rtf/control_words.h"
#include "rtf/destination_readers.h"
#include "rtf/fields.h"
#include "rtf/group_parser.h"
#include "rtf/line_scan.h"
#include "rtf/notes.h"
#include "rtf/paragraphs.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

enum class TableState { TableNone, InFirstCell, AfterCell, AfterRow };

// What follows a row is held until a sign of a further row or a second paragraph reset
// decides whether the table goes on. A document puts a few words there; one that puts more
// than this ends the table, so that the held text (read again after the table) stays small.
constexpr std::size_t kMaxLookahead = 1 << 20;

class TableParser {
 public:
  TableParser(CurrentLine& line, ConversionState& state) : line_(line), state_(state) {}

  // Returns the group depth change, as ParseTable does.
  int Run();

 private:
  void Advance(std::size_t to);
  void EndLookahead();
  void StartLookahead(std::size_t start);
  void LookAheadFromText();
  void OpenBrace();
  void CloseBrace();
  void Backslash();
  bool TextAt(std::size_t at, std::string_view text);
  void Destination();
  void ControlSymbol(char symbol);
  void Word();
  bool ParagraphReset(const ControlWord& word, std::size_t start);
  void EndTable();
  void ParagraphEnd();
  void CellEnd();
  void RowDefinition();
  void RowEnd();
  void Skip(std::size_t start, std::size_t after, bool picture);
  void StartOwnNote();
  void EndOwnNote();
  void Text();
  bool SkipFallback();

  CurrentLine& line_;
  ConversionState& state_;
  TableState table_ = TableState::InFirstCell;
  // The scan position; text before it is kept only while reading ahead.
  std::size_t pos_ = 0;
  bool lookahead_ = false;
  std::size_t lookaheadBrace_ = CurrentLine::npos;
  // The group depth where the look-ahead began: where the group parser goes on.
  int lookaheadDepth_ = 1;
  Format format_;
  int depth_ = 1;
  // The table format as each open group found it; entry d-2 for depth d.
  std::vector<Format> saved_;
  // The depth of the group of a note that a cell's text began; -1 for none.
  int noteDepth_ = -1;
};

// Moves the scan to `to`; without look-ahead the text before it is dropped.
void TableParser::Advance(std::size_t to) {
  pos_ = to;
  if (!lookahead_) {
    line_.Drop(pos_);
    pos_ = 0;
  }
}

// The look-ahead begins at `start`: from there on the line is kept, to be read again by the
// group parser if the table ends.
void TableParser::StartLookahead(std::size_t start) {
  line_.Drop(start);
  pos_ -= start;
  lookahead_ = true;
  lookaheadDepth_ = depth_;
}

// Text after a row that no paragraph reset came before (a list item's number in {\listtext},
// text straight after the row) may be the first text after the table: it is kept from here.
// Blanks between a row and what follows it are no such text.
void TableParser::LookAheadFromText() {
  if (table_ != TableState::AfterRow || lookahead_) return;
  StartLookahead(pos_);
}

void TableParser::EndLookahead() {
  lookahead_ = false;
  lookaheadBrace_ = CurrentLine::npos;
  Advance(pos_);
}

bool TableParser::SkipFallback() {
  if (state_.chars.fallbackToSkip == 0) return false;
  --state_.chars.fallbackToSkip;
  return true;
}

int TableParser::Run() {
  state_.list.pendingItem = false;
  state_.writer.StartTable();
  StartRowDefinition(state_);
  ResetFormat(format_, ResetMode::All);
  while (table_ != TableState::TableNone) {
    if (lookahead_ && pos_ > kMaxLookahead) {
      EndTable();
      break;
    }
    if (!line_.Has(pos_)) {
      // Input that ends inside the table leaves it open; text read ahead goes back to the
      // group parser.
      if (lookahead_ ? !line_.Append() : !line_.Replace()) {
        EndHyperlink(state_);
        EndOwnNote();
        state_.writer.EndTable(false);
        return lookahead_ ? lookaheadDepth_ - 1 : 0;
      }
      continue;
    }
    switch (line_.At(pos_)) {
      case '{':
        OpenBrace();
        break;
      case '}':
        CloseBrace();
        Advance(pos_ + 1);
        break;
      case '\\':
        Backslash();
        break;
      default:
        Text();
    }
  }
  return lookaheadDepth_ - 1;
}

void TableParser::OpenBrace() {
  state_.chars.fallbackToSkip = 0;
  ++depth_;
  if (lookahead_) lookaheadBrace_ = pos_;
  const auto slot = static_cast<std::size_t>(depth_ - 2);
  if (depth_ >= 2 && slot < kMaxGroupDepth) {
    if (saved_.size() <= slot) saved_.resize(slot + 1);
    saved_[slot] = format_;
  }
  Advance(pos_ + 1);
}

// No tags are closed at a group end inside a table: the next text closes and reopens them.
void TableParser::CloseBrace() {
  state_.chars.fallbackToSkip = 0;
  const int left = depth_--;
  EndGroupAt(depth_, state_);
  if (left >= 2 && static_cast<std::size_t>(left - 2) < saved_.size()) {
    const Format& saved = saved_[left - 2];
    if (FormatDiffers(format_, saved)) {
      state_.writer.ChangeLook();
      CopyFormat(format_, saved);
    }
    RestoreGroupState(format_, saved);
  }
  if (depth_ < noteDepth_) EndOwnNote();
}

void TableParser::Backslash() {
  const bool lineEnds = !line_.Has(pos_ + 1);
  if (lineEnds || line_.NextJoinAfter(pos_) == pos_ + 1) {
    // Before a line break (a join here is one), a paragraph mark.
    const bool breakFollows = !lineEnds || line_.HasFurtherLine();
    Advance(pos_ + 1);
    if (breakFollows && !SkipFallback()) ParagraphEnd();
    return;
  }
  const char symbol = line_.At(pos_ + 1);
  if (IsLetter(symbol)) {
    Word();
  } else if (symbol == '*') {
    Destination();
  } else {
    ControlSymbol(symbol);
  }
}

bool TableParser::TextAt(std::size_t at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!line_.Has(at + i) || line_.At(at + i) != text[i]) return false;
  }
  return true;
}

// Destinations are skipped, but for a field's link target and a bookmark's name, which are
// read where the table's text is given (not while reading ahead: that text is given again).
void TableParser::Destination() {
  // A nested table's row properties stand at the end of its row.
  if (TextAt(pos_ + 3, "nesttableprops")) state_.writer.EndNestedRow();
  // A writer that takes pictures reads a drawing object's picture rather than the plain one
  // that follows it for other readers.
  if (state_.writer.TakesPictures() && TextAt(pos_ + 3, "shppict")) {
    Advance(pos_ + 2);
    return;
  }
  if (!lookahead_ && TextAt(pos_ + 3, "shpinst")) {
    Advance(pos_);
    state_.shapePicture = ReadShapeInstructions(line_, format_, state_);
    return;
  }
  const bool field = TextAt(pos_ + 3, "fldinst");
  if (lookahead_ || (!field && !TextAt(pos_ + 3, "bkmkstart"))) {
    Skip(pos_, pos_ + 2, false);
    return;
  }
  Advance(pos_);
  if (field) {
    ReadFieldInstruction(line_, state_);
  } else {
    ReadBookmarkStart(line_, state_);
  }
}

void TableParser::ControlSymbol(char symbol) {
  if (symbol == '\'') {
    if (!line_.Has(pos_ + 3) || HexValue(line_.At(pos_ + 2), line_.At(pos_ + 3)) < 0) {
      Advance(pos_ + 2);
      return;
    }
    LookAheadFromText();
    const char high = line_.At(pos_ + 2);
    const char low = line_.At(pos_ + 3);
    Advance(pos_ + 4);
    if (SkipFallback()) return;
    SendHexPair(high, low, format_, state_);
    return;
  }
  Advance(pos_ + 2);
  if (SkipFallback() || format_.hidden) return;
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      SendChar(std::string_view(&symbol, 1), format_, state_);
      break;
    case '~':
      SendSpecial(SpecialCharacter::NonBreakingSpace, format_, state_);
      break;
    case '_':
      SendChar("-", format_, state_);
      break;
    default:
      break;
  }
}

void TableParser::Word() {
  const std::size_t start = pos_;
  // After a row a paragraph reset may start the look-ahead, which needs the word's text, so
  // a word at the end of a line gets the next line joined rather than replacing the line.
  const AtLineEnd atEnd =
      lookahead_ || table_ == TableState::AfterRow ? AtLineEnd::Append : AtLineEnd::Replace;
  const ControlWord word = ReadControlWord(line_, start, atEnd);
  const std::size_t after = word.end + (word.spaceFollows ? 1 : 0);
  if (SkipFallback()) {
    Advance(after);
    return;
  }
  // A view compares its length first; a string with a literal compares the text.
  const std::string_view w = word.word();
  const KnownWord known = LookUpWord(w);
  if (known.role == WordRole::Skip || known.role == WordRole::SkipInTable ||
      known.role == WordRole::Picture || (w == "nonshppict" && state_.writer.TakesPictures())) {
    Skip(start, after, known.role == WordRole::Picture);
    return;
  }
  if (known.role == WordRole::ShapeResult && state_.shapePicture) {
    state_.shapePicture = false;
    Skip(start, after, false);
    return;
  }
  if (known.role == WordRole::Note) {
    if (lookahead_) {
      Skip(start, after, false);
    } else {
      Advance(after);
      StartOwnNote();
    }
    return;
  }
  if (known.role == WordRole::FieldResult) {
    Advance(after);
    if (!lookahead_) StartFieldResult(depth_, format_, state_);
    return;
  }
  if ((w == "pard" || w == "widctlpar") && ParagraphReset(word, start)) return;
  if (w == "par" || w == "sect") {
    Advance(after);
    ParagraphEnd();
  } else if (w == "intbl") {
    Advance(after);
    EndLookahead();
  } else if (w == "trowd") {
    Advance(after);
    RowDefinition();
  } else if (w == "row") {
    Advance(after);
    RowEnd();
  } else if (w == "cell") {
    Advance(after);
    CellEnd();
  } else if (w != "widctlpar") {
    Advance(after);
    ApplyControlWord(w, known, format_, state_);
  } else {
    Advance(after);
  }
}

// A paragraph reset after a row starts reading ahead; a second one, with no sign of a further
// row in between, ends the table. Returns true when the table ended.
bool TableParser::ParagraphReset(const ControlWord& word, std::size_t start) {
  const std::size_t after = word.end + (word.spaceFollows ? 1 : 0);
  if (word.word() == "widctlpar") {
    static constexpr std::string_view kInTable = "\\intbl";
    bool inTable = true;
    for (std::size_t i = 0; i < kInTable.size() && inTable; ++i) {
      inTable = line_.Has(word.end + i) && line_.At(word.end + i) == kInTable[i];
    }
    if (inTable) return false;
  }
  if (table_ == TableState::AfterRow) {
    if (lookahead_) {
      EndTable();
      return true;
    }
    // Words after a row are read with the next line joined, so the word is still there.
    pos_ = after;
    StartLookahead(start);
  } else {
    Advance(after);
  }
  if (word.word() == "pard") ApplyControlWord("pard", format_, state_);
  return true;
}

// The line, which begins where the look-ahead began, goes back to the group parser.
void TableParser::EndTable() {
  EndHyperlink(state_);
  EndOwnNote();
  table_ = TableState::TableNone;
  state_.writer.EndTable(true);
}

// A paragraph end in a table breaks the line only: the list and paragraph state of the text
// around the table stays as it is.
void TableParser::ParagraphEnd() {
  if (EndNoteParagraph(state_)) return;
  EndHyperlink(state_);
  state_.writer.EndParagraph(LookOf(format_, state_), false);
}

// Cells and rows end the elements of the look, not the look: a word processor sets it once
// and lets it run on through the cells that follow (only \plain and \pard end it). Lists and
// indent levels opened in the cell end with it, or their elements would close in the next cell.
void TableParser::CellEnd() {
  EndLookahead();
  EndHyperlink(state_);
  CloseLists(state_);
  state_.writer.EndCell();
  state_.writer.ChangeLook();
  table_ = TableState::AfterCell;
}

void TableParser::RowDefinition() {
  EndLookahead();
  StartRowDefinition(state_);
  if (table_ != TableState::AfterRow) return;
  state_.writer.StartRow();
  state_.writer.ChangeLook();
  table_ = TableState::InFirstCell;
}

void TableParser::RowEnd() {
  EndLookahead();
  EndHyperlink(state_);
  state_.writer.EndRow();
  state_.writer.ChangeLook();
  table_ = TableState::AfterRow;
}

// Skips the group of a destination or of a word of the skip list. While reading ahead the
// group is cut out of the line, which is read again after the table.
void TableParser::Skip(std::size_t start, std::size_t after, bool picture) {
  if (lookahead_) {
    const std::size_t end = FindGroupEnd(line_, after);
    if (end == CurrentLine::npos) {
      pos_ = line_.Loaded();
      return;
    }
    if (lookaheadBrace_ != CurrentLine::npos && lookaheadBrace_ < start) {
      line_.Erase(lookaheadBrace_, end + 1);
      pos_ = lookaheadBrace_;
      lookaheadBrace_ = CurrentLine::npos;
      CloseBrace();
    } else {
      line_.Erase(start, end);
      pos_ = start;
    }
  } else if (picture && state_.writer.TakesPictures()) {
    line_.Drop(after);
    pos_ = 0;
    ReadPicture(line_, format_, state_);
    return;
  } else {
    line_.Drop(after);
    pos_ = 0;
    SkipGroup(line_);
  }
  if (picture) SendPicture(format_, state_);
}

// A note in a cell ends with its group; the table's parser follows its groups itself. One
// inside a note that the group parser began is read as that note's text.
void TableParser::StartOwnNote() {
  if (state_.note.open) return;
  noteDepth_ = depth_;
  StartNote(0, format_, line_, state_);
}

void TableParser::EndOwnNote() {
  if (noteDepth_ < 0) return;
  noteDepth_ = -1;
  EndNote(format_, state_);
}

void TableParser::Text() {
  if (line_.At(pos_) != ' ') LookAheadFromText();
  std::size_t length = 1;
  if (state_.utf8() && static_cast<unsigned char>(line_.At(pos_)) >= 0x80) {
    std::size_t available = 1;
    while (available < 4 && line_.Has(pos_ + available)) ++available;
    length = CharLength(line_.View(pos_, pos_ + available), 0, Encoding::Utf8);
  }
  if (SkipFallback()) {
    Advance(pos_ + length);
    return;
  }
  const std::string character = DecodeChar(line_.View(pos_, pos_ + length), format_, state_);
  Advance(pos_ + length);
  // The characters after it that need no decoding, capitals or skipping go with it.
  std::size_t run = 0;
  if (!format_.hidden && !format_.caps && state_.chars.leadByte < 0 &&
      state_.chars.fallbackToSkip == 0) {
    run = PlainTextLength(line_.View(pos_, line_.Loaded()));
  }
  SendText(character, line_.View(pos_, pos_ + run), format_, state_);
  Advance(pos_ + run);
}

}  // namespace

int ParseTable(CurrentLine& line, ConversionState& state) {
  TableParser parser(line, state);
  return parser.Run();
}

}  // namespace tessaly::rtf
