// The HTML page of an RTF document, written from the reader's events in the tags of the
// classic converter: FONT, B, I and the like, paragraphs ended by line breaks, indentation as
// nested lists, and a bordered table.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/address_links.h"
#include "rtf/document_events.h"
#include "rtf/html_lines.h"
#include "rtf/look_tags.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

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

  void Text(const Look& look, std::string_view character, std::string_view more) override;
  void CodedCharacter(const Look& look, std::string_view text, char32_t latinCode) override;
  void UnencodableCharacter(const Look& look, char32_t code) override;
  void Special(const Look& look, SpecialCharacter character) override;
  void Picture(const Look& look) override;
  void LineBreak() override;
  void PageBreak() override;

  void EndParagraph(const Look& look, bool listItem) override;
  void EndText(const Look& look) override;
  void OpenLevels(int count) override;
  void CloseLevels(int count) override;
  void StartBulletList() override;
  void StartListItem() override;
  void ListMarker(const Look& look, std::string_view marker) override;
  void EndLists(bool itemOpen, int levels) override;

  void StartContentsLink(int level, int count, std::string_view bookmark) override;
  void EndLink() override;
  void HeadingAnchor(int level, int count) override;
  void Bookmark() override;
  void BookmarkAnchor(std::string_view name) override;
  void StartHyperlink(const Look& look, std::string_view target) override;
  void EndHyperlink() override;

  // A note's text stands where the note does, in brackets.
  void StartNote(const Look& look, NoteKind kind) override;
  void EndNote(const Look& look) override;

  void StartTable() override;
  void StartRow() override;
  void EndCell() override;
  void EndRow() override;
  void EndTable(bool complete) override;
  void EndNestedCell() override;
  void EndNestedRow() override;

 private:
  enum class TableState : std::uint8_t { None, InFirstCell, AfterCell, AfterRow };

  // A piece of text begins: the look's tags and the paragraph's alignment when they begin
  // anew, then a pending link or anchor. It ends by closing the anchor, which encloses the
  // piece only.
  void BeginPiece(const Look& look);
  void OpenAlignment(const Look& look);
  void EndPiece();
  void CloseTags();
  void CloseOpenTable();
  void OpenTags(const Look& look);
  void AppendLookTags(const MadeTags& made);
  void CloseAlignment();
  void CloseLookForBlock();
  // Appends a whole tag to the piece; a tag made in parts is begun and ended around them.
  void AppendTag(std::string_view tag);
  void BeginTag();
  void EndTag();
  void AfterTag(std::string_view tag);
  // Text as the page shows it, escaped; addresses in it become links. Quiet text holds no
  // colon.
  void WriteText(std::string_view text);
  void WriteQuietText(std::string_view text);
  // `next` is the character that the next text given begins with, if known.
  void AppendText(std::string_view text, bool dropNul, char next = '\0');
  void AppendBlank(bool anotherFollows);
  void AtLineStart();
  void AfterShown();
  // Hands the piece on, held back with the cell while a table collects one, and empties it.
  void PutPiece();
  // Writes the piece to the lines at once and empties it.
  void WritePiece();
  void ClearPiece();
  void HandOnHeld();
  void DropHeldCell();
  static void AppendHeld(std::string_view html, const std::vector<TagExtent>& tags,
                         std::string& toHtml, std::vector<TagExtent>& toTags);

  HtmlLines lines_;
  bool utf8_;
  bool optimize_;
  bool onlyDefiniteOpt_;
  LookTags lookTags_;
  // What the closing tags of every open look close, the last opened on top.
  std::vector<std::uint8_t> openClosings_;
  bool lookChanged_ = false;
  // Nothing has been shown on the line yet; how many blanks the text ends with, and whether
  // their run began with a non-breaking space.
  bool lineStart_ = true;
  int spaceRun_ = 0;
  bool runStartsWithNbsp_ = false;
  // The end tag of the paragraph's alignment element while one is open.
  std::string_view alignClosing_;
  bool paragraphStart_ = true;
  bool linkPending_ = false;
  int linkLevel_ = 0;
  int linkCount_ = 0;
  std::string linkBookmark_;
  bool anchorPending_ = false;
  int anchorLevel_ = 0;
  int anchorCount_ = 0;
  TableState table_ = TableState::None;
  // The HTML of one event, with its tags; a table's held-back cell likewise.
  std::string piece_;
  std::vector<TagExtent> tags_;
  std::size_t tagStart_ = 0;
  std::string cellText_;
  std::vector<TagExtent> cellTags_;
  // Whether a link of the page's own was open where the held cell text began.
  bool insideLinkBeforeCell_ = false;
  // The last thing written to the piece was a tag; the piece holds a paragraph mark or a line
  // break.
  bool endsWithTag_ = false;
  bool pieceHasCut_ = false;
  AddressLinks addresses_;
  std::string outgoing_;
  std::vector<TagExtent> outgoingTags_;
};

}  // namespace tessaly::rtf
