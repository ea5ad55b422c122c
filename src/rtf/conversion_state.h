// Everything the RTF reader keeps while it reads: options, document tables, paragraph and list
// state, and the writer that its events go to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "rtf/char_format.h"
#include "rtf/code_page.h"
#include "rtf/document_events.h"
#include "rtf/document_tables.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

struct ListState {
  int listDepth = 0;
  int indentTotal = 0;
  bool indentOpen = true;
  bool bulletList = false;
  bool pendingItem = false;
  bool numberedList = false;
  bool numberFormatSeen = false;
  std::int32_t listNumber = -1;
  // The numbering style word of the last \pn group (pndec, pnucrm, pnlcltr and the like).
  std::string_view numberStyle = "pndec";
  std::string numberBefore;
  std::string numberAfter;
  std::string pendingNumber;
  // A list item's marker group ({\listtext ...} or {\pntext ...}) as the document wrote it,
  // held until the item's first text, where it is read: after the item's indent, on its line.
  std::string markerGroup;
};

struct ContentsState {
  bool tocActive = false;
  bool tocLinkPending = false;
  bool tocLinkOpen = false;
  int tocLevel = 0;
  int headingLevel = 0;
  std::array<int, 9> tocCount{};
  std::array<int, 9> headingCount{};
  bool anchorPending = false;
  bool bookmarkDone = false;
  // The bookmark that the pending contents entry's page number names; empty for none. Once an
  // entry named one, the document's entries link to their bookmarks only.
  std::string entryBookmark;
  bool entriesNameBookmarks = false;
};

// A HYPERLINK field: the target its instruction named, until its result begins, and the group
// depth of the result while its link is open (-1 when none is).
struct FieldState {
  std::string target;
  int linkDepth = -1;
};

// The cell of a table row's definition that its words describe until its \cellx, and the side
// whose border the border words describe (-1 for a border that is no cell's).
struct RowDefinitionState {
  CellLook cell;
  int side = -1;
  std::int32_t rowLeft = 0;
  std::int32_t lastRight = 0;
};

// A footnote or endnote being read. Its paragraphs are lines of one note: they leave the
// paragraph and list state of the text around it as they found it, which is kept here.
struct NoteState {
  bool open = false;
  // The group depth at which the group parser's note ends; 0 for a note that a table's
  // parser follows itself.
  std::size_t depth = 0;
  // A paragraph of the note ended: a line break goes before its next text.
  bool breakPending = false;
  ListState outerList;
  bool outerParagraphStart = true;
};

class CodePage;

// Characters that arrive in more than one piece: \uN fallbacks, surrogate halves and the
// lead byte of a two-byte code page character, with the page it belongs to.
struct CharacterState {
  int fallbackToSkip = 0;
  char32_t highSurrogate = 0;
  int leadByte = -1;
  const CodePage* leadPage = nullptr;
};

// A font's face as the writer is given it, kept while looks name the same font: a document
// switches among a few fonts at every run.
struct FaceText {
  std::int32_t font = -1;
  int page = 0;
  std::string name;
  std::string text;
};

struct ConversionState {
  ConversionState(DocumentWriter& writer, const RtfOptions& options)
      : writer(writer), options(options) {}

  // The code page that decodes 8-bit text in the format: that of the decoding font's
  // character set, or the document's.
  CodePage& PageFor(const Format& format);

  DocumentWriter& writer;
  RtfOptions options;
  // The document's code page (\ansicpgN) and the pages of font character sets met so far.
  CodePage documentPage;
  std::map<int, std::unique_ptr<CodePage>> fontPages;
  DocumentTables tables;
  // No text of the paragraph has been given to the writer yet.
  bool paragraphStart = true;
  // The face of the last font that a look named, in the output's character set.
  FaceText face;
  ListState list;
  ContentsState contents;
  FieldState field;
  CharacterState chars;
  RowDefinitionState row;
  NoteState note;
  // The last drawing object's instructions gave its picture: its result group is passed over.
  bool shapePicture = false;
  // The document's default font (\deffN); -1 until it names one.
  std::int32_t defaultFont = -1;
  // The control words put in front of the line by style references so far.
  std::uint64_t styleBytesExpanded = 0;

  bool utf8() const { return options.encoding == Encoding::Utf8; }
};

}  // namespace tessaly::rtf
