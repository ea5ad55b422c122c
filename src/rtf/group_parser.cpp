#include "rtf/group_parser.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rtf/control_words.h"
#include "rtf/destination_readers.h"
#include "rtf/fields.h"
#include "rtf/line_scan.h"
#include "rtf/list_table.h"
#include "rtf/notes.h"
#include "rtf/paragraphs.h"
#include "rtf/table_parser.h"
#include "rtf/table_readers.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

bool IsStyleReference(std::string_view word) {
  return word.size() >= 2 && word[0] == 's' && IsDigit(word[1]);
}

class GroupParser {
 public:
  GroupParser(CurrentLine& line, ConversionState& state, Format& format)
      : line_(line), state_(state), format_(format) {}

  void Run();

 private:
  void OpenGroup();
  bool CloseGroup();
  void RestoreOuterFormat();
  void FollowTableGroups(int change);
  void Backslash();
  void ControlSymbol(char symbol);
  void HexPair();
  void Destination();
  bool IsLetterAt(std::size_t at) { return line_.Has(at) && IsLetter(line_.At(at)); }
  void ControlWordHere();
  void Word(std::string_view word, KnownWord known, bool fromStyle);
  void Text();
  std::size_t PlainRunLength();
  void CloseTocLink();
  bool SkipFallback();

  CurrentLine& line_;
  ConversionState& state_;
  Format& format_;
  // The format as each open group found it.
  std::vector<Format> saved_;
};

void GroupParser::Run() {
  for (;;) {
    if (!line_.Has(0)) {
      if (!line_.Replace()) return;
      continue;
    }
    switch (line_.At(0)) {
      case '{':
        OpenGroup();
        break;
      case '}':
        if (!CloseGroup()) return;
        break;
      case '\\':
        Backslash();
        break;
      default:
        Text();
    }
  }
}

void GroupParser::CloseTocLink() {
  if (!state_.contents.tocLinkOpen) return;
  state_.writer.EndLink();
  state_.contents.tocLinkOpen = false;
}

bool GroupParser::SkipFallback() {
  if (state_.chars.fallbackToSkip == 0) return false;
  --state_.chars.fallbackToSkip;
  return true;
}

void GroupParser::OpenGroup() {
  line_.Drop(1);
  CloseTocLink();
  state_.chars.fallbackToSkip = 0;
  if (saved_.size() >= kMaxGroupDepth) {
    SkipGroup(line_);
    if (line_.Has(0)) line_.Drop(1);
    return;
  }
  saved_.push_back(format_);
}

// Returns false when the brace ends the outermost group.
bool GroupParser::CloseGroup() {
  line_.Drop(1);
  CloseTocLink();
  state_.chars.fallbackToSkip = 0;
  if (saved_.empty()) return false;
  RestoreOuterFormat();
  EndGroupAt(static_cast<int>(saved_.size()), state_);
  EndNoteAt(saved_.size(), format_, state_);
  return true;
}

// A group ends: the format becomes that of the group around it.
void GroupParser::RestoreOuterFormat() {
  const Format saved = saved_.back();
  saved_.pop_back();
  if (FormatDiffers(format_, saved)) {
    state_.writer.EndLook();
    state_.writer.ChangeLook();
    CopyFormat(format_, saved);
  }
  RestoreGroupState(format_, saved);
}

// The table reader opened or closed groups that it hands back open or closed: they are
// followed here, so that every closing brace still ends the group it belongs to.
void GroupParser::FollowTableGroups(int change) {
  for (; change > 0 && saved_.size() < kMaxGroupDepth; --change) saved_.push_back(format_);
  for (; change < 0 && !saved_.empty(); ++change) RestoreOuterFormat();
  EndHyperlink(state_);
  EndNoteAt(saved_.size(), format_, state_);
}

void GroupParser::Backslash() {
  const bool lineEnds = !line_.Has(1);
  if (lineEnds || line_.NextJoinAfter(0) == 1) {
    // A backslash before a line break is a paragraph mark, as \par is (TextEdit ends every
    // paragraph so). One at the end of the input, or at the end of a style's words put in
    // front of the line, stands before no line break and is nothing.
    const bool breakFollows = lineEnds ? line_.HasFurtherLine() : !line_.AtPrepended();
    line_.Drop(1);
    if (breakFollows && !SkipFallback()) Word("par", LookUpWord("par"), false);
    return;
  }
  const char symbol = line_.At(1);
  if (IsLetter(symbol)) {
    ControlWordHere();
  } else if (symbol == '*') {
    Destination();
  } else {
    ControlSymbol(symbol);
  }
}

void GroupParser::ControlSymbol(char symbol) {
  if (symbol == '\'') {
    HexPair();
    return;
  }
  line_.Drop(2);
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

// "\'" must be followed by two hexadecimal digits; otherwise it is dropped and what follows
// is read as usual.
void GroupParser::HexPair() {
  if (!line_.Has(3) || HexValue(line_.At(2), line_.At(3)) < 0) {
    line_.Drop(2);
    return;
  }
  const char high = line_.At(2);
  const char low = line_.At(3);
  line_.Drop(4);
  if (SkipFallback()) return;
  SendHexPair(high, low, format_, state_);
}

void GroupParser::Destination() {
  const auto textAt = [this](std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!line_.Has(at + i) || line_.At(at + i) != text[i]) return false;
    }
    return true;
  };
  if (textAt(3, "pn ") || textAt(3, "pn\\")) {
    ReadNumberingGroup(line_, state_);
    return;
  }
  // A nested table's row properties stand at the end of its row.
  if (textAt(3, "nesttableprops")) state_.writer.EndNestedRow();
  // A writer that takes pictures reads a drawing object's picture rather than the plain one
  // that follows it for other readers.
  if (state_.writer.TakesPictures() && textAt(3, "shppict")) {
    line_.Drop(2);
    return;
  }
  // The list tables are read for the writers that number lists themselves.
  if (textAt(3, "listtable") && !IsLetterAt(3 + 9)) {
    line_.Drop(3 + 9);
    ReadListTable(line_, state_);
    return;
  }
  if (textAt(3, "listoverridetable") && !IsLetterAt(3 + 17)) {
    line_.Drop(3 + 17);
    ReadListOverrideTable(line_, state_);
    return;
  }
  if (textAt(3, "shpinst") && !IsLetterAt(3 + 7)) {
    state_.shapePicture = ReadShapeInstructions(line_, format_, state_);
    return;
  }
  if (textAt(3, "bkmk") && !state_.contents.bookmarkDone) {
    state_.writer.Bookmark();
    state_.contents.bookmarkDone = true;
  }
  if (textAt(3, "fldinst")) {
    ReadFieldInstruction(line_, state_);
  } else if (textAt(3, "bkmkstart")) {
    ReadBookmarkStart(line_, state_);
  } else {
    line_.Drop(1);
    SkipGroup(line_);
  }
}

void GroupParser::ControlWordHere() {
  // Style references inside a style's own words are not expanded again, so that a style that
  // names itself cannot loop.
  const bool fromStyle = line_.AtPrepended();
  const ControlWord word = TakeControlWord(line_);
  if (SkipFallback()) {
    if (word.spaceFollows) line_.Drop(1);
    return;
  }
  const KnownWord known = LookUpWord(word.word());
  switch (known.role) {
    case WordRole::FontTable:
      ReadFontTable(line_, state_);
      DeclareDefaultFont(state_);
      break;
    case WordRole::ColorTable:
      ReadColorTable(line_, state_);
      break;
    case WordRole::StyleSheet:
      ReadStyleSheet(line_, state_);
      break;
    default:
      if (word.spaceFollows) line_.Drop(1);
      Word(word.word(), known, fromStyle);
  }
}

void GroupParser::Word(std::string_view word, KnownWord known, bool fromStyle) {
  if (IsStyleReference(word) && !fromStyle) {
    ExpandStyle(word, line_, state_);
    format_.paragraph.headingLevel = state_.tables.HeadingLevel(NumberAfter(word, 1));
  } else if (known.role == WordRole::ListText && !fromStyle) {
    HoldMarkerGroup(line_, state_);
  } else if (known.role == WordRole::FieldResult) {
    StartFieldResult(static_cast<int>(saved_.size()), format_, state_);
  } else if (known.role == WordRole::RowDefinition) {
    EndHyperlink(state_);
    state_.writer.EndLook();
    CloseLists(state_);
    FollowTableGroups(ParseTable(line_, state_));
  } else if (known.role == WordRole::ShapeResult) {
    if (state_.shapePicture) SkipGroup(line_);
    state_.shapePicture = false;
  } else if (known.role == WordRole::Note) {
    StartNote(saved_.size(), format_, line_, state_);
  } else if (known.role == WordRole::Picture && state_.writer.TakesPictures()) {
    ReadPicture(line_, format_, state_);
  } else if (word == "info") {
    ReadDocumentInfo(line_, state_);
  } else if (word == "nonshppict" && state_.writer.TakesPictures()) {
    SkipGroup(line_);
  } else if (known.role == WordRole::Skip || known.role == WordRole::SkipOutsideTable ||
             known.role == WordRole::Picture) {
    SkipGroup(line_);
    if (known.role == WordRole::Picture) SendPicture(format_, state_);
  } else {
    CloseTocLink();
    ApplyControlWord(word, known, format_, state_);
    state_.contents.tocLinkOpen = false;
  }
}

void GroupParser::Text() {
  std::size_t length = 1;
  if (state_.utf8() && static_cast<unsigned char>(line_.At(0)) >= 0x80) {
    std::size_t available = 1;
    while (available < 4 && line_.Has(available)) ++available;
    length = CharLength(line_.View(0, available), 0, Encoding::Utf8);
  }
  if (SkipFallback()) {
    line_.Drop(length);
    return;
  }
  if (ReadHeldMarker(line_, state_)) return;
  ListState& list = state_.list;
  if (list.pendingItem) {
    state_.writer.StartListItem();
    list.pendingItem = false;
  }
  if (list.numberedList && state_.paragraphStart && !list.pendingNumber.empty()) {
    SendListMarker(list.pendingNumber, format_, state_);
    list.pendingNumber.clear();
  }
  const std::string character = DecodeChar(line_.View(0, length), format_, state_);
  line_.Drop(length);
  const std::size_t run = PlainRunLength();
  SendText(character, line_.View(0, run), format_, state_);
  line_.Drop(run);
}

// The characters after a character that can go to the writer with it: those in the same look
// that need no decoding, capitals or skipping; how many of the loaded ones can go so.
std::size_t GroupParser::PlainRunLength() {
  if (format_.hidden || format_.caps || state_.chars.leadByte >= 0 ||
      state_.chars.fallbackToSkip > 0) {
    return 0;
  }
  return PlainTextLength(line_.View(0, line_.Loaded()));
}

}  // namespace

void ParseGroup(CurrentLine& line, ConversionState& state, Format& format) {
  GroupParser(line, state, format).Run();
}

}  // namespace tessaly::rtf
