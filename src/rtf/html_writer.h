// The HTML page of an RTF document, written from the reader's events in the tags of the
// classic converter: FONT, B, I and the like, paragraphs ended by line breaks, indentation as
// nested lists, and a bordered table.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "rtf/document_events.h"
#include "rtf/html_lines.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

// "#RRGGBB" for a colour value.
std::string ColorText(std::int32_t color);
// The FONT SIZE tag for a size in whole points.
std::string_view SizeTag(int points);

// The tags of a look are opened lazily, just before the next text, and every change of the
// look closes all open tags and opens those of the new look; the lines remove the redundant
// pairs this makes when optimizing. The writer keeps what it opened itself: the closing tags
// of the open looks, whether the look or the paragraph begins anew, a pending link or anchor,
// and a table's state with the cell it holds back.
class HtmlWriter final : public DocumentWriter {
 public:
  HtmlWriter(std::ostream& out, const RtfOptions& options);

  void StartDocument(std::string_view title) override;
  void DeclareFont(std::string_view face, int slot) override;
  void DeclareColor(std::int32_t color) override;
  void EndDocument() override;

  void ChangeLook() override { lookChanged_ = true; }
  void EndLook() override;

  void Text(const Look& look, std::string_view text, char32_t latinCode) override;
  void UnencodableCharacter(const Look& look, char32_t code) override;
  void Special(const Look& look, SpecialCharacter character) override;
  void Picture(const Look& look) override;
  void LineBreak() override { Put("<BR>"); }
  void PageBreak() override { Put("<BR><HR><BR>"); }

  void EndParagraph(const Look& look, bool listItem) override;
  void EndText(const Look& look) override;
  void OpenLevels(int count) override;
  void CloseLevels(int count) override;
  void StartBulletList() override { Put("<UL><LI type=disc>"); }
  void StartListItem() override { Put("<LI type=disc>"); }
  void ListMarker(const Look& look, std::string_view marker) override;
  void EndLists(bool itemOpen, int levels) override;

  void StartContentsLink(int level, int count) override;
  void EndLink() override { Put("</A>"); }
  void HeadingAnchor(int level, int count) override;
  void Bookmark() override { Put("<P>"); }

  void StartTable() override;
  void StartRow() override;
  void EndCell() override;
  void EndRow() override;
  void EndTable(bool complete) override;

 private:
  enum class TableState : std::uint8_t { None, InFirstCell, AfterCell, AfterRow };

  // A piece of text begins: the look's tags and the paragraph's alignment when they begin
  // anew, then a pending link or anchor. It ends by closing the anchor, which encloses the
  // piece only.
  void BeginPiece(const Look& look);
  void EndPiece();
  void CloseTags();
  void OpenTags(const Look& look);
  void CloseAlignment(const Look& look);
  void AppendText(std::string_view text, bool dropNul);
  void AppendAttribute(std::string_view text);
  // Hands the piece made in piece_ on and empties it.
  void PutPiece();
  // HTML of the document's flow: held back with the cell while a table collects one.
  void Put(std::string_view html);

  HtmlLines lines_;
  bool utf8_;
  bool optimize_;
  bool onlyDefiniteOpt_;
  // The closing tags of every open look, the last opened first.
  std::string closings_;
  bool lookChanged_ = false;
  bool paragraphStart_ = true;
  bool linkPending_ = false;
  int linkLevel_ = 0;
  int linkCount_ = 0;
  bool anchorPending_ = false;
  int anchorLevel_ = 0;
  int anchorCount_ = 0;
  TableState table_ = TableState::None;
  std::string cellText_;
  std::string piece_;
  std::string scratch_;
};

}  // namespace tessaly::rtf
