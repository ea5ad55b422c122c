// The HTML5 page of an RTF document: paragraphs and headings laid out by CSS, runs as
// semantic elements with a span for their font and colours, bulleted paragraphs as lists, and
// tables; written while the document is read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/document_events.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

// Elements are opened when the first thing that they hold arrives, so that the page holds no
// empty element, and closed as soon as the document says where they end: every element the
// writer opens it closes itself, in order. A table's row is known only at its end, so what
// follows a row is held back until the next cell shows that the table goes on. Footnotes and
// endnotes are held for numbered lists at the page's end, up to a bound; past it they stay
// where they stand. A table is held, up to a bound, so that a cell merged down spans the rows
// that it covers.
class Html5Writer final : public DocumentWriter {
 public:
  Html5Writer(std::ostream& out, const RtfOptions& options);

  void StartDocument(std::string_view title) override;
  void DeclareFont(std::string_view, int) override {}
  void DeclareColor(std::int32_t) override {}
  void EndDocument() override;

  // Runs are compared by their looks: the writer reopens its elements where the look differs.
  void ChangeLook() override {}
  void EndLook() override {}

  void Text(const Look& look, std::string_view character, std::string_view more) override;
  void CodedCharacter(const Look& look, std::string_view text, char32_t latinCode) override;
  void UnencodableCharacter(const Look& look, char32_t code) override;
  void Special(const Look& look, SpecialCharacter character) override;
  void Picture(const Look& look) override;
  void LineBreak() override;
  void PageBreak() override;

  void EndParagraph(const Look& look, bool listItem) override;
  void EndText(const Look& look) override;
  // Indentation is the paragraph's margin, and a list ends with the first paragraph that is
  // no item of it.
  void OpenLevels(int) override {}
  void CloseLevels(int) override {}
  void StartBulletList() override;
  void StartListItem() override;
  void ListMarker(const Look& look, std::string_view marker) override;
  void EndLists(bool, int) override {}
  void DeclareListLevel(std::int32_t list, int level, ListNumbering numbering,
                        std::int32_t start) override;
  void DefaultFont(std::string_view face) override;
  void PageSize(PageDimension dimension, std::int32_t twips) override;

  void StartContentsLink(int level, int count, std::string_view bookmark) override;
  void EndLink() override;
  void HeadingAnchor(int level, int count) override;
  void Bookmark() override {}
  void BookmarkAnchor(std::string_view name) override;
  void StartHyperlink(const Look& look, std::string_view target) override;
  void EndHyperlink() override;

  void DocumentInfo(InfoField field, std::string_view text) override;
  bool TakesPictures() const override { return true; }
  void StartPicture(const Look& look, const PictureLook& picture) override;
  void PictureData(std::string_view bytes) override;
  void EndPicture() override;

  // A note's text is a run of lines inside the paragraph's flow: its tables are lines too.
  void StartNote(const Look& look, NoteKind kind) override;
  void EndNote(const Look& look) override;

  void DefineRow() override;
  void DefineCell(const CellLook& cell) override;
  void StartTable() override;
  void StartRow() override;
  void EndCell() override;
  void EndRow() override;
  void EndTable(bool complete) override;
  // A table nested in a cell opens with the first paragraph that stands in it (\itap2) and
  // ends with the next one that does not, or with its cell.
  void EndNestedCell() override;
  void EndNestedRow() override;

 private:
  enum class TableState : std::uint8_t { None, InRow, AfterRow };
  // Where a note's text goes: nowhere (no note is open), to the notes held for the page's
  // end, or into the page where the note stands.
  enum class NoteFlow : std::uint8_t { None, Held, InPlace };

  // Text of the document in the run's look, escaped here.
  void Run(const Look& look, std::string_view text);
  // A piece of markup in the run's look.
  void RunMarkup(const Look& look, std::string_view markup);
  void OpenRun(const Look& look);
  void CloseRunElements();
  bool SameRunLook(const Look& look) const;

  void AddAnchor(std::string name);
  void PutPendingAnchors();
  void OpenBlock(const Look& look);
  void CloseBlock();
  // Where a paragraph stands in the lists: the list (kBulletList for a bulleted paragraph
  // of the older kind), its level, or -1 for a paragraph that is no item.
  struct ItemPlace {
    std::int32_t list = 0;
    int level = -1;
    ListNumbering numbering = ListNumbering::Bullet;
    std::int32_t start = 1;
  };
  struct OpenList {
    std::int32_t list;
    ListNumbering numbering;
    std::string_view end;
    // The indent of the item that holds the list, and that of the list's current item.
    std::int32_t base;
    std::int32_t itemIndent;
    bool itemOpen;
  };
  struct DeclaredLevel {
    ListNumbering numbering = ListNumbering::Decimal;
    std::int32_t start = 1;
  };
  ItemPlace ItemPlaceOf(const Look& look) const;
  std::int32_t PlaceItem(const ItemPlace& place, std::int32_t indent);
  void PopList();
  void CloseLists();
  void OpenCell();
  void OpenCellElement(std::size_t index);
  void CloseCell();
  void PlaceInNestedTable(bool nested);
  void CloseNestedTable();
  void DropHeld();
  void WriteHead();
  std::string BodyRule() const;
  std::string UniqueId(std::string name);
  void OpenNoteInPlace();
  void StartDownMerge(std::int32_t left);
  bool ContinueDownMerge(std::int32_t left);
  void CloseDownMerges(bool all);
  void ReleaseTable();
  void CheckHeldNotes();
  void WriteNotes();

  // Where markup goes now: the page, the text held after a row, a held table, or the note
  // being held. Most markup goes straight into the page.
  std::string& Sink() {
    const bool plain = note_ == NoteFlow::None && !discarding_ && !tableHeld_ &&
                       table_ != TableState::AfterRow && headWritten_;
    return plain ? page_ : HoldingSink();
  }
  std::string& HoldingSink();
  std::string& PageSink();
  void Put(std::string_view markup);
  void Flush();

  std::ostream& out_;
  Encoding encoding_;
  std::string title_;
  std::string author_;
  std::string subject_;
  std::string defaultFace_;
  // The page's width and its left, right and top margins; -1 where the document names none.
  std::array<std::int32_t, 4> pageSize_{-1, -1, -1, -1};
  bool headWritten_ = false;
  // The page written so far and not yet handed on; what follows a row is held apart.
  std::string page_;
  std::string heldAfterRow_;

  // The paragraph, heading or list item that is open, with its end tag.
  std::string_view blockEnd_;
  // The block shows something beyond blanks.
  bool blockShows_ = false;
  bool itemPending_ = false;
  std::vector<OpenList> lists_;
  std::map<std::int32_t, std::array<DeclaredLevel, 9>> listLevels_;
  // Items so far of each list's levels, so that a list interrupted by other paragraphs goes on
  // with its numbers.
  std::map<std::int32_t, std::array<int, 9>> itemCounts_;
  // The marker text the document wrote before a paragraph that may be a list item.
  std::string heldMarker_;
  bool pageBreakPending_ = false;
  // Anchors that the next block or run carries, and every name given so far.
  std::vector<std::string> anchorsPending_;
  std::set<std::string> anchorNames_;

  // The run elements open inside the block, innermost last, and the look they show.
  std::vector<std::string_view> runEnds_;
  bool runOpen_ = false;
  // The declarations of the open run's span; empty when it has none.
  std::string runStyle_;
  Look runLook_;
  std::string runFace_;
  bool linkPending_ = false;
  std::string linkTarget_;
  bool linkOpen_ = false;

  // A picture whose data becomes a data: address, and the bytes of its last piece that make
  // no whole base64 group yet.
  bool pictureOpen_ = false;
  std::string pictureCarry_;

  TableState table_ = TableState::None;
  bool tableOpen_ = false;
  bool rowOpen_ = false;
  bool cellOpen_ = false;
  // The table nested in the open cell, its row and its cell, while they are open.
  bool nestedTable_ = false;
  bool nestedRow_ = false;
  bool nestedCell_ = false;
  // The cells of the rows, as their definition gives them, and the place of the next cell.
  std::vector<CellLook> rowCells_;
  std::size_t cellIndex_ = 0;
  // A cell merged into the one before it, or into the one above it, shows nothing of its own.
  bool discarding_ = false;
  std::string discarded_;
  // The table written so far while it is held. A cell merged down, by its left edge, with
  // where its rowspan goes in the held table and the rows it spans so far; the spans of the
  // merges that ended. Past its bound the table is let go, and the rest of it shows a cell
  // merged down as a cell that hides the border above it.
  struct DownMerge {
    std::int32_t left;
    std::size_t at;
    int rows;
    bool inRow;
  };
  bool tableHeld_ = false;
  std::string heldTable_;
  // Where the open row begins in the held table, and whether a cell begins in it: a row whose
  // every cell is merged into the one above it is no row of the page.
  std::size_t rowStart_ = 0;
  bool rowShowsCell_ = false;
  std::size_t heldRows_ = 0;
  std::vector<DownMerge> downMerges_;
  std::vector<std::pair<std::size_t, int>> rowSpans_;

  NoteFlow note_ = NoteFlow::None;
  NoteKind noteKind_ = NoteKind::Footnote;
  // Once one note stands where it is, every later one does: the held lists number on.
  bool notesInPlace_ = false;
  std::string noteId_;
  std::string noteRefId_;
  // The note being held, the notes held so far, and the text of a table row in the note
  // held until the table is known to go on.
  std::string noteText_;
  std::string footnotes_;
  std::string endnotes_;
  int footnoteCount_ = 0;
  int endnoteCount_ = 0;
  bool noteRowHeld_ = false;
  std::string noteRow_;
  // The link that the note's mark interrupted, reopened after the note.
  bool linkResumes_ = false;
};

}  // namespace tessaly::rtf
