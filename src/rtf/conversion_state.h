// Everything one RTF conversion keeps while it reads: options, document tables, the tag stack,
// paragraph and list state, and where HTML goes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "rtf/char_format.h"
#include "rtf/code_page.h"
#include "rtf/document_tables.h"
#include "rtf/html_writer.h"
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
  std::string numberBefore;
  std::string numberAfter;
  std::string pendingNumber;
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

// The tags that a look opened, kept for the next text run of the same look: a document
// switches among a few looks, and each run closes and reopens all tags.
struct OpenedTags {
  bool valid = false;
  Format format;
  std::string face;
  int page = 0;
  TagRun opening;
  TagRun closing;
};

struct ConversionState {
  ConversionState(HtmlWriter& writer, const RtfOptions& options)
      : writer(writer), options(options) {}

  // The code page that decodes 8-bit text in the format: that of the decoding font's
  // character set, or the document's.
  CodePage& PageFor(const Format& format);

  HtmlWriter& writer;
  RtfOptions options;
  // The document's code page (\ansicpgN) and the pages of font character sets met so far.
  CodePage documentPage;
  std::map<int, std::unique_ptr<CodePage>> fontPages;
  DocumentTables tables;
  TagStack tags;
  // Made on first use: a document uses a few dozen of the slots.
  std::array<std::unique_ptr<OpenedTags>, 256> openedTags;
  bool formatChanged = false;
  bool paragraphStart = true;
  ListState list;
  ContentsState contents;
  CharacterState chars;
  // The control words put in front of the line by style references so far.
  std::uint64_t styleBytesExpanded = 0;

  void EmitHtml(std::string_view html) { writer.EmitHtml(html); }
  // Appends the closing tags of every open tag for the next EmitHtml call, which the writer is
  // told to expect.
  void CloseAllTags(std::string& out) {
    if (TagRun* closing = tags.CloseAllTags(out)) writer.HintTags(*closing);
  }
  bool utf8() const { return options.encoding == Encoding::Utf8; }
};

}  // namespace tessaly::rtf
