/*
 * Cuts the body of an HTML page into pieces that a rich text view can parse one at a time.
 * NextPiece feeds tokens through Text and Tag: top-level text gathers in line_ until a break emits
 * it as a margin-less paragraph, while blocks gather whole in block_. open_ holds every element
 * still open, so that Closing and Reopening balance each piece.
 */
#include "app/html_pieces.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessaly {
namespace {

// The paragraph form that a rich text view shows exactly like a line ended by a line break.
constexpr std::string_view kLineOpen = "<P style=\"margin-top:0px; margin-bottom:0px;\">";
constexpr std::string_view kLineClose = "</P>";
// Without the marker an empty paragraph is dropped, and the empty line with it.
constexpr std::string_view kEmptyLine =
    "<P style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><BR></P>";

// Elements without an end tag; they are never pushed on open_.
constexpr std::array<std::string_view, 11> kVoidElements = {
    "AREA", "BASE", "BR", "COL", "HR", "IMG", "INPUT", "LINK", "META", "PARAM", "WBR"};
// Names must be uppercase, as TagName gives them.
constexpr std::array<std::string_view, 22> kBlockElements = {
    "ADDRESS", "BLOCKQUOTE", "CENTER", "DD", "DIV", "DL", "DT", "FORM", "H1",    "H2", "H3",
    "H4",      "H5",         "H6",     "LI", "OL",  "PRE", "TABLE", "TD", "TH", "TR", "UL"};

bool Contains(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Where the tag `<NAME` (any case, followed by a blank, '/' or '>') starts, or npos.
std::size_t FindTag(std::string_view text, std::string_view name, std::size_t from = 0) {
  for (std::size_t at = text.find('<', from); at != std::string_view::npos;
       at = text.find('<', at + 1)) {
    // `end` is just past the name; once a '<' is too near the end to hold the name, no later one
    // can either, so the search stops.
    const std::size_t end = at + 1 + name.size();
    if (end > text.size()) return std::string_view::npos;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = Upper(text[at + 1 + i]) == name[i];
    // The name must end here, so "<BR/>" matches BR but "<BRX>" does not; for "/BODY" the '/' is
    // compared as part of the name.
    if (same && (end == text.size() || std::isspace(static_cast<unsigned char>(text[end])) ||
                 text[end] == '>' || text[end] == '/')) {
      return at;
    }
  }
  return std::string_view::npos;
}

// The end of the tag starting at `at` (one past its '>'), with quoted values skipped, or npos.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Inside quotes a '>' belongs to a value: in <a title="x>y"> the tag ends after the last '>'.
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::string TagName(std::string_view tag) {
  // Skips '<' and any '/', then takes letters and digits: "</td>" gives "TD", "<H1 class=x>" gives
  // "H1".
  std::size_t i = tag[1] == '/' ? 2 : 1;
  std::string name;
  for (; i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])); ++i) {
    name += Upper(tag[i]);
  }
  return name;
}

bool HasVisibleText(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

HtmlPageCutter::HtmlPageCutter(std::string page) : page_(std::move(page)) {
  const std::string_view whole = page_;
  body_ = whole;
  if (const std::size_t at = FindTag(whole, "BODY"); at != std::string_view::npos) {
    const std::size_t end = TagEnd(whole, at);
    const std::size_t start = end == std::string_view::npos ? whole.size() : end;
    opening_ = whole.substr(0, start);
    body_ = whole.substr(start);
    if (const std::size_t close = FindTag(body_, "/BODY"); close != std::string_view::npos) {
      body_ = body_.substr(0, close);
    }
  }
}

std::string HtmlPageCutter::NextPiece(std::size_t bytes) {
  while (piece_.size() < std::max<std::size_t>(bytes, 1) && at_ < body_.size()) NextToken();
  if (at_ == body_.size() && !finished_) Finish();
  std::string piece = std::move(piece_);
  piece_.clear();
  return piece;
}

void HtmlPageCutter::NextToken() {
  const std::size_t lt = body_.find('<', at_);
  if (lt == std::string_view::npos) {
    Text(body_.substr(at_));
    at_ = body_.size();
    return;
  }
  if (lt > at_) {
    Text(body_.substr(at_, lt - at_));
    at_ = lt;
    return;
  }
  const bool comment = body_.substr(lt, 4) == "<!--";
  const std::size_t end = comment ? body_.find("-->", lt) : TagEnd(body_, lt);
  // Only a letter or '/' after '<' starts a tag, so "a < b" keeps its '<' as text.
  const bool isTag = lt + 1 < body_.size() &&
                     (std::isalpha(static_cast<unsigned char>(body_[lt + 1])) || body_[lt + 1] == '/');
  if (end == std::string_view::npos || (!comment && !isTag)) {
    Text(body_.substr(lt, 1));  // a lone '<' is text
    at_ = lt + 1;
  } else if (comment) {
    at_ = end + 3;  // a comment shows nothing
  } else {
    Tag(body_.substr(lt, end - lt));
    at_ = end;
  }
}

void HtmlPageCutter::Text(std::string_view text) {
  if (blockDepth_ > 0) {
    block_ += text;
    return;
  }
  line_ += text;
  if (!lineHasContent_ && HasVisibleText(text)) lineHasContent_ = true;
}

void HtmlPageCutter::Tag(std::string_view tag) {
  const std::string name = TagName(tag);
  if (tag[1] == '/') {
    Close(tag, name);
  } else if (name == "P") {
    // The converter never closes its paragraphs; at the top level one is an empty line.
    if (blockDepth_ > 0) {
      block_ += tag;
      return;
    }
    // A line with content is ended first, so "text<P>" yields the text's paragraph, then an empty
    // one.
    if (lineHasContent_) EndLine();
    piece_ += kEmptyLine;
  } else if (name == "BR" && blockDepth_ == 0) {
    EndLine();
  } else if (Contains(kVoidElements, name)) {
    Text(tag);
    // A void element such as an image counts as content, so its line is not emitted as an empty
    // line.
    if (blockDepth_ == 0 && name != "BR") lineHasContent_ = true;
  } else if (Contains(kBlockElements, name)) {
    OpenBlock(tag, name);
  } else {
    // Inline elements are recorded so that they can be closed at the line's end and reopened on
    // the next line.
    open_.push_back({name, std::string(tag), false});
    (blockDepth_ > 0 ? block_ : line_) += tag;
  }
}

void HtmlPageCutter::Finish() {
  if (blockDepth_ > 0) {
    piece_ += block_;  // never closed: the view makes what it can of it
  } else if (lineHasContent_) {
    EndLine();
  }
  finished_ = true;
}

void HtmlPageCutter::OpenBlock(std::string_view tag, const std::string& name) {
  if (blockDepth_ == 0) {
    if (lineHasContent_) EndLine();
    // The block starts with the inline tags still open, so its content keeps their formatting.
    block_ = Reopening();
  }
  ++blockDepth_;
  open_.push_back({name, std::string(tag), true});
  block_ += tag;
}

void HtmlPageCutter::Close(std::string_view tag, const std::string& name) {
  const auto match = std::find_if(open_.rbegin(), open_.rend(),
                                  [&](const OpenElement& e) { return e.name == name; });
  if (match == open_.rend()) {
    (blockDepth_ > 0 ? block_ : line_) += tag;  // a stray end tag, shown as the view likes
    return;
  }
  const bool inBlock = blockDepth_ > 0;
  // The end tag also closes everything opened after its element; each block element among them
  // lowers the depth, so </TABLE> over open TABLE, TR and TD drops it by three.
  const auto first = match.base() - 1;
  blockDepth_ -= static_cast<int>(
      std::count_if(first, open_.end(), [](const OpenElement& e) { return e.block; }));
  open_.erase(first, open_.end());
  if (!inBlock) {
    line_ += tag;
    return;
  }
  if (blockDepth_ > 0) {
    block_ += tag;
    return;
  }
  // The outermost block is done: the inline tags still open are closed, the block goes to the
  // piece, and the next line reopens them.
  block_ += tag;
  block_ += Closing();
  piece_ += block_;
  block_.clear();
  line_ = Reopening();
  lineHasContent_ = false;
}

void HtmlPageCutter::EndLine() {
  // A line without content becomes kEmptyLine and its collected tags are dropped; open_ still
  // reopens them on the next line.
  if (lineHasContent_) {
    piece_ += kLineOpen;
    piece_ += line_;
    piece_ += Closing();
    piece_ += kLineClose;
  } else {
    piece_ += kEmptyLine;
  }
  line_ = Reopening();
  lineHasContent_ = false;
}

std::string HtmlPageCutter::Reopening() const {
  std::string tags;
  for (const OpenElement& e : open_) tags += e.tag;
  return tags;
}

std::string HtmlPageCutter::Closing() const {
  std::string tags;
  for (auto e = open_.rbegin(); e != open_.rend(); ++e) tags += "</" + e->name + ">";
  return tags;
}

}  // namespace tessaly
