// What the RTF reader finds in a document, as events for a writer: the reader knows the
// document's structure and looks, a writer knows its output format. Nothing here is HTML.
#pragma once

#include <cstdint>
#include <string_view>

namespace tessaly::rtf {

// What a paragraph's own words say about its layout, in twips where it is a length.
struct ParagraphLook {
  std::int32_t spaceBefore = 0;
  std::int32_t spaceAfter = 0;
  // \slN: N > 0 at least N twips, N < 0 exactly -N twips; with `lineMultiple` N/240 lines.
  std::int32_t lineSpacing = 0;
  bool lineMultiple = false;
  std::int32_t leftIndent = 0;
  std::int32_t rightIndent = 0;
  std::int32_t firstIndent = 0;
  bool justify = false;
  // 1 to 9 for a heading (its style is "heading N", or its outline level says so); 0 otherwise.
  int headingLevel = 0;
  // The list the paragraph is an item of (\lsN, 0 for none) and its level in it (\ilvlN).
  std::int32_t list = 0;
  int listLevel = 0;
  bool pageBreakBefore = false;
  // How deep in tables the paragraph stands (\itapN): 2 and more in a table nested in a cell.
  int tableDepth = 0;
};

// The look of a run of text, with the alignment of the paragraph it is in.
struct Look {
  bool hidden = false;
  // Capitals are already applied to the text; a writer that names characters uses the flag.
  bool caps = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;
  bool subscript = false;
  bool strike = false;
  // 0xRRGGBB; -1 for none.
  std::int32_t color = -1;
  // Whole points; -1 for none.
  std::int32_t fontSize = -1;
  // The font's face name in the output's character set; never empty when `hasFace` is set.
  bool hasFace = false;
  std::string_view face;
  bool alignRight = false;
  bool alignCenter = false;
  bool smallCaps = false;
  // The text is a list item's marker as the document wrote it (\listtext), which a writer that
  // draws list markers itself leaves out.
  bool listText = false;
  // The text's background (\highlightN, \chcbpatN, \cbN) as 0xRRGGBB; -1 for none.
  std::int32_t background = -1;
  ParagraphLook paragraph;
};

// Characters that a writer spells in its own way.
enum class SpecialCharacter : std::uint8_t {
  Tab,
  NonBreakingSpace,
  EmSpace,
  EnSpace,
  EmDash,
  EnDash,
  LeftQuote,
  RightQuote,
  LeftDoubleQuote,
  RightDoubleQuote,
  Bullet,
};

// The document information that a page shows in its head.
enum class InfoField : std::uint8_t { Title, Author, Subject };

// A picture's format and size as its group declares them, before its data.
struct PictureLook {
  enum class Type : std::uint8_t { Png, Jpeg, Emf, Wmf, Other };
  Type type = Type::Other;
  // The size shown, in twips, with the scale applied; 0 when the document gives none.
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A footnote (\footnote) or an endnote (\footnote\ftnalt).
enum class NoteKind : std::uint8_t { Footnote, Endnote };

enum class PageDimension : std::uint8_t { Width, MarginLeft, MarginRight, MarginTop };

// How a list level numbers its items.
enum class ListNumbering : std::uint8_t {
  Bullet,
  Decimal,
  UpperRoman,
  LowerRoman,
  UpperLetter,
  LowerLetter,
  None
};

// A table cell's layout as its row's definition gives it; lengths in twips.
struct CellLook {
  enum class Merge : std::uint8_t { None, First, Continued };
  enum class Line : std::uint8_t { None, Solid, Double, Dotted, Dashed };
  struct Border {
    // Whether the definition names this side; an unnamed side has no border.
    bool declared = false;
    Line line = Line::None;
    std::int32_t width = 0;
    // 0xRRGGBB; -1 for the text's colour.
    std::int32_t color = -1;
  };
  enum Side : std::uint8_t { kTop, kLeft, kBottom, kRight };
  enum class Align : std::uint8_t { Top, Middle, Bottom };

  // The cell's left and right edges from the row's left margin.
  std::int32_t left = 0;
  std::int32_t right = 0;
  Border borders[4];
  // 0xRRGGBB; -1 for none.
  std::int32_t background = -1;
  Merge across = Merge::None;
  Merge down = Merge::None;
  Align align = Align::Top;
};

// Receives a document in reading order. Text arrives in the output's character set (UTF-8,
// or the document's own bytes when the output keeps them), not yet escaped for any format.
// A reader calls the events of one document between StartDocument and EndDocument.
class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;

  virtual void StartDocument(std::string_view title) = 0;
  // The fonts and colours of the document's tables, as they are declared: a font with its
  // place in its table, and each colour that the table spells out.
  virtual void DeclareFont(std::string_view face, int slot) = 0;
  virtual void DeclareColor(std::int32_t color) = 0;
  // Everything is said: the output is completed.
  virtual void EndDocument() = 0;

  // The character look changed: the next run shows its look anew, even one equal to the last.
  virtual void ChangeLook() = 0;
  // The look of the runs so far ends here (a group ends, plain text, a table follows).
  virtual void EndLook() = 0;

  // A run of text: what one character of the document became, and the text that follows it in
  // the same look. A heading anchor that begins with the run encloses the character only.
  virtual void Text(const Look& look, std::string_view character, std::string_view more) = 0;
  // A character that the document gave by its code (\'hh). `latinCode` is the character when
  // the code was written in lower case and means the same character in Latin-1; 0 otherwise.
  virtual void CodedCharacter(const Look& look, std::string_view text, char32_t latinCode) = 0;
  // A character that the output's character set cannot hold.
  virtual void UnencodableCharacter(const Look& look, char32_t code) = 0;
  virtual void Special(const Look& look, SpecialCharacter character) = 0;
  // A picture, which is not converted: a writer shows where it stood.
  virtual void Picture(const Look& look) = 0;
  virtual void LineBreak() = 0;
  virtual void PageBreak() = 0;

  // A paragraph ends; `listItem` when it was an item of a bulleted list.
  virtual void EndParagraph(const Look& look, bool listItem) = 0;
  // The text stops with this look's paragraph open: the document ends.
  virtual void EndText(const Look& look) = 0;
  // Indentation as levels of nesting, opened and closed.
  virtual void OpenLevels(int count) = 0;
  virtual void CloseLevels(int count) = 0;
  // A bulleted list level opens with its first item; further items follow.
  virtual void StartBulletList() = 0;
  virtual void StartListItem() = 0;
  // A paragraph's number, written as text before it.
  virtual void ListMarker(const Look& look, std::string_view marker) = 0;
  // Every open list ends; `itemOpen` when a list item is still open.
  virtual void EndLists(bool itemOpen, int levels) = 0;

  // A contents entry links to heading `count` of `level`, from the next run on until EndLink;
  // to the bookmark its page number names (PAGEREF), when it names one: a document with two
  // contents tables, or entries of no heading, counts its entries and headings apart.
  virtual void StartContentsLink(int level, int count, std::string_view bookmark) = 0;
  virtual void EndLink() = 0;
  // The next run begins heading `count` of `level`.
  virtual void HeadingAnchor(int level, int count) = 0;
  // A bookmark stands in the paragraph (given once a paragraph), and its name, which links in
  // the document may point to.
  virtual void Bookmark() = 0;
  virtual void BookmarkAnchor(std::string_view name) = 0;
  // A field's result links to `target` (a safe address or "#name" in the document) until
  // EndHyperlink; the look of the text where it begins.
  virtual void StartHyperlink(const Look& look, std::string_view target) = 0;
  virtual void EndHyperlink() = 0;

  // A footnote or endnote stands here, in the look of the text around it. Its text arrives
  // until EndNote, its paragraphs parted by line breaks; notes do not nest. `look` at the end
  // is that of the text that goes on after it.
  virtual void StartNote(const Look& look, NoteKind kind) = 0;
  virtual void EndNote(const Look& look) = 0;

  // Tables. Rows and cells are known only at their ends; text read past a row end, before the
  // reader knows whether the table goes on, arrives between EndRow and the next row's events
  // and is dropped: if the table ends, the reader gives it again after EndTable.
  virtual void StartTable() = 0;
  virtual void StartRow() = 0;
  virtual void EndCell() = 0;
  virtual void EndRow() = 0;
  // `complete` is false when the document ends inside the table.
  virtual void EndTable(bool complete) = 0;
  // A table nested in a cell: its cells and rows are known by their ends only, and its text
  // arrives in between as the text of the cell around it.
  virtual void EndNestedCell() = 0;
  virtual void EndNestedRow() = 0;

  // What only a page that shows the document's information and pictures uses; the other
  // writers ignore it, and the reader skips pictures' data for them.
  virtual void DocumentInfo(InfoField /*field*/, std::string_view /*text*/) {}
  // The font of text that names none (\deffN), once the font table is read.
  virtual void DefaultFont(std::string_view /*face*/) {}
  // The page's width and margins (\paperwN, \marglN, \margrN, \margtN), in twips.
  virtual void PageSize(PageDimension /*dimension*/, std::int32_t /*twips*/) {}
  // A level of a list that paragraphs name by \lsN and \ilvlN, declared before the text.
  virtual void DeclareListLevel(std::int32_t /*list*/, int /*level*/, ListNumbering /*numbering*/,
                                std::int32_t /*start*/) {}
  // A table row's definition begins (\trowd); the cells defined after it are the cells of the
  // rows that follow, in order, until the next definition.
  virtual void DefineRow() {}
  virtual void DefineCell(const CellLook& /*cell*/) {}
  // A writer that takes pictures gets a drawing object's picture (\shppict) rather than the
  // plain one that stands in for it (\nonshppict).
  virtual bool TakesPictures() const { return false; }
  // A picture's data comes in pieces of bytes between its start and its end.
  virtual void StartPicture(const Look& /*look*/, const PictureLook& /*picture*/) {}
  virtual void PictureData(std::string_view /*bytes*/) {}
  virtual void EndPicture() {}
};

}  // namespace tessaly::rtf
