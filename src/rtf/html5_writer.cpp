#include "rtf/html5_writer.h"

#include <algorithm>
#include <array>

#include "rtf/html5_markup.h"
#include "rtf/punctuation_entities.h"
#include "rtf/roman_numerals.h"

namespace tessaly::rtf {
namespace {

// The page hands its text on in pieces of this size.
constexpr std::size_t kFlushSize = 64 * 1024;

// Blocks keep the document's blanks and tabs, and its layout starts from no margins at all,
// as a word processor's does: every margin is the document's own.
constexpr std::string_view kStyleSheet =
    "p,li,h1,h2,h3,h4,h5,h6{margin:0;white-space:pre-wrap}\r\n"
    "ul,ol{margin:0;padding:0}\r\n"
    "table{border-collapse:collapse}\r\n"
    "td{vertical-align:top;padding:0 5.4pt}\r\n"
    ".picture{display:inline-block;border:1px dashed gray}\r\n"
    "</style>\r\n";

// A list item's end, which its list writes when the next item or the list's end comes.
constexpr std::string_view kItemEnd = "</li>";

constexpr std::array<std::string_view, 6> kHeadingStarts = {"<h1", "<h2", "<h3",
                                                            "<h4", "<h5", "<h6"};
constexpr std::array<std::string_view, 6> kHeadingEnds = {"</h1>", "</h2>", "</h3>",
                                                          "</h4>", "</h5>", "</h6>"};

// Anchors a page holds at most; a document that names more gets no more ids.
constexpr std::size_t kMaxAnchors = 1 << 16;
constexpr std::int32_t kBulletList = -1;
// No document declares more lists than its list table may hold.
constexpr std::size_t kMaxDeclaredLists = 4096;
// A table is held for its rows' spans up to this many rows and bytes.
constexpr std::size_t kMaxHeldRows = 1000;
constexpr std::size_t kMaxHeldTable = 1 << 20;
// The notes held for the page's end take at most this much; later ones stay where they stand.
constexpr std::size_t kMaxHeldNotes = 4 << 20;

// The ids of notes and of their marks begin so; Word's bookmark names hold no '-', so no
// bookmark of a document takes them.
constexpr std::string_view kFootnoteId = "footnote-";
constexpr std::string_view kEndnoteId = "endnote-";

std::string_view Spelling(SpecialCharacter character) {
  switch (character) {
    case SpecialCharacter::Tab:
      return "\t";
    case SpecialCharacter::NonBreakingSpace:
      return "&nbsp;";
    case SpecialCharacter::EmSpace:
      return "&emsp;";
    case SpecialCharacter::EnSpace:
      return "&ensp;";
    default:
      return PunctuationEntity(character);
  }
}

// The MIME type of a picture that a browser shows; empty for one it does not.
std::string_view MimeType(PictureLook::Type type) {
  switch (type) {
    case PictureLook::Type::Png:
      return "image/png";
    case PictureLook::Type::Jpeg:
      return "image/jpeg";
    default:
      return {};
  }
}

std::string_view PictureName(PictureLook::Type type) {
  switch (type) {
    case PictureLook::Type::Emf:
      return "EMF picture";
    case PictureLook::Type::Wmf:
      return "WMF picture";
    default:
      return "picture";
  }
}

std::string PictureSize(const PictureLook& picture) {
  std::string style;
  if (picture.width > 0) {
    style += "width:";
    html5::AppendPoints(style, picture.width);
    style += ';';
  }
  if (picture.height > 0) {
    style += "height:";
    html5::AppendPoints(style, picture.height);
    style += ';';
  }
  return style;
}

void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kDigits[group >> 18];
    out += kDigits[(group >> 12) & 63];
    out += kDigits[(group >> 6) & 63];
    out += kDigits[group & 63];
  }
  if (i == bytes.size()) return;
  const std::uint32_t group = at(i) << 16 | (i + 1 < bytes.size() ? at(i + 1) << 8 : 0);
  out += kDigits[group >> 18];
  out += kDigits[(group >> 12) & 63];
  out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
  out += '=';
}

// An id holds no blanks; a bookmark's name and the links to it lose theirs alike.
std::string WithoutBlanks(std::string_view name) {
  std::string id;
  for (const char c : name) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') id += c;
  }
  return id;
}

std::string AnchorId(int level, int count) {
  return std::to_string(level) + '-' + std::to_string(count);
}

// Footnotes count 1, 2, 3 and endnotes i, ii, iii, as a word processor numbers them.
std::string NoteLabel(NoteKind kind, int number) {
  if (kind == NoteKind::Footnote || number > 3999) return std::to_string(number);
  return LowerRomanNumeral(number);
}

bool IsNoteId(std::string_view name) {
  return name.starts_with(kFootnoteId) || name.starts_with(kEndnoteId);
}

}  // namespace

Html5Writer::Html5Writer(std::ostream& out, const RtfOptions& options)
    : out_(out), encoding_(options.encoding) {}

void Html5Writer::StartDocument(std::string_view title) {
  title_ = title;
}

void Html5Writer::WriteHead() {
  headWritten_ = true;
  page_ += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n";
  page_ += encoding_ == Encoding::Utf8 ? "<meta charset=\"utf-8\">\r\n"
                                       : "<meta charset=\"windows-1252\">\r\n";
  page_ += "<title>";
  html5::AppendText(page_, title_, encoding_);
  page_ += "</title>\r\n<meta name=\"generator\" content=\"Tessaly HTML Converter\">\r\n";
  const auto meta = [this](std::string_view name, const std::string& content) {
    if (content.empty()) return;
    page_ += "<meta name=\"";
    page_ += name;
    page_ += "\" content=\"";
    html5::AppendAttribute(page_, content, encoding_);
    page_ += "\">\r\n";
  };
  meta("author", author_);
  meta("description", subject_);
  page_ += "<style>\r\n";
  page_ += BodyRule();
  page_ += kStyleSheet;
  page_ += "</head>\r\n<body>\r\n";
}

// The page's font, and its margins and width as the document's page has them, so that lines
// break as they do on paper.
std::string Html5Writer::BodyRule() const {
  std::string rule;
  if (!defaultFace_.empty()) {
    rule += "font-family:";
    html5::AppendFontFamily(rule, defaultFace_);
    rule += ';';
  }
  const auto margin = [this](PageDimension dimension) {
    return pageSize_[static_cast<std::size_t>(dimension)];
  };
  const std::int32_t left = margin(PageDimension::MarginLeft);
  const std::int32_t right = margin(PageDimension::MarginRight);
  const std::int32_t top = margin(PageDimension::MarginTop);
  const std::int32_t width = margin(PageDimension::Width);
  if (top >= 0) html5::AppendDeclaration(rule, "margin-top", top);
  if (left >= 0) html5::AppendDeclaration(rule, "margin-left", left);
  if (right >= 0) html5::AppendDeclaration(rule, "margin-right", right);
  if (width > 0 && width > std::max(left, 0) + std::max(right, 0)) {
    html5::AppendDeclaration(rule, "max-width", width - std::max(left, 0) - std::max(right, 0));
  }
  return rule.empty() ? std::string() : "body{" + rule + "}\r\n";
}

void Html5Writer::EndDocument() {
  if (!headWritten_) WriteHead();
  WriteNotes();
  page_ += "</body>\r\n</html>\r\n";
  Flush();
  out_.flush();
}

void Html5Writer::Text(const Look& look, std::string_view character, std::string_view more) {
  if (look.hidden) return;
  Run(look, character);
  if (!more.empty()) Run(look, more);
  if (page_.size() >= kFlushSize) Flush();
}

void Html5Writer::CodedCharacter(const Look& look, std::string_view text, char32_t) {
  Run(look, text);
}

void Html5Writer::UnencodableCharacter(const Look& look, char32_t code) {
  RunMarkup(look, "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ';');
}

void Html5Writer::Special(const Look& look, SpecialCharacter character) {
  if (character == SpecialCharacter::Tab) {
    Run(look, Spelling(character));
  } else {
    RunMarkup(look, Spelling(character));
  }
}

void Html5Writer::Picture(const Look& look) {
  RunMarkup(look, "<span class=\"picture\">picture</span>");
}

void Html5Writer::LineBreak() {
  if (note_ != NoteFlow::None) {
    CloseRunElements();
    Put("<br>");
    return;
  }
  if (blockEnd_.empty()) OpenBlock(Look());
  Put("<br>");
  blockShows_ = true;
}

void Html5Writer::PageBreak() {
  if (note_ != NoteFlow::None) return;
  CloseBlock();
  pageBreakPending_ = true;
}

// A note's paragraphs arrive as line breaks.
void Html5Writer::EndParagraph(const Look& look, bool) {
  if (note_ != NoteFlow::None) return;
  if (blockEnd_.empty()) OpenBlock(look);
  CloseBlock();
}

void Html5Writer::EndText(const Look&) {
  if (table_ != TableState::None) EndTable(false);
  CloseBlock();
  CloseLists();
}

// A paragraph's number as the document wrote it: left to the list when the paragraph is an
// item of one, shown as text otherwise.
void Html5Writer::ListMarker(const Look& look, std::string_view marker) {
  if (note_ != NoteFlow::None) {
    Run(look, marker);
  } else if (!look.hidden) {
    html5::AppendText(heldMarker_, marker, encoding_);
  }
}

// A note's lines make no list.
void Html5Writer::StartBulletList() {
  if (note_ == NoteFlow::None) itemPending_ = true;
}

void Html5Writer::StartListItem() {
  if (note_ == NoteFlow::None) itemPending_ = true;
}

void Html5Writer::StartContentsLink(int level, int count, std::string_view bookmark) {
  linkPending_ = true;
  linkTarget_ = '#' + (bookmark.empty() ? AnchorId(level, count) : WithoutBlanks(bookmark));
}

void Html5Writer::EndLink() {
  linkPending_ = false;
  if (!linkOpen_) return;
  CloseRunElements();
  Put("</a>");
  linkOpen_ = false;
}

void Html5Writer::HeadingAnchor(int level, int count) {
  AddAnchor(AnchorId(level, count));
}

void Html5Writer::BookmarkAnchor(std::string_view name) {
  AddAnchor(WithoutBlanks(name));
}

void Html5Writer::StartHyperlink(const Look&, std::string_view target) {
  EndLink();
  linkTarget_ = target.starts_with('#') ? WithoutBlanks(target) : std::string(target);
  linkPending_ = true;
}

void Html5Writer::EndHyperlink() {
  EndLink();
}

// Each name is an anchor once: a page holds an id once.
void Html5Writer::AddAnchor(std::string name) {
  if (name.empty() || IsNoteId(name) || anchorNames_.size() >= kMaxAnchors ||
      !anchorNames_.insert(name).second) {
    return;
  }
  anchorsPending_.push_back(std::move(name));
}

void Html5Writer::PutPendingAnchors() {
  for (const std::string& name : anchorsPending_) {
    Put("<span id=\"");
    html5::AppendAttribute(Sink(), name, encoding_);
    Put("\"></span>");
  }
  anchorsPending_.clear();
}

void Html5Writer::DefaultFont(std::string_view face) {
  if (!headWritten_) defaultFace_ = face;
}

void Html5Writer::PageSize(PageDimension dimension, std::int32_t twips) {
  if (!headWritten_ && twips >= 0) pageSize_[static_cast<std::size_t>(dimension)] = twips;
}

// The information comes before the text, and the head is written with the text's start.
void Html5Writer::DocumentInfo(InfoField field, std::string_view text) {
  if (headWritten_ || text.empty()) return;
  switch (field) {
    case InfoField::Title:
      title_ = text;
      break;
    case InfoField::Author:
      author_ = text;
      break;
    case InfoField::Subject:
      subject_ = text;
      break;
  }
}

// A picture that a browser shows is written into its page as a data: address while its
// data is read; any other shows its kind in a box of its size.
void Html5Writer::StartPicture(const Look& look, const PictureLook& picture) {
  // A picture bullet is the list's to draw.
  if (look.hidden || look.listText) return;
  const std::string size = PictureSize(picture);
  const std::string_view mime = MimeType(picture.type);
  if (mime.empty()) {
    RunMarkup(look, size.empty() ? "<span class=\"picture\">"
                                 : "<span class=\"picture\" style=\"" + size + "\">");
    Put(PictureName(picture.type));
    Put("</span>");
    return;
  }
  RunMarkup(look, "<img alt=\"\"");
  if (!size.empty()) Put(" style=\"" + size + "\"");
  Put(" src=\"data:");
  Put(mime);
  Put(";base64,");
  pictureOpen_ = true;
}

void Html5Writer::PictureData(std::string_view bytes) {
  if (!pictureOpen_) return;
  std::string& sink = Sink();
  if (!pictureCarry_.empty()) {
    const std::size_t take = std::min(bytes.size(), 3 - pictureCarry_.size());
    pictureCarry_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (pictureCarry_.size() < 3) return;
    AppendBase64(sink, pictureCarry_);
    pictureCarry_.clear();
  }
  const std::size_t whole = bytes.size() - bytes.size() % 3;
  AppendBase64(sink, bytes.substr(0, whole));
  pictureCarry_.assign(bytes.substr(whole));
  if (note_ == NoteFlow::Held) CheckHeldNotes();
  if (tableHeld_ && heldTable_.size() > kMaxHeldTable) ReleaseTable();
  if (page_.size() >= kFlushSize) Flush();
}

void Html5Writer::EndPicture() {
  if (!pictureOpen_) return;
  AppendBase64(Sink(), pictureCarry_);
  pictureCarry_.clear();
  Put("\">");
  pictureOpen_ = false;
}

// The note's mark links to the note, and the note back to its mark. A link that the mark
// stands in ends before it, as links do not nest, and goes on after the note.
void Html5Writer::StartNote(const Look& look, NoteKind kind) {
  if (note_ != NoteFlow::None) return;
  noteKind_ = kind;
  int& count = kind == NoteKind::Footnote ? footnoteCount_ : endnoteCount_;
  if (count < INT32_MAX) ++count;
  const std::string label = NoteLabel(kind, count);
  const std::string_view prefix = kind == NoteKind::Footnote ? kFootnoteId : kEndnoteId;
  noteId_ = std::string(prefix) + label;
  noteRefId_ = std::string(prefix) + "ref-" + label;
  linkResumes_ = linkOpen_ || linkPending_;
  if (linkOpen_) {
    CloseRunElements();
    Put("</a>");
    linkOpen_ = false;
  }
  linkPending_ = false;
  Look mark = look;
  mark.superscript = mark.subscript = mark.hidden = mark.listText = false;
  RunMarkup(mark,
            "<sup><a href=\"#" + noteId_ + "\" id=\"" + noteRefId_ + "\">" + label + "</a></sup>");
  CloseRunElements();
  if (notesInPlace_ || footnotes_.size() + endnotes_.size() >= kMaxHeldNotes) {
    OpenNoteInPlace();
  } else {
    note_ = NoteFlow::Held;
  }
}

void Html5Writer::EndNote(const Look&) {
  if (note_ == NoteFlow::None) return;
  if (noteRowHeld_) EndTable(false);
  CloseRunElements();
  if (linkOpen_) Put("</a>");
  linkOpen_ = linkPending_ = false;
  if (note_ == NoteFlow::Held) {
    std::string& notes = noteKind_ == NoteKind::Footnote ? footnotes_ : endnotes_;
    notes += "<li id=\"" + noteId_ + "\">";
    notes += noteText_;
    notes += " <a href=\"#" + noteRefId_ + "\">&#8617;</a></li>\r\n";
    noteText_.clear();
  } else {
    PageSink() += "]</small>";
  }
  note_ = NoteFlow::None;
  linkPending_ = linkResumes_;
  linkResumes_ = false;
  if (page_.size() >= kFlushSize) Flush();
}

// Its mark links to the note beside it.
void Html5Writer::OpenNoteInPlace() {
  note_ = NoteFlow::InPlace;
  notesInPlace_ = true;
  PageSink() += "<small class=\"note\" id=\"" + noteId_ + "\">[";
}

// The notes held reached their bound: the one being read goes where it stands, with what of
// it is held, and so do all after it.
void Html5Writer::CheckHeldNotes() {
  if (noteText_.size() + footnotes_.size() + endnotes_.size() <= kMaxHeldNotes) return;
  const std::string held = std::move(noteText_);
  noteText_ = std::string();
  OpenNoteInPlace();
  PageSink() += held;
}

void Html5Writer::WriteNotes() {
  const auto list = [this](std::string& notes, std::string_view start) {
    if (notes.empty()) return;
    page_ += start;
    page_ += notes;
    page_ += "</ol>\r\n";
    notes.clear();
  };
  if (!footnotes_.empty() || !endnotes_.empty()) page_ += "<hr>\r\n";
  list(footnotes_, "<ol class=\"notes\" style=\"padding-left:2.5em\">\r\n");
  list(endnotes_, "<ol class=\"notes\" type=\"i\" style=\"padding-left:2.5em\">\r\n");
}

void Html5Writer::DefineRow() {
  if (note_ == NoteFlow::None) rowCells_.clear();
}

void Html5Writer::DefineCell(const CellLook& cell) {
  if (note_ == NoteFlow::None) rowCells_.push_back(cell);
}

void Html5Writer::EndNestedCell() {
  if (note_ != NoteFlow::None) return;
  CloseBlock();
  if (table_ != TableState::InRow) return;
  if (!cellOpen_) OpenCell();
  PlaceInNestedTable(true);
  CloseLists();
  Put("</td>");
  nestedCell_ = false;
}

void Html5Writer::EndNestedRow() {
  if (note_ != NoteFlow::None) return;
  CloseBlock();
  if (table_ != TableState::InRow || !nestedTable_) return;
  CloseLists();
  if (nestedCell_) Put("</td>");
  if (nestedRow_) Put("</tr>");
  nestedCell_ = nestedRow_ = false;
}

void Html5Writer::StartTable() {
  if (note_ != NoteFlow::None) return;
  CloseBlock();
  CloseLists();
  table_ = TableState::InRow;
  tableHeld_ = true;
  heldRows_ = 0;
}

void Html5Writer::StartRow() {
  if (note_ != NoteFlow::None) {
    EndTable(false);
    return;
  }
  if (table_ == TableState::AfterRow) DropHeld();
  table_ = TableState::InRow;
}

// After a row, the text held back was the first cell of a row that began without a row
// definition.
void Html5Writer::EndCell() {
  if (note_ != NoteFlow::None) {
    // A note's table is lines of cells parted by blanks.
    CloseRunElements();
    noteRowHeld_ = false;
    Put(noteRow_);
    noteRow_.clear();
    Put(" ");
    return;
  }
  if (table_ == TableState::AfterRow) {
    std::string held = std::move(heldAfterRow_);
    heldAfterRow_.clear();
    table_ = TableState::InRow;
    OpenCell();
    Put(held);
  } else if (!cellOpen_) {
    OpenCell();
  }
  CloseCell();
}

void Html5Writer::EndRow() {
  if (note_ != NoteFlow::None) {
    EndTable(false);
    Put("<br>");
    noteRowHeld_ = true;
    return;
  }
  if (table_ == TableState::AfterRow) DropHeld();
  CloseCell();
  if (rowOpen_ && tableHeld_ && !rowShowsCell_) {
    heldTable_.resize(rowStart_);
    for (DownMerge& merge : downMerges_) merge.rows -= merge.inRow ? 1 : 0;
  } else if (rowOpen_) {
    Put("</tr>\r\n");
  }
  rowOpen_ = false;
  cellIndex_ = 0;
  table_ = TableState::AfterRow;
  if (!tableHeld_) return;
  CloseDownMerges(false);
  if (++heldRows_ >= kMaxHeldRows) ReleaseTable();
}

// A document that ends inside a table still gets it closed.
void Html5Writer::EndTable(bool) {
  if (note_ != NoteFlow::None) {
    // What followed a note's row is given again after the table, or was its next row's.
    CloseRunElements();
    noteRowHeld_ = false;
    noteRow_.clear();
    return;
  }
  if (table_ == TableState::AfterRow) DropHeld();
  table_ = TableState::InRow;
  if (cellOpen_) CloseCell();
  if (rowOpen_) Put("</tr>\r\n");
  if (tableOpen_) Put("</table>\r\n");
  if (tableHeld_) ReleaseTable();
  rowOpen_ = tableOpen_ = false;
  cellIndex_ = 0;
  table_ = TableState::None;
}

// A NUL is no text (word processors leave one after the document's end): a run of nothing
// else opens nothing.
void Html5Writer::Run(const Look& look, std::string_view text) {
  if (look.hidden || text.find_first_not_of('\0') == std::string_view::npos) return;
  if (look.listText && note_ == NoteFlow::None) {
    html5::AppendText(heldMarker_, text, encoding_);
    return;
  }
  OpenRun(look);
  html5::AppendText(Sink(), text, encoding_);
  if (!blockShows_) {
    blockShows_ = text.find_first_not_of(std::string_view(" \t\0", 3)) != std::string_view::npos;
  }
}

void Html5Writer::RunMarkup(const Look& look, std::string_view markup) {
  if (look.hidden) return;
  if (look.listText && note_ == NoteFlow::None) {
    heldMarker_ += markup;
    return;
  }
  OpenRun(look);
  Put(markup);
  blockShows_ = true;
}

// Opens what the run needs: the block, a pending link, and the run's own elements when its
// look differs from the last one's. A heading anchor that arrives inside a paragraph marks
// the run that follows it.
void Html5Writer::OpenRun(const Look& look) {
  if (blockEnd_.empty() && note_ == NoteFlow::None) OpenBlock(look);
  if (!anchorsPending_.empty()) {
    CloseRunElements();
    PutPendingAnchors();
  }
  if (linkPending_) {
    CloseRunElements();
    if (linkOpen_) Put("</a>");
    Put("<a href=\"");
    html5::AppendAttribute(Sink(), linkTarget_, encoding_);
    Put("\">");
    linkPending_ = false;
    linkOpen_ = true;
  }
  if (runOpen_ && SameRunLook(look)) return;
  // A run that differs only in its elements keeps the span of its font and colours.
  std::string style = html5::RunStyle(look, defaultFace_);
  if (runOpen_ && style == runStyle_) {
    while (runEnds_.size() > (runStyle_.empty() ? 0 : 1)) {
      Put(runEnds_.back());
      runEnds_.pop_back();
    }
  } else {
    CloseRunElements();
    if (!style.empty()) {
      Put("<span style=\"");
      html5::AppendAttribute(Sink(), style, encoding_);
      Put("\">");
      runEnds_.push_back("</span>");
    }
    runStyle_ = std::move(style);
  }
  runOpen_ = true;
  runLook_ = look;
  runFace_ = look.face;
  runLook_.face = {};
  const auto open = [this](bool on, std::string_view start, std::string_view end) {
    if (!on) return;
    Put(start);
    runEnds_.push_back(end);
  };
  open(look.bold, "<strong>", "</strong>");
  open(look.italic, "<em>", "</em>");
  open(look.underline, "<u>", "</u>");
  open(look.strike, "<s>", "</s>");
  open(look.superscript, "<sup>", "</sup>");
  open(look.subscript && !look.superscript, "<sub>", "</sub>");
}

void Html5Writer::CloseRunElements() {
  while (!runEnds_.empty()) {
    Put(runEnds_.back());
    runEnds_.pop_back();
  }
  runOpen_ = false;
}

bool Html5Writer::SameRunLook(const Look& look) const {
  const Look& open = runLook_;
  return look.bold == open.bold && look.italic == open.italic && look.underline == open.underline &&
         look.strike == open.strike && look.superscript == open.superscript &&
         look.subscript == open.subscript && look.color == open.color &&
         look.fontSize == open.fontSize && look.background == open.background &&
         look.smallCaps == open.smallCaps && look.hasFace == open.hasFace && look.face == runFace_;
}

// A paragraph opens as a list item when a bulleted list's marker came before it or it names a
// list the document declared, as a heading when its style is one, and as a paragraph
// otherwise; inside a table, in a cell that opens with it. The marker text the document wrote
// for it is left to the list, or shown when the paragraph turns out to be no item.
void Html5Writer::OpenBlock(const Look& look) {
  if (table_ == TableState::InRow && !cellOpen_) OpenCell();
  if (cellOpen_) PlaceInNestedTable(look.paragraph.tableDepth >= 2);
  const ItemPlace place = ItemPlaceOf(look);
  const bool item = place.level >= 0;
  itemPending_ = false;
  std::int32_t indent = look.paragraph.leftIndent;
  if (item) {
    indent -= PlaceItem(place, look.paragraph.leftIndent);
    heldMarker_.clear();
  } else {
    CloseLists();
  }
  const int heading = item ? 0 : std::min(look.paragraph.headingLevel, 6);
  std::string_view start = "<p";
  blockEnd_ = "</p>";
  if (item) {
    start = "<li";
    blockEnd_ = kItemEnd;
  } else if (heading > 0) {
    start = kHeadingStarts[heading - 1];
    blockEnd_ = kHeadingEnds[heading - 1];
  }
  Put(start);
  if (!anchorsPending_.empty()) {
    Put(" id=\"");
    html5::AppendAttribute(Sink(), anchorsPending_.front(), encoding_);
    Put("\"");
    anchorsPending_.erase(anchorsPending_.begin());
  }
  Look layout = look;
  layout.paragraph.leftIndent = indent;
  layout.paragraph.pageBreakBefore |= pageBreakPending_;
  pageBreakPending_ = false;
  if (const std::string style = html5::ParagraphStyle(layout, item); !style.empty()) {
    Put(" style=\"");
    Put(style);
    Put("\"");
  }
  Put(">");
  blockShows_ = false;
  PutPendingAnchors();
  if (!heldMarker_.empty()) {
    // Shown in the paragraph's first run's look; the reader gives that run next.
    std::string marker = std::move(heldMarker_);
    heldMarker_.clear();
    OpenRun(look);
    Put(marker);
    blockShows_ = true;
  }
}

// A paragraph of blanks or of nothing still takes its line.
void Html5Writer::CloseBlock() {
  if (blockEnd_.empty()) return;
  CloseRunElements();
  if (linkOpen_) Put("</a>");
  linkOpen_ = false;
  if (!blockShows_) Put("<br>");
  // An item stays open for a list nested in it; the next item or the list's end closes it.
  if (blockEnd_ != kItemEnd) {
    Put(blockEnd_);
    // A page's paragraphs stand on lines of their own; a cell's stay on the line of its row.
    if (!cellOpen_ && table_ != TableState::AfterRow) Put("\r\n");
  }
  blockEnd_ = {};
}

Html5Writer::ItemPlace Html5Writer::ItemPlaceOf(const Look& look) const {
  if (itemPending_) return {kBulletList, 0, ListNumbering::Bullet, 1};
  const std::int32_t list = look.paragraph.list;
  if (list <= 0) return {};
  const auto found = listLevels_.find(list);
  if (found == listLevels_.end()) return {};
  const int level = std::clamp(look.paragraph.listLevel, 0, 8);
  const DeclaredLevel& declared = found->second[static_cast<std::size_t>(level)];
  return {list, level, declared.numbering, declared.start};
}

// Closes the lists deeper than the item's and a different list at its level, opens the
// lists down to its level (each inside an item of the one around it), and ends the item
// before it. Returns the indent of the item that holds the item's list, from which its own
// indent counts.
std::int32_t Html5Writer::PlaceItem(const ItemPlace& place, std::int32_t indent) {
  const auto depth = static_cast<std::size_t>(place.level) + 1;
  while (lists_.size() > depth ||
         (lists_.size() == depth &&
          (lists_.back().list != place.list || lists_.back().numbering != place.numbering))) {
    PopList();
  }
  std::array<int, 9>& counts = itemCounts_[place.list];
  while (lists_.size() < depth) {
    std::int32_t base = 0;
    if (!lists_.empty()) {
      if (!lists_.back().itemOpen) Put("<li style=\"list-style-type:none\">");
      lists_.back().itemOpen = true;
      base = lists_.back().itemIndent;
    }
    const std::size_t level = lists_.size();
    const bool numbered = place.numbering != ListNumbering::Bullet;
    const std::int32_t start = place.start + counts[level];
    Put(numbered ? "<ol" : "<ul");
    if (numbered && start != 1) Put(" start=\"" + std::to_string(start) + "\"");
    Put(html5::ListStyle(place.numbering));
    Put(">\r\n");
    lists_.push_back({place.list, place.numbering, numbered ? "</ol>" : "</ul>", base, 0, false});
  }
  OpenList& list = lists_.back();
  if (list.itemOpen) Put("</li>\r\n");
  list.itemOpen = true;
  list.itemIndent = indent;
  ++counts[depth - 1];
  for (std::size_t deeper = depth; deeper < counts.size(); ++deeper) counts[deeper] = 0;
  return list.base;
}

void Html5Writer::PopList() {
  if (lists_.back().itemOpen) Put("</li>");
  Put(lists_.back().end);
  Put("\r\n");
  lists_.pop_back();
}

void Html5Writer::CloseLists() {
  CloseBlock();
  while (!lists_.empty()) PopList();
}

void Html5Writer::DeclareListLevel(std::int32_t list, int level, ListNumbering numbering,
                                   std::int32_t start) {
  if (level < 0 || level > 8 || listLevels_.size() > kMaxDeclaredLists) return;
  listLevels_[list][static_cast<std::size_t>(level)] = {numbering, start};
}

void Html5Writer::OpenCell() {
  if (!tableOpen_) Put("<table>\r\n");
  if (!rowOpen_) {
    rowStart_ = heldTable_.size();
    rowShowsCell_ = false;
    Put("<tr>");
  }
  tableOpen_ = rowOpen_ = cellOpen_ = true;
  if (cellIndex_ >= rowCells_.size()) {
    rowShowsCell_ = true;
    Put("<td>");
    return;
  }
  const CellLook& cell = rowCells_[cellIndex_];
  if ((cellIndex_ > 0 && cell.across == CellLook::Merge::Continued) ||
      (cell.down == CellLook::Merge::Continued && ContinueDownMerge(cell.left))) {
    discarding_ = true;
    return;
  }
  OpenCellElement(cellIndex_);
}

// A cell merged down opens a span in the held table; one of the same column before it ends.
void Html5Writer::StartDownMerge(std::int32_t left) {
  for (auto merge = downMerges_.begin(); merge != downMerges_.end(); ++merge) {
    if (merge->left != left) continue;
    rowSpans_.emplace_back(merge->at, merge->rows);
    downMerges_.erase(merge);
    break;
  }
  downMerges_.push_back({left, heldTable_.size(), 1, true});
}

// A cell merged into the one above it, while that one's span is held, widens the span.
bool Html5Writer::ContinueDownMerge(std::int32_t left) {
  if (!tableHeld_) return false;
  for (DownMerge& merge : downMerges_) {
    if (merge.left != left || merge.inRow) continue;
    ++merge.rows;
    merge.inRow = true;
    return true;
  }
  return false;
}

// A row ended: the spans that it did not go on with end (all of them when the table does).
void Html5Writer::CloseDownMerges(bool all) {
  std::vector<DownMerge> open;
  for (DownMerge& merge : downMerges_) {
    if (all || !merge.inRow) {
      rowSpans_.emplace_back(merge.at, merge.rows);
    } else {
      merge.inRow = false;
      open.push_back(merge);
    }
  }
  downMerges_ = std::move(open);
}

// The held table goes into the page with its spans; the rest of the table is written as it
// comes.
void Html5Writer::ReleaseTable() {
  CloseDownMerges(true);
  std::sort(rowSpans_.begin(), rowSpans_.end());
  std::size_t from = 0;
  for (const auto& [at, rows] : rowSpans_) {
    if (rows < 2) continue;
    page_.append(heldTable_, from, at - from);
    page_ += " rowspan=\"" + std::to_string(rows) + "\"";
    from = at;
  }
  page_.append(heldTable_, from);
  heldTable_ = std::string();
  rowSpans_.clear();
  tableHeld_ = false;
  if (page_.size() >= kFlushSize) Flush();
}

// A cell spans the cells merged into it, with their widths.
void Html5Writer::OpenCellElement(std::size_t index) {
  std::size_t end = index + 1;
  while (end < rowCells_.size() && rowCells_[end].across == CellLook::Merge::Continued) ++end;
  rowShowsCell_ = true;
  Put("<td");
  if (tableHeld_ && rowCells_[index].down == CellLook::Merge::First && &Sink() == &heldTable_) {
    StartDownMerge(rowCells_[index].left);
  }
  if (end - index > 1) Put(" colspan=\"" + std::to_string(end - index) + "\"");
  const std::string style =
      html5::CellStyle(rowCells_[index], rowCells_[end - 1].right - rowCells_[index].left);
  if (!style.empty()) Put(" style=\"" + style + "\"");
  Put(">");
}

void Html5Writer::CloseCell() {
  if (!cellOpen_) return;
  CloseBlock();
  CloseLists();
  CloseNestedTable();
  if (discarding_) {
    discarding_ = false;
    discarded_.clear();
  } else {
    Put("</td>");
  }
  cellOpen_ = false;
  ++cellIndex_;
}

// A paragraph of a nested table opens its table, row and cell as needed; one of the cell
// around it ends the nested table. Lists stay inside the cell they began in.
void Html5Writer::PlaceInNestedTable(bool nested) {
  if (!nested) {
    CloseNestedTable();
    return;
  }
  if (nestedCell_) return;
  CloseLists();
  if (!nestedTable_) Put("<table>");
  if (!nestedRow_) Put("<tr>");
  Put("<td>");
  nestedTable_ = nestedRow_ = nestedCell_ = true;
}

void Html5Writer::CloseNestedTable() {
  if (!nestedTable_) return;
  CloseLists();
  if (nestedCell_) Put("</td>");
  if (nestedRow_) Put("</tr>");
  Put("</table>");
  nestedTable_ = nestedRow_ = nestedCell_ = false;
}

// The text held after a row belongs to no cell: it goes, and with it what it opened.
void Html5Writer::DropHeld() {
  heldAfterRow_.clear();
  blockEnd_ = {};
  runEnds_.clear();
  runOpen_ = false;
  linkOpen_ = false;
  blockShows_ = false;
  lists_.clear();
  nestedTable_ = nestedRow_ = nestedCell_ = false;
}

std::string& Html5Writer::HoldingSink() {
  if (note_ == NoteFlow::None) return PageSink();
  if (noteRowHeld_) return noteRow_;
  return note_ == NoteFlow::Held ? noteText_ : PageSink();
}

std::string& Html5Writer::PageSink() {
  if (discarding_) return discarded_;
  if (table_ == TableState::AfterRow) return heldAfterRow_;
  if (!headWritten_) WriteHead();
  return tableHeld_ ? heldTable_ : page_;
}

void Html5Writer::Put(std::string_view markup) {
  Sink() += markup;
  if (note_ == NoteFlow::Held) CheckHeldNotes();
  if (tableHeld_ && heldTable_.size() > kMaxHeldTable) ReleaseTable();
  if (page_.size() >= kFlushSize) Flush();
}

void Html5Writer::Flush() {
  if (!headWritten_) WriteHead();
  out_.write(page_.data(), static_cast<std::streamsize>(page_.size()));
  page_.clear();
}

}  // namespace tessaly::rtf
