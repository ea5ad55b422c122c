#include "rtf/html_writer.h"

#include <array>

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
    case SpecialCharacter::EmDash:
      return "--";
    case SpecialCharacter::EnDash:
      return "-";
    case SpecialCharacter::Quote:
      return "'";
    case SpecialCharacter::DoubleQuote:
      return "\"";
  }
  return {};
}

void AppendColorText(std::string& out, std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char text[7] = {'#'};
  for (int i = 1, shift = 20; shift >= 0; ++i, shift -= 4)
    text[i] = kDigits[(color >> shift) & 0xF];
  out.append(text, sizeof text);
}

void AppendRepeated(std::string& out, std::string_view text, int count) {
  for (int i = 0; i < count; ++i) out += text;
}

}  // namespace

std::string ColorText(std::int32_t color) {
  std::string text;
  AppendColorText(text, color);
  return text;
}

std::string_view SizeTag(int points) {
  if (points == 12) return "<FONT SIZE=+0>";
  if (points <= 8) return "<FONT SIZE=-2>";
  if (points <= 11) return "<FONT SIZE=-1>";
  if (points <= 15) return "<FONT SIZE=+1>";
  if (points <= 20) return "<FONT SIZE=+2>";
  if (points <= 28) return "<FONT SIZE=+3>";
  return "<FONT SIZE=+4>";
}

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
  piece_ = "<TITLE>";
  AppendAttribute(title);
  piece_ += "</TITLE>";
  lines_.WriteLine(piece_);
  piece_.clear();
  lines_.WriteLine("</HEAD>");
  lines_.WriteLine(
      "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#3333FF\" VLINK=\"#999999\" "
      "ALINK=\"#FF0000\">");
}

void HtmlWriter::DeclareFont(std::string_view face, int slot) {
  if (!optimize_ || slot >= kFacePatternFonts) return;
  piece_ = "<FONT FACE=\"";
  AppendAttribute(face);
  piece_ += "\"></FONT>";
  lines_.AddPattern(piece_);
  if (!onlyDefiniteOpt_) {
    // Joins two runs of the same face, but may also join across the end of another FONT
    // element that closes just before: not a removal that never changes the meaning.
    piece_ = "</FONT><FONT FACE=\"";
    AppendAttribute(face);
    piece_ += "\">";
    lines_.AddPattern(piece_);
  }
  piece_.clear();
}

void HtmlWriter::DeclareColor(std::int32_t color) {
  if (optimize_) lines_.AddPattern("<FONT COLOR=\"" + ColorText(color) + "\"></FONT>");
}

void HtmlWriter::EndDocument() {
  lines_.FinishRest();
  lines_.WriteLine("</BODY>");
  lines_.WriteLine("</HTML>");
  lines_.Flush();
}

void HtmlWriter::EndLook() {
  CloseTags();
  PutPiece();
}

void HtmlWriter::Text(const Look& look, std::string_view text, char32_t latinCode) {
  BeginPiece(look);
  if (!look.hidden) {
    const NamedCharacter* named = nullptr;
    for (const NamedCharacter& entry : kNamedCharacters) {
      if (latinCode != 0 && entry.code == latinCode) named = &entry;
    }
    if (named == nullptr) {
      AppendText(text, true);
    } else {
      piece_ += look.caps && !named->capsEntity.empty() ? named->capsEntity : named->entity;
    }
  }
  EndPiece();
}

void HtmlWriter::UnencodableCharacter(const Look& look, char32_t code) {
  BeginPiece(look);
  if (!look.hidden) {
    piece_ += "&#";
    piece_ += std::to_string(static_cast<std::uint32_t>(code));
    piece_ += ';';
  }
  EndPiece();
}

void HtmlWriter::Special(const Look& look, SpecialCharacter character) {
  BeginPiece(look);
  if (!look.hidden) piece_ += Spelling(character);
  EndPiece();
}

void HtmlWriter::Picture(const Look& look) {
  BeginPiece(look);
  if (!look.hidden) piece_ += "<P>[*** picture ***]<P>";
  EndPiece();
}

void HtmlWriter::ListMarker(const Look& look, std::string_view marker) {
  BeginPiece(look);
  if (!look.hidden) AppendText(marker, false);
  EndPiece();
}

// Inside a table a paragraph end only breaks the line: the cell's look and alignment go on,
// and after a row, where the reader looks ahead, it is dropped.
void HtmlWriter::EndParagraph(const Look& look, bool listItem) {
  CloseTags();
  CloseAlignment(look);
  if (table_ != TableState::None) {
    piece_ += "<BR>";
    if (table_ == TableState::AfterRow) {
      piece_.clear();
    } else {
      PutPiece();
    }
    return;
  }
  lookChanged_ = true;
  paragraphStart_ = true;
  piece_ += listItem ? "</LI>" : "<BR>";
  PutPiece();
}

// The text may stop anywhere, inside a table or after a failed write: what was under way is
// dropped and the rest goes straight to the page.
void HtmlWriter::EndText(const Look& look) {
  table_ = TableState::None;
  cellText_.clear();
  piece_.clear();
  CloseTags();
  CloseAlignment(look);
  PutPiece();
}

void HtmlWriter::OpenLevels(int count) {
  AppendRepeated(piece_, "<UL>", count);
  PutPiece();
}

void HtmlWriter::CloseLevels(int count) {
  AppendRepeated(piece_, "</UL>", count);
  PutPiece();
}

void HtmlWriter::EndLists(bool itemOpen, int levels) {
  if (itemOpen) piece_ += "</LI>";
  AppendRepeated(piece_, "</UL>", levels);
  PutPiece();
}

void HtmlWriter::StartContentsLink(int level, int count) {
  linkPending_ = true;
  linkLevel_ = level;
  linkCount_ = count;
}

void HtmlWriter::HeadingAnchor(int level, int count) {
  anchorPending_ = true;
  anchorLevel_ = level;
  anchorCount_ = count;
}

void HtmlWriter::StartTable() {
  lines_.EmitHtml("<BR><TABLE BORDER=2><TR><TD>");
  table_ = TableState::InFirstCell;
}

void HtmlWriter::StartRow() {
  cellText_.clear();
  lines_.EmitHtml("<TR><TD>");
  table_ = TableState::InFirstCell;
}

// The first cell of a row went out as it came; a later one was held back, because RTF marks a
// cell only at its end, and text after a row may turn out to be the next row's first cell.
void HtmlWriter::EndCell() {
  if (table_ == TableState::AfterCell) {
    piece_ += "<TD>";
  } else if (table_ == TableState::AfterRow) {
    piece_ += "<TR><TD>";
  }
  if (table_ != TableState::InFirstCell) piece_ += cellText_;
  CloseTags();
  piece_ += "</TD>";
  lines_.EmitHtml(piece_);
  piece_.clear();
  table_ = TableState::AfterCell;
  cellText_.clear();
}

void HtmlWriter::EndRow() {
  cellText_.clear();
  lines_.EmitHtml("</TR>");
  table_ = TableState::AfterRow;
}

// A document that ends inside a table leaves it open, as the classic converter did.
void HtmlWriter::EndTable(bool complete) {
  table_ = TableState::None;
  cellText_.clear();
  if (complete) lines_.EmitHtml("</TABLE><BR>");
}

void HtmlWriter::BeginPiece(const Look& look) {
  if (lookChanged_) CloseTags();
  if (paragraphStart_) {
    if (look.alignCenter) {
      piece_ += "<CENTER>";
    } else if (look.alignRight) {
      piece_ += "<DIV ALIGN=right>";
    }
  }
  if (lookChanged_ || paragraphStart_) OpenTags(look);
  paragraphStart_ = false;
  lookChanged_ = false;
  if (linkPending_) {
    linkPending_ = false;
    piece_ += "<A HREF=\"#";
    piece_ += std::to_string(linkLevel_);
    piece_ += '-';
    piece_ += std::to_string(linkCount_);
    piece_ += "\">";
  }
  if (anchorPending_) {
    piece_ += "<A NAME=\"";
    piece_ += std::to_string(anchorLevel_);
    piece_ += '-';
    piece_ += std::to_string(anchorCount_);
    piece_ += "\">";
  }
}

void HtmlWriter::EndPiece() {
  if (anchorPending_) {
    piece_ += "</A>";
    anchorPending_ = false;
  }
  PutPiece();
}

void HtmlWriter::CloseTags() {
  piece_ += closings_;
  closings_.clear();
}

// Opens the look's tags in their fixed order; their closing tags go before those of any look
// that is still open.
void HtmlWriter::OpenTags(const Look& look) {
  std::string& closing = scratch_;
  closing.clear();
  const auto open = [&](std::string_view opening, std::string_view closingTag) {
    piece_ += opening;
    closing.insert(0, closingTag);
  };
  if (look.bold) open("<B>", "</B>");
  if (look.italic) open("<I>", "</I>");
  if (look.underline) open("<U>", "</U>");
  if (look.subscript) open("<SUB>", "</SUB>");
  if (look.superscript) open("<SUP>", "</SUP>");
  if (look.strike) open("<S>", "</S>");
  if (look.color >= 0) {
    piece_ += "<FONT COLOR=\"";
    AppendColorText(piece_, look.color);
    open("\">", "</FONT>");
  }
  if (look.hasFace) {
    piece_ += "<FONT FACE=\"";
    AppendAttribute(look.face);
    open("\">", "</FONT>");
  }
  if (look.fontSize >= 0) open(SizeTag(look.fontSize), "</FONT>");
  closings_.insert(0, closing);
}

void HtmlWriter::CloseAlignment(const Look& look) {
  if (look.alignRight) piece_ += "</DIV>";
  if (look.alignCenter) piece_ += "</CENTER>";
}

// Text is escaped once, here. A NUL in the document's text is no text (word processors leave
// one after the end); a number text keeps what the document gave.
void HtmlWriter::AppendText(std::string_view text, bool dropNul) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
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
    piece_.append(text, start, i - start);
    piece_ += escape;
    start = i + 1;
  }
  piece_.append(text, start);
}

void HtmlWriter::AppendAttribute(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view escape;
    switch (text[i]) {
      case '"':
        escape = "&quot;";
        break;
      case '<':
        escape = "&lt;";
        break;
      case '&':
        escape = "&amp;";
        break;
      default:
        continue;
    }
    piece_.append(text, start, i - start);
    piece_ += escape;
    start = i + 1;
  }
  piece_.append(text, start);
}

void HtmlWriter::PutPiece() {
  Put(piece_);
  piece_.clear();
}

void HtmlWriter::Put(std::string_view html) {
  if (html.empty()) return;
  if (table_ == TableState::AfterCell || table_ == TableState::AfterRow) {
    cellText_ += html;
  } else {
    lines_.EmitHtml(html);
  }
}

}  // namespace tessaly::rtf
