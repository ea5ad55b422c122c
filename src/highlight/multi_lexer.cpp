#include "highlight/multi_lexer.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

#include "highlight/html_lexer.h"
#include "highlight/line_scan.h"
#include "highlight/regex_matcher.h"

namespace tessaly {

// The compiled expressions of one scheme, for text in UTF-8 and byte by byte.
struct MultiLexer::Matchers {
  Matchers(const Scheme& scheme)
      : startUtf8(Compile(scheme.startExpression, scheme.caseSensitive, true)),
        startBytes(Compile(scheme.startExpression, scheme.caseSensitive, false)),
        endUtf8(Compile(scheme.endExpression, scheme.caseSensitive, true)),
        endBytes(Compile(scheme.endExpression, scheme.caseSensitive, false)) {}

  // An expression that is no valid UTF-8 still searches byte by byte.
  static std::unique_ptr<RegexMatcher> Compile(const std::string& expression, bool caseSensitive,
                                               bool utf8) {
    if (utf8) {
      try {
        return std::make_unique<RegexMatcher>(expression, !caseSensitive, true);
      } catch (const std::invalid_argument&) {
        return Compile(expression, caseSensitive, false);
      }
    }
    return std::make_unique<RegexMatcher>(expression, !caseSensitive, false);
  }

  const RegexMatcher& Start(Encoding encoding) const {
    return encoding == Encoding::Utf8 ? *startUtf8 : *startBytes;
  }
  const RegexMatcher& End(Encoding encoding) const {
    return encoding == Encoding::Utf8 ? *endUtf8 : *endBytes;
  }

  std::unique_ptr<RegexMatcher> startUtf8;
  std::unique_ptr<RegexMatcher> startBytes;
  std::unique_ptr<RegexMatcher> endUtf8;
  std::unique_ptr<RegexMatcher> endBytes;
};

// The marks of one line, sorted by start: the opening ones, and the closing ones of each
// scheme.
struct MultiLexer::Marks {
  struct Mark {
    int scheme;
    std::size_t start;
    std::size_t length;
    bool opening;
  };
  std::vector<Mark> all;
  std::vector<std::size_t> opening;
  std::vector<std::vector<std::size_t>> closing;

  // The marks that matter inside a scheme (its closing ones) or on the page (-1: the
  // opening ones).
  const std::vector<std::size_t>& Relevant(int scheme) const {
    return scheme < 0 ? opening : closing[static_cast<std::size_t>(scheme)];
  }
  // The first relevant mark that starts at or after the position, or none.
  const Mark* NextFrom(int scheme, std::size_t position) const {
    const auto& relevant = Relevant(scheme);
    const auto it = std::lower_bound(
        relevant.begin(), relevant.end(), position,
        [this](std::size_t index, std::size_t pos) { return all[index].start < pos; });
    return it == relevant.end() ? nullptr : &all[*it];
  }
};

namespace {

// Every match of the expression in the line, each search starting where the last match
// ended, so marks that follow each other directly are all found. An empty match marks
// nothing (it could not be a token); the search then moves on by one character.
template <class Add>
void ForEachMatch(const RegexMatcher& matcher, std::string_view line, Encoding encoding, Add add) {
  std::size_t offset = 0;
  while (offset <= line.size()) {
    const auto match = matcher.FindFirst(line, offset);
    if (!match) break;
    if (match->length == 0) {
      if (match->position >= line.size()) break;
      offset = match->position + CharLength(line, match->position, encoding);
      continue;
    }
    add(match->position, match->length);
    offset = match->position + match->length;
  }
}

// Hands a composed lexer's tokens on, moved to the segment's place in the line, with the
// part's kinds and styles.
class PartSink final : public TokenSink {
 public:
  PartSink(LineScan& line, std::size_t offset, int kindBase, const std::vector<int>& styles)
      : line_(line), offset_(offset), kindBase_(kindBase), styles_(styles) {}

  void Take(std::span<const Token> tokens) override {
    for (const Token& token : tokens) {
      line_.SetPos(offset_ + token.start + token.length);
      line_.Emit(kindBase_ + token.kind, StyleOf(token.style));
    }
  }

 private:
  int StyleOf(int style) const {
    if (style < 0 || static_cast<std::size_t>(style) >= styles_.size()) return kNoStyle;
    return styles_[static_cast<std::size_t>(style)];
  }

  LineScan& line_;
  std::size_t offset_;
  int kindBase_;
  const std::vector<int>& styles_;
};

// The index of the style of that name in the table (case ignored), or `fallback`.
int StyleNamed(std::span<const StyleSpec> table, std::string_view name, int fallback) {
  for (std::size_t i = 0; i < table.size() && !name.empty(); ++i) {
    if (table[i].name.size() == name.size() &&
        ::strncasecmp(table[i].name.data(), name.data(), name.size()) == 0) {
      return static_cast<int>(i);
    }
  }
  return fallback;
}

void CheckStyle(int style, std::size_t count) {
  if (style != kNoStyle && (style < 0 || static_cast<std::size_t>(style) >= count)) {
    throw std::invalid_argument("style index " + std::to_string(style) +
                                " outside the attribute table");
  }
}

void CheckPart(const MultiLexer::Part& part, std::size_t count) {
  if (part.lexer == nullptr) throw std::invalid_argument("a part without a lexer");
  for (const int style : part.styles) CheckStyle(style, count);
}

}  // namespace

MultiLexer::MultiLexer(std::vector<StyleSpec> styles, Part page, std::vector<Scheme> schemes)
    : styles_(std::move(styles)), page_(std::move(page)), schemes_(std::move(schemes)) {
  if (schemes_.size() > kMaxSchemes) throw std::invalid_argument("too many schemes");
  CheckPart(page_, styles_.size());
  for (const Scheme& scheme : schemes_) {
    CheckPart(scheme.part, styles_.size());
    CheckStyle(scheme.markerStyle, styles_.size());
    matchers_.push_back(std::make_unique<Matchers>(scheme));
  }
}

MultiLexer::~MultiLexer() = default;

const MultiLexer::Part& MultiLexer::PartOf(int scheme) const {
  return scheme < 0 ? page_ : schemes_[static_cast<std::size_t>(scheme)].part;
}

LexState MultiLexer::InitialState() const {
  return page_.lexer->InitialState() & kPartStateMask;
}

std::string_view MultiLexer::KindName(int kind) const {
  if (kind == kMarker) return "tkMarker";
  if (kind < 0) return "?";
  const int part = kind / kPartKinds;
  if (part > static_cast<int>(schemes_.size())) return "?";
  return PartOf(part - 1).lexer->KindName(kind % kPartKinds);
}

void MultiLexer::FindMarks(std::string_view line, Encoding encoding, Marks& marks) const {
  for (const bool opening : {true, false}) {
    for (std::size_t i = 0; i < schemes_.size(); ++i) {
      const Matchers& matchers = *matchers_[i];
      ForEachMatch(opening ? matchers.Start(encoding) : matchers.End(encoding), line, encoding,
                   [&](std::size_t start, std::size_t length) {
                     marks.all.push_back({static_cast<int>(i), start, length, opening});
                   });
    }
  }
  // Stable, so that of marks at one place the opening ones come first, in scheme order.
  std::stable_sort(marks.all.begin(), marks.all.end(),
                   [](const Marks::Mark& a, const Marks::Mark& b) { return a.start < b.start; });
  marks.closing.resize(schemes_.size());
  for (std::size_t i = 0; i < marks.all.size(); ++i) {
    const Marks::Mark& mark = marks.all[i];
    if (mark.opening) {
      marks.opening.push_back(i);
    } else {
      marks.closing[static_cast<std::size_t>(mark.scheme)].push_back(i);
    }
  }
}

LexState MultiLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                              TokenSink& sink) const {
  // A scheme that no longer exists starts the page afresh rather than guess.
  const LexState upper = state >> kStateBits;
  int scheme = -1;
  LexState partState = state & kPartStateMask;
  if (upper > schemes_.size()) {
    partState = InitialState();
  } else if (upper != 0) {
    scheme = static_cast<int>(upper) - 1;
  }

  Marks marks;
  if (!schemes_.empty()) FindMarks(line, encoding, marks);
  LineScan scan(line, encoding, sink);
  std::size_t pos = 0;
  while (true) {
    const Marks::Mark* mark = marks.NextFrom(scheme, pos);
    if (mark != nullptr && mark->start == pos) {
      pos += mark->length;
      scan.SetPos(pos);
      scan.Emit(kMarker, schemes_[static_cast<std::size_t>(mark->scheme)].markerStyle);
      scheme = mark->opening ? mark->scheme : -1;
      partState = PartOf(scheme).lexer->InitialState();
      continue;
    }
    // The current lexer scans up to the next mark that matters, or to the line's end; even
    // an empty rest of the line, as the end of a line may change its state.
    const std::size_t end = mark != nullptr ? mark->start : line.size();
    const Part& part = PartOf(scheme);
    PartSink partSink(scan, pos, (scheme + 1) * kPartKinds, part.styles);
    partState = part.lexer->ScanLine(line.substr(pos, end - pos), partState, encoding, partSink);
    pos = end;
    if (mark == nullptr) break;
  }
  scan.Flush();
  const LexState schemeBits = static_cast<LexState>(scheme + 1) << kStateBits;
  return schemeBits | (partState & kPartStateMask);
}

// Server pages --------------------------------------------------------------------------

namespace {

constexpr LexState kCodeStateMask = (LexState{1} << ServerPageLexer::kCodeStateBits) - 1;

// Inside code the page's state is kept in seven bits: where its scan stood (text, tag,
// value, comment: the low three bits of its state) and whether a <script> or <style> tag
// was open; or, inside a script's or a style's content, which of them, whose own lexer then
// starts afresh after the block.
constexpr LexState kPageBits = 7;
constexpr LexState kPageScanMask = 7;
constexpr int kContentShift = 29;
constexpr int kElementTagShift = 8;
// A kept page state that no page state gives: the text has had only blank lines so far.
constexpr LexState kUndecided = (LexState{1} << kPageBits) - 1;

LexState KeepPage(LexState page) {
  const LexState content = (page & HtmlLexer::kContentMask) >> kContentShift;
  if (content != 0) return content << 5;
  return (page & kPageScanMask) | ((page & HtmlLexer::kElementTagMask) >> kElementTagShift) << 3;
}

LexState ResumePage(LexState kept) {
  const LexState content = (kept >> 5) & 3;
  if (content != 0) return content << kContentShift;
  return (kept & kPageScanMask) | ((kept >> 3) & 3) << kElementTagShift;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether the line, after its blanks, starts with a tag, a comment, a declaration or an XML
// declaration.
bool StartsWithTag(std::string_view line) {
  std::size_t p = 0;
  while (p < line.size() && IsBlank(line[p])) ++p;
  if (p + 1 >= line.size() || line[p] != '<') return false;
  const auto next = static_cast<unsigned char>(line[p + 1]);
  return IsAsciiLetter(next) || next == '!' || next == '/' || line.substr(p, 5) == "<?xml";
}

bool IsBlankLine(std::string_view line) {
  for (const char c : line) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

}  // namespace

struct ServerPageLexer::Scan {
  const ServerPageLexer& lexer;
  std::string_view line;
  Encoding encoding;
  LineScan out;

  // Scans the part of the line from `from` to `to` with a composed lexer.
  LexState Part(const Lexer& part, int kindBase, const std::vector<int>& styles, std::size_t from,
                std::size_t to, LexState state) {
    PartSink sink(out, from, kindBase, styles);
    return part.ScanLine(line.substr(from, to - from), state, encoding, sink);
  }

  void Marker(std::size_t end) {
    out.SetPos(end);
    out.Emit(kMarker, lexer.markerStyle_);
  }

  // The next opening mark from `pos` on: its start, or npos, and its length.
  std::pair<std::size_t, std::size_t> NextOpening(std::size_t pos) const {
    for (std::size_t p = line.find('<', pos); p != std::string_view::npos;
         p = line.find('<', p + 1)) {
      if (const std::size_t length = lexer.marks_.opening(line, p)) return {p, length};
    }
    return {std::string_view::npos, 0};
  }
};

ServerPageLexer::ServerPageLexer(const Lexer& code, std::vector<int> pageStyles, int markerStyle,
                                 Marks marks)
    : code_(code),
      page_(std::make_unique<HtmlLexer>()),
      pageStyles_(std::move(pageStyles)),
      markerStyle_(markerStyle),
      marks_(marks) {
  for (std::size_t i = 0; i < code_.Styles().size(); ++i)
    codeStyles_.push_back(static_cast<int>(i));
  CheckStyle(markerStyle_, codeStyles_.size());
  for (const int style : pageStyles_) CheckStyle(style, codeStyles_.size());
}

ServerPageLexer::~ServerPageLexer() = default;

LexState ServerPageLexer::InitialState() const {
  return kInCode | kUndecided << kCodeStateBits | code_.InitialState();
}

std::string_view ServerPageLexer::KindName(int kind) const {
  if (kind == kMarker) return "tkMarker";
  if (kind >= kPageKinds) return page_->KindName(kind - kPageKinds);
  return code_.KindName(kind);
}

LexState ServerPageLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                                   TokenSink& sink) const {
  bool inCode = (state & kInCode) == kInCode;
  LexState code = state & kCodeStateMask;
  LexState page = state;
  if (inCode) {
    const LexState kept = (state >> kCodeStateBits) & kUndecided;
    if (kept == kUndecided) {
      if (IsBlankLine(line)) {
        Scan blank{*this, line, encoding, LineScan(line, encoding, sink)};
        blank.Part(code_, 0, codeStyles_, 0, line.size(), code);
        blank.out.Flush();
        return state;
      }
      inCode = !StartsWithTag(line);
      page = page_->InitialState();
    } else {
      page = ResumePage(kept);
    }
  }

  Scan scan{*this, line, encoding, LineScan(line, encoding, sink)};
  std::size_t pos = 0;
  while (true) {
    if (!inCode) {
      const auto [opening, length] = scan.NextOpening(pos);
      const std::size_t end = opening == std::string_view::npos ? line.size() : opening;
      page = scan.Part(*page_, kPageKinds, pageStyles_, pos, end, page);
      if (opening == std::string_view::npos) break;
      pos = opening + length;
      scan.Marker(pos);
      inCode = true;
      code = code_.InitialState();
      continue;
    }
    // A closing mark inside a string or a block comment of the code is part of it.
    std::size_t from = pos;
    std::size_t closing = line.find(marks_.closing, pos);
    while (true) {
      const std::size_t end = closing == std::string_view::npos ? line.size() : closing;
      code = scan.Part(code_, 0, codeStyles_, from, end, code);
      from = end;
      if (closing == std::string_view::npos || code == code_.InitialState()) break;
      closing = line.find(marks_.closing, closing + 1);
    }
    if (closing == std::string_view::npos) break;
    pos = closing + marks_.closing.size();
    scan.Marker(pos);
    inCode = false;
  }
  scan.out.Flush();
  if (!inCode) return page;
  return kInCode | KeepPage(page) << kCodeStateBits | (code & kCodeStateMask);
}

std::vector<int> ServerPageLexer::PageStyles(const Lexer& code) {
  static constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
      {"Value", "String"},
      {"Unknown word", "Identifier"},
      {"Asp", "Symbol"},
      {"Text", "Identifier"},
      {"Escape ampersand", "Identifier"}};
  std::vector<int> styles;
  for (const StyleSpec& spec : HtmlLexer().Styles()) {
    std::string_view name = spec.name;
    for (const auto& [from, to] : kRenamed) {
      if (name == from) name = to;
    }
    styles.push_back(StyleNamed(code.Styles(), name, kNoStyle));
  }
  return styles;
}

std::vector<int> StylesByName(const Lexer& lexer, std::span<const StyleSpec> table, int fallback) {
  std::vector<int> styles;
  for (const StyleSpec& style : lexer.Styles()) {
    styles.push_back(StyleNamed(table, style.name, fallback));
  }
  return styles;
}

}  // namespace tessaly
