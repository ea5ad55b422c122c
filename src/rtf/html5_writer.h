// The HTML5 page of an RTF document: paragraphs and headings laid out by CSS, runs as
// semantic elements with a span for their font and colours, bulleted paragraphs as lists, and
// tables; written while the document is read.
#pragma once

#include <cstdint>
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
// follows a row is held back until the next cell shows that the table goes on.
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
  void StartBulletList() override { itemPending_ = true; }
  void StartListItem() override { itemPending_ = true; }
  void ListMarker(const Look& look, std::string_view marker) override;
  void EndLists(bool, int) override {}

  void StartContentsLink(int level, int count) override;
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

  void DefineRow() override { rowCells_.clear(); }
  void DefineCell(const CellLook& cell) override { rowCells_.push_back(cell); }
  void StartTable() override;
  void StartRow() override;
  void EndCell() override;
  void EndRow() override;
  void EndTable(bool complete) override;
  // A nested table's cells and rows end the paragraph they are in: their text stands in the
  // cell around them, one line per cell.
  void EndNestedCell() override { CloseBlock(); }
  void EndNestedRow() override { CloseBlock(); }

 private:
  enum class TableState : std::uint8_t { None, InRow, AfterRow };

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
  void CloseList();
  void OpenCell();
  void OpenCellElement(std::size_t index);
  void CloseCell();
  void DropHeld();
  void WriteHead();

  // Where markup goes now: the page, or the text held after a row.
  std::string& Sink();
  void Put(std::string_view markup);
  void Flush();

  std::ostream& out_;
  Encoding encoding_;
  std::string title_;
  std::string author_;
  std::string subject_;
  bool headWritten_ = false;
  // The page written so far and not yet handed on; what follows a row is held apart.
  std::string page_;
  std::string heldAfterRow_;

  // The paragraph, heading or list item that is open, with its end tag.
  std::string_view blockEnd_;
  // The block shows something beyond blanks.
  bool blockShows_ = false;
  bool listOpen_ = false;
  bool itemPending_ = false;
  bool pageBreakPending_ = false;
  // Anchors that the next block or run carries, and every name given so far.
  std::vector<std::string> anchorsPending_;
  std::set<std::string> anchorNames_;

  // The run elements open inside the block, innermost last, and the look they show.
  std::vector<std::string_view> runEnds_;
  bool runOpen_ = false;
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
  // The cells of the rows, as their definition gives them, and the place of the next cell.
  std::vector<CellLook> rowCells_;
  std::size_t cellIndex_ = 0;
  // A cell merged into the one before it shows nothing of its own.
  bool discarding_ = false;
  std::string discarded_;
};

}  // namespace tessaly::rtf
