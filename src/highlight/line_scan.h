// What the hand-written lexers share: byte classes looked up by table, and the scan of one
// line, which owns the position, blank runs, line breaks, NUL and the batching of tokens.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/encoding.h"
#include "highlight/lexer.h"

namespace tessaly {

// The kind a scanner's NextToken gives once its line is done.
inline constexpr int kLineEnd = -1;

// A token kind of a language: the name that token dumps show, and the style it takes.
struct KindInfo {
  std::string_view name;
  int style;
};

// A set of bytes that a scanner runs over, one table lookup per byte. NUL is never in it,
// so a NUL byte inside a line always ends a run and gets a token of its own.
class ByteClass {
 public:
  template <class Predicate>
  constexpr explicit ByteClass(Predicate isMember) {
    for (int c = 1; c < 256; ++c) member_[c] = isMember(static_cast<unsigned char>(c));
  }
  constexpr bool operator()(unsigned char c) const { return member_[c]; }

 private:
  std::array<bool, 256> member_{};
};

constexpr bool IsAsciiDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The classes that many languages read alike. Letters beyond ASCII are in none of them.
inline constexpr ByteClass kAsciiDigits{IsAsciiDigit};
inline constexpr ByteClass kAsciiHexDigits{
    [](unsigned char c) { return IsAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }};
// Letters, digits and the underscore: the bytes of a word in most languages.
inline constexpr ByteClass kAsciiWordChars{
    [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }};
// Digits with the underscores that group them in today's number literals.
inline constexpr ByteClass kGroupedDigits{
    [](unsigned char c) { return kAsciiDigits(c) || c == '_'; }};
inline constexpr ByteClass kGroupedHexDigits{
    [](unsigned char c) { return kAsciiHexDigits(c) || c == '_'; }};

// The bytes up to one of `stops` or a line break: what a comment or a string runs over without
// a closer look.
constexpr ByteClass TextUntil(std::string_view stops) {
  return ByteClass([stops](unsigned char c) {
    return c != '\n' && c != '\r' && stops.find(static_cast<char>(c)) == std::string_view::npos;
  });
}

// The bytes of `members`, which holds no NUL.
constexpr ByteClass OneOf(std::string_view members) {
  return ByteClass([members](unsigned char c) {
    return members.find(static_cast<char>(c)) != std::string_view::npos;
  });
}
// Control characters and the space, CR and LF among them.
inline constexpr ByteClass kControlsAndSpace{[](unsigned char c) { return c <= 32; }};
// DEL and every byte beyond ASCII.
inline constexpr ByteClass kDeleteAndBeyond{[](unsigned char c) { return c >= 127; }};

// A scanner's dispatch table: the rule that each first byte of a token starts, one lookup per
// token. A language gives the start of every other byte and its classes of bytes with their
// starts, each over the ones before it; NUL always starts kNul.
template <class Start>
class StartTable {
 public:
  struct Bytes {
    ByteClass bytes;
    Start start;
  };

  constexpr StartTable(Start other, std::initializer_list<Bytes> classes) {
    table_.fill(other);
    for (const Bytes& entry : classes) {
      for (int c = 1; c < 256; ++c) {
        if (entry.bytes(static_cast<unsigned char>(c))) table_[c] = entry.start;
      }
    }
    table_[0] = Start::kNul;
  }
  constexpr Start operator[](unsigned char c) const { return table_[c]; }

 private:
  std::array<Start, 256> table_{};
};

// The blanks that a run of white space takes: control characters and the space, but not a
// CR or LF left inside a line, which are tokens of their own.
inline constexpr ByteClass kBlankRun{
    [](unsigned char c) { return c <= 32 && c != '\n' && c != '\r'; }};

// One line being scanned: the text, the position, the start of the token being scanned,
// and the tokens found so far, handed to the sink in batches. A line may hold NUL bytes;
// the scan tests positions against the line's length, and At gives NUL beyond its end.
class LineScan {
 public:
  LineScan(std::string_view line, Encoding encoding, TokenSink& sink)
      : text_(line.data()), size_(line.size()), encoding_(encoding), sink_(sink) {}
  LineScan(const LineScan&) = delete;
  LineScan& operator=(const LineScan&) = delete;

  std::size_t size() const { return size_; }
  std::size_t pos() const { return pos_; }
  void SetPos(std::size_t pos) { pos_ = pos; }
  void Advance(std::size_t count) { pos_ += count; }
  bool AtEnd() const { return pos_ >= size_; }
  bool AtEnd(std::size_t pos) const { return pos >= size_; }
  // True at the end of the line and at a CR or LF left inside it.
  bool EndsLine(std::size_t pos) const {
    return pos >= size_ || text_[pos] == '\n' || text_[pos] == '\r';
  }
  // The byte at the position, or NUL at and beyond the end of the line.
  unsigned char At(std::size_t pos) const {
    return pos < size_ ? static_cast<unsigned char>(text_[pos]) : 0;
  }
  unsigned char Current() const { return At(pos_); }
  // The text of the line from `pos`, `length` bytes of it, which the caller keeps in the line.
  std::string_view Slice(std::size_t pos, std::size_t length) const {
    return {text_ + pos, length};
  }
  // The text of the token being scanned, from its start up to the position.
  std::string_view TokenText() const { return {text_ + tokenStart_, pos_ - tokenStart_}; }

  // The end of the run of bytes of the class that starts at the position.
  std::size_t SkipRun(const ByteClass& bytes, std::size_t pos) const {
    while (pos < size_ && bytes(static_cast<unsigned char>(text_[pos]))) ++pos;
    return pos;
  }
  // The same for a class that NUL bytes inside the line belong to as well.
  std::size_t SkipRunWithNul(const ByteClass& bytes, std::size_t pos) const {
    pos = SkipRun(bytes, pos);
    while (pos < size_ && text_[pos] == 0) pos = SkipRun(bytes, pos + 1);
    return pos;
  }
  // The first position from `pos` on that holds CR or LF, or the end of the line. Stepping
  // by bytes finds what stepping by characters finds, as no byte of a multi-byte UTF-8
  // character is below 0x80.
  std::size_t FindLineBreak(std::size_t pos) const {
    while (pos < size_ && text_[pos] != '\n' && text_[pos] != '\r') ++pos;
    return pos;
  }
  // Advances past one character, never splitting a UTF-8 sequence.
  void SkipChar() {
    if (pos_ < size_) pos_ += CharLength(std::string_view(text_, size_), pos_, encoding_);
  }
  // Takes a run of blanks, or a CR, an LF or a CR LF pair left inside the line; false when
  // the position holds none of them.
  bool TakeBlanksOrBreak() {
    const unsigned char c = Current();
    if (c == '\r') {
      pos_ += At(pos_ + 1) == '\n' ? 2 : 1;
    } else if (c == '\n') {
      ++pos_;
    } else if (kBlankRun(c)) {
      pos_ = SkipRun(kBlankRun, pos_ + 1);
    } else {
      return false;
    }
    return true;
  }

  // Ends the token being scanned at the position and starts the next one there.
  void Emit(int kind, int style) {
    batch_[count_++] = {tokenStart_, pos_ - tokenStart_, kind, style};
    tokenStart_ = pos_;
    if (count_ == batch_.size()) Flush();
  }
  // Hands the tokens still held to the sink; call once the line is done.
  void Flush() {
    if (count_ != 0) sink_.Take(std::span<const Token>(batch_.data(), count_));
    count_ = 0;
  }

 private:
  const char* text_;
  std::size_t size_;
  Encoding encoding_;
  TokenSink& sink_;
  std::size_t pos_ = 0;
  std::size_t tokenStart_ = 0;
  std::size_t count_ = 0;
  std::array<Token, 256> batch_;
};

// The rules that every language's scanner has, over the line it scans. `Language` names the
// kinds they give: kSymbol, kSpace, kComment and kUnknown, as far as a scanner uses them.
template <class Language>
class ScanRules {
 protected:
  explicit ScanRules(LineScan& line) : s_(line) {}

  // A symbol of `length` bytes.
  int Symbol(std::size_t length) {
    s_.Advance(length);
    return Language::kSymbol;
  }
  // The first character followed by one of `seconds`, or the first alone.
  int SymbolOrPair(std::string_view seconds) {
    const char next = static_cast<char>(s_.At(s_.pos() + 1));
    return Symbol(next != '\0' && seconds.find(next) != seconds.npos ? 2 : 1);
  }
  // A run of blanks, or a CR, an LF or a CR LF pair left inside the line.
  int Blanks() {
    s_.TakeBlanksOrBreak();
    return Language::kSpace;
  }
  // A run of blanks from the position on, NUL bytes inside the line among them, for the
  // languages that read a NUL as a control character like any other.
  int BlanksWithNul(const ByteClass& blanks = kBlankRun) {
    s_.SetPos(s_.SkipRunWithNul(blanks, s_.pos() + 1));
    return Language::kSpace;
  }
  // A comment that runs to the end of the line.
  int LineComment() {
    s_.SetPos(s_.FindLineBreak(s_.pos()));
    return Language::kComment;
  }
  // At a NUL byte: only the end of the line ends the line; a NUL byte inside it is a
  // character the language does not know.
  int LineEndOrNul() { return s_.AtEnd() ? kLineEnd : Unknown(); }
  // One character the language does not know, never split.
  int Unknown() {
    s_.SkipChar();
    return Language::kUnknown;
  }

  LineScan& s_;
};

// A scanner whose state between lines is one number that its rules set as they go.
template <class Language>
class StateScan : public ScanRules<Language> {
 public:
  StateScan(LineScan& line, LexState state) : ScanRules<Language>(line), state_(state) {}

  LexState state() const { return state_; }

 protected:
  LexState state_;
};

}  // namespace tessaly
