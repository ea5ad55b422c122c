#include "rtf/html_writer.h"

#include <array>
#include <cstring>

#include "rtf/punctuation_entities.h"

namespace tessaly::rtf {
namespace {

constexpr std::array<std::string_view, 7> kSizePatterns = {
    "<FONT SIZE=-2></FONT>", "<FONT SIZE=-1></FONT>", "<FONT SIZE=+0></FONT>",
    "<FONT SIZE=+1></FONT>", "<FONT SIZE=+2></FONT>", "<FONT SIZE=+3></FONT>",
    "<FONT SIZE=+4></FONT>"};

// Only the faces of a font table's first fonts get removal patterns.
constexpr int kFacePatternFonts = 3;

struct NamedCharacter {
  char32_t code;
  std::string_view entity;
  // The entity under caps, or empty when caps does not change it.
  std::string_view capsEntity;
};

// A piece that ends in text waits for the next one up to this size.
constexpr std::size_t kPieceJoinLimit = 1 << 14;

constexpr std::array<NamedCharacter, 8> kNamedCharacters = {{
    {0xC4, "&Auml;", ""},
    {0xD6, "&Ouml;", ""},
    {0xDC, "&Uuml;", ""},
    {0xE4, "&auml;", "&Auml;"},
    {0xF6, "&ouml;", "&Ouml;"},
    {0xFC, "&uuml;", "&Uuml;"},
    {0xDF, "&szlig;", ""},
    {0xB7, "&middot;", ""},
}};

std::string_view Spelling(SpecialCharacter character) {
  switch (character) {
    case SpecialCharacter::Tab:
      return "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    case SpecialCharacter::NonBreakingSpace:
    case SpecialCharacter::EnSpace:
      return "&nbsp;";
    case SpecialCharacter::EmSpace:
      return "&nbsp;&nbsp;";
    default:
      return PunctuationEntity(character);
  }
}

constexpr std::array<bool, 256> CharacterSet(std::string_view characters) {
  std::array<bool, 256> set{};
  for (const char c : characters) set[static_cast<unsigned char>(c)] = true;
  return set;
}

// What text written as it is may not hold: markup and a NUL to drop; quiet text holds no colon
// either, so that no address can be completed in it.
constexpr std::array<bool, 256> kTextMarkup = CharacterSet(std::string_view("<>&\0", 4));
constexpr std::array<bool, 256> kQuietTextMarkup = CharacterSet(std::string_view("<>&\0:", 5));

// Whether the text holds none of the characters: most text has nothing to escape, and every
// character of the page is tested, four at a time without a branch.
bool HoldsNone(std::string_view text, const std::array<bool, 256>& set) {
  const auto at = [&](std::size_t i) { return set[static_cast<unsigned char>(text[i])]; };
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    if (at(i) | at(i + 1) | at(i + 2) | at(i + 3)) return false;
  }
  for (; i < text.size(); ++i) {
    if (at(i)) return false;
  }
  return true;
}

bool IsPlainText(std::string_view text) {
  return HoldsNone(text, kTextMarkup);
}

bool IsQuietText(std::string_view text) {
  return HoldsNone(text, kQuietTextMarkup);
}

// Whether two blanks follow each other in the text. Every character of the page is tested: a
// search would stop at every blank, so eight characters are looked at together, as a word
// with a flag in the top bit of each byte that is a blank.
bool HoldsSpaceRun(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  std::size_t i = 0;
  bool blankBefore = false;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t x = word ^ kBlanks;
    const std::uint64_t blanks = ~(((x & kLow7) + kLow7) | x | kLow7);
    // Within the word (bytes are in memory order from the low end), and across its start.
    if ((blanks & (blanks << 8)) != 0 || (blankBefore && text[i] == ' ')) return true;
    blankBefore = text[i + 7] == ' ';
  }
  for (; i < text.size(); ++i) {
    const bool blank = text[i] == ' ';
    if (blank && blankBefore) return true;
    blankBefore = blank;
  }
  return false;
}

// The same for two pieces taken as one.
bool HoldsSpaceRun(std::string_view character, std::string_view more) {
  return (character.ends_with(' ') && more.starts_with(' ')) || HoldsSpaceRun(character) ||
         HoldsSpaceRun(more);
}

// A note's brackets are text of their own: not raised like the note's mark they stand by.
Look BracketLook(const Look& look) {
  Look bracket = look;
  bracket.superscript = bracket.subscript = bracket.hidden = false;
  return bracket;
}

}  // namespace

HtmlWriter::HtmlWriter(std::ostream& out, const RtfOptions& options)
    : lines_(out, options.optimize),
      utf8_(options.encoding == Encoding::Utf8),
      optimize_(options.optimize),
      onlyDefiniteOpt_(options.onlyDefiniteOpt) {
  if (optimize_) {
    for (const std::string_view pattern : kSizePatterns) lines_.AddPattern(pattern);
  }
}

void HtmlWriter::StartDocument(std::string_view title) {
  lines_.WriteLine("<HTML>");
  lines_.WriteLine("<HEAD>");
  if (utf8_) {
    lines_.WriteLine("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">");
  }
  std::string line = "<TITLE>";
  AppendAttribute(line, title);
  line += "</TITLE>";
  lines_.WriteLine(line);
  lines_.WriteLine("</HEAD>");
  lines_.WriteLine(
      "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#3333FF\" VLINK=\"#999999\" "
      "ALINK=\"#FF0000\">");
}

void HtmlWriter::DeclareFont(std::string_view face, int slot) {
  if (!optimize_ || slot >= kFacePatternFonts) return;
  std::string pattern = "<FONT FACE=\"";
  AppendAttribute(pattern, face);
  pattern += "\"></FONT>";
  lines_.AddPattern(pattern);
  if (!onlyDefiniteOpt_) {
    // Joins two runs of the same face, but may also join across the end of another FONT
    // element that closes just before: not a removal that never changes the meaning.
    pattern = "</FONT><FONT FACE=\"";
    AppendAttribute(pattern, face);
    pattern += "\">";
    lines_.AddPattern(pattern);
  }
}

void HtmlWriter::DeclareColor(std::int32_t color) {
  if (optimize_) lines_.AddPattern("<FONT COLOR=\"" + ColorText(color) + "\"></FONT>");
}

void HtmlWriter::EndDocument() {
  HandOnHeld();
  lines_.FinishRest();
  lines_.WriteLine("</BODY>");
  lines_.WriteLine("</HTML>");
  lines_.Flush();
}

void HtmlWriter::EndLook() {
  CloseTags();
  PutPiece();
}

void HtmlWriter::Text(const Look& look, std::string_view character, std::string_view more) {
  // Most text follows text of the same look and goes on as it is.
  if (!lookChanged_ && !paragraphStart_ && !linkPending_ && !anchorPending_ && !look.hidden &&
      !lineStart_ && (spaceRun_ == 0 || !(character.empty() ? more : character).starts_with(' ')) &&
      IsQuietText(character) && IsQuietText(more) && !HoldsSpaceRun(character, more)) {
    WriteQuietText(character);
    WriteQuietText(more);
    const std::string_view last = more.empty() ? character : more;
    if (!last.empty()) spaceRun_ = last.back() == ' ' ? 1 : 0;
    runStartsWithNbsp_ = false;
    PutPiece();
    return;
  }
  BeginPiece(look);
  if (!look.hidden) AppendText(character, true, more.empty() ? '\0' : more.front());
  if (anchorPending_) {
    AppendTag("</A>");
    anchorPending_ = false;
  }
  // A piece that ends with a tag goes out on its own, as the character's own piece would: a
  // long line may end after it.
  if (!more.empty() && endsWithTag_) PutPiece();
  AppendText(more, true);
  PutPiece();
}

void HtmlWriter::CodedCharacter(const Look& look, std::string_view text, char32_t latinCode) {
  BeginPiece(look);
  if (!look.hidden) {
    const NamedCharacter* named = nullptr;
    for (const NamedCharacter& entry : kNamedCharacters) {
      if (entry.code == latinCode) named = &entry;
    }
    if (named == nullptr) {
      AppendText(text, true);
    } else {
      WriteText(look.caps && !named->capsEntity.empty() ? named->capsEntity : named->entity);
      AfterShown();
    }
  }
  EndPiece();
}

void HtmlWriter::UnencodableCharacter(const Look& look, char32_t code) {
  BeginPiece(look);
  if (!look.hidden) {
    WriteText("&#" + std::to_string(static_cast<std::uint32_t>(code)) + ';');
    AfterShown();
  }
  EndPiece();
}

void HtmlWriter::Special(const Look& look, SpecialCharacter character) {
  BeginPiece(look);
  if (!look.hidden) {
    WriteText(Spelling(character));
    AfterShown();
  }
  EndPiece();
}

void HtmlWriter::Picture(const Look& look) {
  BeginPiece(look);
  if (!look.hidden) {
    AppendTag("<P>");
    WriteText("[*** picture ***]");
    AppendTag("<P>");
    AtLineStart();
  }
  EndPiece();
}

void HtmlWriter::StartNote(const Look& look, NoteKind) {
  Text(BracketLook(look), "[", {});
}

void HtmlWriter::EndNote(const Look& look) {
  Text(BracketLook(look), "]", {});
}

void HtmlWriter::LineBreak() {
  AtLineStart();
  AppendTag("<BR>");
  PutPiece();
}

void HtmlWriter::PageBreak() {
  AtLineStart();
  AppendTag("<BR>");
  AppendTag("<HR>");
  AppendTag("<BR>");
  PutPiece();
}

// Inside a table a paragraph end only breaks the line: the cell's look and alignment go on,
// and after a row, where the reader looks ahead, it is dropped.
void HtmlWriter::EndParagraph(const Look& /*look*/, bool listItem) {
  HandOnHeld();
  AtLineStart();
  CloseTags();
  CloseAlignment();
  if (table_ != TableState::None) {
    if (table_ == TableState::AfterRow) {
      ClearPiece();
      return;
    }
    AppendTag("<BR>");
    PutPiece();
    return;
  }
  lookChanged_ = true;
  paragraphStart_ = true;
  AppendTag(listItem ? "</LI>" : "<BR>");
  PutPiece();
}

// The text may stop anywhere, inside a table or after a failed write: what was under way is
// dropped, an open table is closed, and the rest goes straight to the page.
void HtmlWriter::EndText(const Look& /*look*/) {
  HandOnHeld();
  if (table_ != TableState::None) {
    CloseOpenTable();
    WritePiece();
  }
  CloseTags();
  CloseAlignment();
  PutPiece();
}

void HtmlWriter::OpenLevels(int count) {
  AtLineStart();
  CloseLookForBlock();
  for (int i = 0; i < count; ++i) AppendTag("<UL>");
  PutPiece();
}

void HtmlWriter::CloseLevels(int count) {
  AtLineStart();
  CloseLookForBlock();
  for (int i = 0; i < count; ++i) AppendTag("</UL>");
  PutPiece();
}

void HtmlWriter::StartBulletList() {
  AtLineStart();
  CloseLookForBlock();
  AppendTag("<UL>");
  AppendTag("<LI type=disc>");
  PutPiece();
}

void HtmlWriter::StartListItem() {
  AtLineStart();
  CloseLookForBlock();
  AppendTag("<LI type=disc>");
  PutPiece();
}

void HtmlWriter::ListMarker(const Look& look, std::string_view marker) {
  BeginPiece(look);
  if (!look.hidden) AppendText(marker, false);
  EndPiece();
}

void HtmlWriter::EndLists(bool itemOpen, int levels) {
  AtLineStart();
  CloseLookForBlock();
  if (itemOpen) AppendTag("</LI>");
  for (int i = 0; i < levels; ++i) AppendTag("</UL>");
  PutPiece();
}

void HtmlWriter::StartContentsLink(int level, int count, std::string_view bookmark) {
  linkPending_ = true;
  linkLevel_ = level;
  linkCount_ = count;
  linkBookmark_ = bookmark;
}

void HtmlWriter::EndLink() {
  AppendTag("</A>");
  PutPiece();
}

void HtmlWriter::HeadingAnchor(int level, int count) {
  anchorPending_ = true;
  anchorLevel_ = level;
  anchorCount_ = count;
}

void HtmlWriter::Bookmark() {
  AtLineStart();
  AppendTag("<P>");
  PutPiece();
}

void HtmlWriter::BookmarkAnchor(std::string_view name) {
  BeginTag();
  piece_ += "<A NAME=\"";
  AppendAttribute(piece_, name);
  piece_ += "\">";
  EndTag();
  AppendTag("</A>");
  PutPiece();
}

// The link encloses the look's tags, which the reader ended before it; it opens inside the
// paragraph's alignment, so that it also ends inside it.
void HtmlWriter::StartHyperlink(const Look& look, std::string_view target) {
  OpenAlignment(look);
  BeginTag();
  piece_ += "<A HREF=\"";
  AppendAttribute(piece_, target);
  piece_ += "\">";
  EndTag();
  PutPiece();
}

void HtmlWriter::EndHyperlink() {
  AppendTag("</A>");
  PutPiece();
}

void HtmlWriter::StartTable() {
  HandOnHeld();
  AtLineStart();
  CloseAlignment();
  AppendTag("<BR>");
  AppendTag("<TABLE BORDER=2>");
  AppendTag("<TR>");
  AppendTag("<TD>");
  WritePiece();
  table_ = TableState::InFirstCell;
}

void HtmlWriter::StartRow() {
  HandOnHeld();
  AtLineStart();
  DropHeldCell();
  AppendTag("<TR>");
  AppendTag("<TD>");
  WritePiece();
  table_ = TableState::InFirstCell;
}

// The first cell of a row went out as it came; a later one was held back, because RTF marks a
// cell only at its end, and text after a row may turn out to be the next row's first cell.
void HtmlWriter::EndCell() {
  HandOnHeld();
  AtLineStart();
  if (table_ == TableState::AfterRow) AppendTag("<TR>");
  if (table_ != TableState::InFirstCell) {
    AppendTag("<TD>");
    AppendHeld(cellText_, cellTags_, piece_, tags_);
  }
  CloseTags();
  CloseAlignment();
  AppendTag("</TD>");
  WritePiece();
  table_ = TableState::AfterCell;
  cellText_.clear();
  cellTags_.clear();
  insideLinkBeforeCell_ = addresses_.insideLink();
}

void HtmlWriter::EndRow() {
  HandOnHeld();
  AtLineStart();
  DropHeldCell();
  AppendTag("</TR>");
  WritePiece();
  table_ = TableState::AfterRow;
  insideLinkBeforeCell_ = addresses_.insideLink();
}

void HtmlWriter::EndTable(bool complete) {
  HandOnHeld();
  if (complete) {
    DropHeldCell();
    table_ = TableState::None;
    AppendTag("</TABLE>");
    AppendTag("<BR>");
    WritePiece();
    return;
  }
  // A document that ends inside a table: the table is closed where it stopped, so that no
  // browser draws what follows inside it or above it.
  CloseOpenTable();
  AppendTag("<BR>");
  WritePiece();
}

// Closes the cell and row under way, keeping a last cell's text that no cell end followed,
// and the table. Text held back after a row is dropped: the reader gives it again.
void HtmlWriter::CloseOpenTable() {
  AtLineStart();
  if (table_ == TableState::AfterCell && !cellText_.empty()) EndCell();
  if (table_ == TableState::InFirstCell) {
    CloseTags();
    CloseAlignment();
    AppendTag("</TD>");
  }
  if (table_ != TableState::AfterRow) AppendTag("</TR>");
  AppendTag("</TABLE>");
  DropHeldCell();
  table_ = TableState::None;
}

// A nested table's cells and rows are lines of the cell that holds them.
void HtmlWriter::EndNestedCell() {
  AtLineStart();
  AppendTag("<BR>");
  PutPiece();
}

void HtmlWriter::EndNestedRow() {
  AtLineStart();
  AppendTag("<BR>");
  PutPiece();
}

void HtmlWriter::BeginPiece(const Look& look) {
  if (lookChanged_) CloseTags();
  OpenAlignment(look);
  if (lookChanged_ || paragraphStart_) OpenTags(look);
  paragraphStart_ = false;
  lookChanged_ = false;
  if (linkPending_) {
    linkPending_ = false;
    BeginTag();
    piece_ += "<A HREF=\"#";
    if (linkBookmark_.empty()) {
      piece_ += std::to_string(linkLevel_);
      piece_ += '-';
      piece_ += std::to_string(linkCount_);
    } else {
      AppendAttribute(piece_, linkBookmark_);
    }
    piece_ += "\">";
    EndTag();
  }
  if (anchorPending_) {
    BeginTag();
    piece_ += "<A NAME=\"";
    piece_ += std::to_string(anchorLevel_);
    piece_ += '-';
    piece_ += std::to_string(anchorCount_);
    piece_ += "\">";
    EndTag();
  }
}

// A paragraph's alignment element opens with the first thing the paragraph shows.
void HtmlWriter::OpenAlignment(const Look& look) {
  if (!paragraphStart_ || !alignClosing_.empty()) return;
  if (look.alignCenter) {
    AppendTag("<CENTER>");
    alignClosing_ = "</CENTER>";
  } else if (look.alignRight) {
    AppendTag("<DIV ALIGN=right>");
    alignClosing_ = "</DIV>";
  }
}

void HtmlWriter::EndPiece() {
  if (anchorPending_) {
    AppendTag("</A>");
    anchorPending_ = false;
  }
  PutPiece();
}

void HtmlWriter::CloseTags() {
  while (!openClosings_.empty()) {
    AppendLookTags(lookTags_.Closing(openClosings_.back()));
    openClosings_.pop_back();
  }
}

// Opens the look's tags in their fixed order; they close before those of any look that is
// still open, the last opened first.
void HtmlWriter::OpenTags(const Look& look) {
  const LookTags::Opening opening = lookTags_.Open(look);
  AppendLookTags(*opening.tags);
  openClosings_.push_back(opening.closing);
}

// A look's tags open and close no link and cut no line.
void HtmlWriter::AppendLookTags(const MadeTags& made) {
  if (made.html.empty()) return;
  if (addresses_.Holding()) addresses_.End(piece_, tags_);
  AppendHeld(made.html, made.tags, piece_, tags_);
  endsWithTag_ = true;
}

// Closes the alignment element that the paragraph opened, whatever its look says now.
void HtmlWriter::CloseAlignment() {
  if (alignClosing_.empty()) return;
  AppendTag(alignClosing_);
  alignClosing_ = {};
}

// Lists and tables are no part of a run: the look's tags close before them and open again
// with the next text, so that every element ends inside the one it began in.
void HtmlWriter::CloseLookForBlock() {
  if (openClosings_.empty()) return;
  CloseTags();
  lookChanged_ = true;
}

void HtmlWriter::AppendTag(std::string_view tag) {
  if (addresses_.Holding()) addresses_.End(piece_, tags_);
  tags_.push_back({piece_.size(), piece_.size() + tag.size(), tag[1] == '/'});
  piece_ += tag;
  if (tag == "<BR>" || tag == "<P>") pieceHasCut_ = true;
  AfterTag(tag);
}

void HtmlWriter::BeginTag() {
  if (addresses_.Holding()) addresses_.End(piece_, tags_);
  tagStart_ = piece_.size();
}

void HtmlWriter::EndTag() {
  tags_.push_back({tagStart_, piece_.size(), false});
  AfterTag(std::string_view(piece_).substr(tagStart_));
}

// A tag of the page's own that opens a link or an anchor, or closes one, says whether text
// that follows can be made a link.
void HtmlWriter::AfterTag(std::string_view tag) {
  endsWithTag_ = true;
  if (tag[1] == 'A') {
    addresses_.SetInsideLink(true);
  } else if (tag[1] == '/' && tag[2] == 'A') {
    addresses_.SetInsideLink(false);
  }
}

void HtmlWriter::WriteQuietText(std::string_view text) {
  if (text.empty()) return;
  addresses_.Write(text, piece_, tags_, false);
  endsWithTag_ = false;
}

void HtmlWriter::WriteText(std::string_view text) {
  if (text.empty()) return;
  addresses_.Write(text, piece_, tags_, true);
  endsWithTag_ = false;
}

// A browser shows a run of blanks as one: in a run, every second blank is written as a
// non-breaking space, so that the run keeps its width and lines may still break in it. A run
// that begins a line of two or more starts with the non-breaking one, as a browser drops a
// blank there.
void HtmlWriter::AppendBlank(bool anotherFollows) {
  if (spaceRun_ == 0) runStartsWithNbsp_ = lineStart_ && anotherFollows;
  ++spaceRun_;
  const bool nbsp = (spaceRun_ % 2 == 1) == runStartsWithNbsp_;
  WriteText(nbsp ? std::string_view("&nbsp;") : std::string_view(" "));
}

// The next text begins a line of the page.
void HtmlWriter::AtLineStart() {
  lineStart_ = true;
  spaceRun_ = 0;
}

// Something other than a blank is shown.
void HtmlWriter::AfterShown() {
  lineStart_ = false;
  spaceRun_ = 0;
}

// Text is escaped once, here. A NUL in the document's text is no text (word processors leave
// one after the end); a number text keeps what the document gave.
void HtmlWriter::AppendText(std::string_view text, bool dropNul, char next) {
  if (text.empty()) return;
  if (lineStart_ && text.front() != ' ') lineStart_ = false;
  if (!lineStart_ && (spaceRun_ == 0 || text.front() != ' ') && !HoldsSpaceRun(text)) {
    const bool quiet = IsQuietText(text);
    if (quiet || IsPlainText(text)) {
      if (quiet) {
        WriteQuietText(text);
      } else {
        WriteText(text);
      }
      spaceRun_ = text.back() == ' ' ? 1 : 0;
      runStartsWithNbsp_ = false;
      return;
    }
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      WriteText(text.substr(start, i - start));
      AppendBlank((i + 1 < text.size() ? text[i + 1] : next) == ' ');
      start = i + 1;
      continue;
    }
    if (text[i] != '\0' || !dropNul) AfterShown();
    std::string_view escape;
    switch (text[i]) {
      case '<':
        escape = "&lt;";
        break;
      case '>':
        escape = "&gt;";
        break;
      case '&':
        escape = "&amp;";
        break;
      case '\0':
        if (dropNul) break;
        continue;
      default:
        continue;
    }
    WriteText(text.substr(start, i - start));
    WriteText(escape);
    start = i + 1;
  }
  WriteText(text.substr(start));
}

// Where a piece ends in text the lines have nothing to decide (a long line is cut only after a
// tag), so such a piece goes on with the next one, up to a size: fewer, longer pieces give the
// same lines. A piece with a paragraph mark or a line break goes on its own, as it cuts lines
// in its own call.
void HtmlWriter::PutPiece() {
  if (table_ != TableState::AfterCell && table_ != TableState::AfterRow) {
    if (addresses_.HoldsText() ||
        (!endsWithTag_ && !pieceHasCut_ && piece_.size() < kPieceJoinLimit)) {
      return;
    }
    WritePiece();
    return;
  }
  AppendHeld(piece_, tags_, cellText_, cellTags_);
  ClearPiece();
}

void HtmlWriter::ClearPiece() {
  piece_.clear();
  tags_.clear();
  pieceHasCut_ = false;
}

// The piece is emptied before the lines take it, so that a write that fails leaves nothing
// half handed on.
void HtmlWriter::WritePiece() {
  outgoing_.swap(piece_);
  outgoingTags_.swap(tags_);
  ClearPiece();
  lines_.EmitHtml(outgoing_, outgoingTags_);
}

// The piece that waits for more, with an address or the start of one that is held, goes on
// before the place where it goes changes (a table's cell, or the lines) or the text ends.
void HtmlWriter::HandOnHeld() {
  if (addresses_.Holding()) addresses_.End(piece_, tags_);
  if (piece_.empty()) return;
  if (table_ == TableState::AfterCell || table_ == TableState::AfterRow) {
    PutPiece();
  } else {
    WritePiece();
  }
}

// The text held after a cell or a row is dropped, and with it the links it opened or closed.
void HtmlWriter::DropHeldCell() {
  if (table_ == TableState::AfterCell || table_ == TableState::AfterRow) {
    addresses_.SetInsideLink(insideLinkBeforeCell_);
  }
  cellText_.clear();
  cellTags_.clear();
}

void HtmlWriter::AppendHeld(std::string_view html, const std::vector<TagExtent>& tags,
                            std::string& toHtml, std::vector<TagExtent>& toTags) {
  const std::size_t offset = toHtml.size();
  for (TagExtent tag : tags) {
    tag.start += offset;
    tag.end += offset;
    toTags.push_back(tag);
  }
  toHtml += html;
}

}  // namespace tessaly::rtf
