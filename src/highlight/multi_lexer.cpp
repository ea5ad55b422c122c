#include "highlight/multi_lexer.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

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
  PartSink(LineScan& line, std::size_t offset, int partIndex, const std::vector<int>& styles)
      : line_(line),
        offset_(offset),
        kindBase_(partIndex * MultiLexer::kPartKinds),
        styles_(styles) {}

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
    PartSink partSink(scan, pos, scheme + 1, part.styles);
    partState = part.lexer->ScanLine(line.substr(pos, end - pos), partState, encoding, partSink);
    pos = end;
    if (mark == nullptr) break;
  }
  scan.Flush();
  const LexState schemeBits = static_cast<LexState>(scheme + 1) << kStateBits;
  return schemeBits | (partState & kPartStateMask);
}

std::vector<int> StylesByName(const Lexer& lexer, std::span<const StyleSpec> table, int fallback) {
  std::vector<int> styles;
  for (const StyleSpec& style : lexer.Styles()) {
    int index = fallback;
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].name.size() == style.name.size() &&
          ::strncasecmp(table[i].name.data(), style.name.data(), style.name.size()) == 0) {
        index = static_cast<int>(i);
        break;
      }
    }
    styles.push_back(index);
  }
  return styles;
}

}  // namespace tessaly
