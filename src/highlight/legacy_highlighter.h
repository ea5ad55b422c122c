// The per-token highlighter framework that the languages not yet rewritten as lexers are
// built on. Nothing outside src/highlight uses it: LegacyLexerBridge serves these
// highlighters through the lexer contract until each language has a Lexer of its own.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "highlight/colors.h"
#include "highlight/line_scan.h"

namespace tessaly {

class TCustomHighlighter;

// The look of one kind of token: colours and font style, with the values recorded when its
// highlighter was built as the defaults.
class THighlighterAttributes {
 public:
  using ChangeListener = std::function<void(THighlighterAttributes&)>;

  explicit THighlighterAttributes(std::string name);
  THighlighterAttributes(const THighlighterAttributes&) = delete;
  THighlighterAttributes& operator=(const THighlighterAttributes&) = delete;
  virtual ~THighlighterAttributes() = default;

  const std::string& Name() const { return name_; }
  Color Background() const { return background_; }
  Color Foreground() const { return foreground_; }
  FontStyles Style() const { return style_; }
  void SetBackground(Color value);
  void SetForeground(Color value);
  void SetStyle(FontStyles value);

  Color DefaultBackground() const { return defaultBackground_; }
  Color DefaultForeground() const { return defaultForeground_; }
  FontStyles DefaultStyle() const { return defaultStyle_; }
  void RecordDefaults();

  void SetOnChange(ChangeListener listener) { onChange_ = std::move(listener); }

  // Copies name, colours and style; signals one change if a colour or the style differed.
  virtual void Assign(const THighlighterAttributes& source);

 protected:
  virtual void Changed();

 private:
  std::string name_;
  Color background_ = kNoColor;
  Color defaultBackground_ = kNoColor;
  Color foreground_ = kNoColor;
  Color defaultForeground_ = kNoColor;
  FontStyles style_ = 0;
  FontStyles defaultStyle_ = 0;
  ChangeListener onChange_;
};

using CharSet = std::bitset<256>;

// One token of a scanned line: its text, which lies in the highlighter's copy of the line,
// its attribute (null for a token that has none) and its kind.
struct LineToken {
  std::string_view text;
  const THighlighterAttributes* attribute;
  int kind;
};

// Indexes of DefaultAttribute.
enum DefaultAttributeIndex {
  kDefaultComment = 0,
  kDefaultIdentifier = 1,
  kDefaultKeyword = 2,
  kDefaultString = 3,
  kDefaultWhitespace = 4,
  kDefaultSymbol = 5,
};

// The base of every highlighter: the attribute list sorted by name, the change listeners,
// the settings file, and the token interface that clients scan lines with.
class TCustomHighlighter {
 public:
  using ChangeCallback = void (*)(void* context, TCustomHighlighter& sender);

  TCustomHighlighter();
  TCustomHighlighter(const TCustomHighlighter&) = delete;
  TCustomHighlighter& operator=(const TCustomHighlighter&) = delete;
  virtual ~TCustomHighlighter() = default;

  int AttributeCount() const { return static_cast<int>(attributes_.size()); }
  THighlighterAttributes* AttributeAt(int index) const;
  // 0 comment, 1 identifier, 2 keyword, 3 string, 4 whitespace, 5 symbol; null otherwise.
  virtual THighlighterAttributes* DefaultAttribute(int index) const = 0;

  const std::string& DefaultFilter() const { return defaultFilter_; }
  void SetDefaultFilter(std::string filter) { defaultFilter_ = std::move(filter); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  virtual CharSet IdentifierChars() const;
  virtual std::string LanguageName() const;

  // The token interface. SetLine takes a copy of the line and makes its first token current.
  virtual bool AtLineEnd() const = 0;
  virtual std::uint32_t GetRange() const { return 0; }
  virtual std::string_view TokenText() const = 0;
  virtual THighlighterAttributes* TokenAttribute() const = 0;
  virtual int TokenKind() const = 0;
  virtual int TokenStart() const = 0;
  virtual bool IsKeyword(std::string_view word) const;
  virtual void Next() = 0;
  virtual void SetLine(std::string_view line, int lineNumber) = 0;
  virtual void SetRange(std::uint32_t) {}
  virtual void ResetRange() {}

  // The name of a token kind of this language ("tkKey"), for token dumps.
  virtual std::string_view TokenKindName(int kind) const = 0;

  void NextToLineEnd();

  // Appends the next tokens of the line given to SetLine, at most `count` of them, and tells
  // whether the line's end has been reached: the work of TokenText, TokenAttribute and Next
  // in one call, so that a client walking many lines pays one call per batch of tokens
  // rather than several per token. The texts stay valid until the line changes.
  virtual bool NextTokens(std::vector<LineToken>& tokens, std::size_t count);

  // Attributes are kept sorted by name without regard to case; a duplicate name throws
  // std::runtime_error("String list does not allow duplicates").
  THighlighterAttributes* AddAttribute(std::unique_ptr<THighlighterAttributes> attribute);

  void HookAttributeChange(ChangeCallback callback, void* context);
  void UnhookAttributeChange(ChangeCallback callback, void* context);
  // Calls every hooked listener in hooking order with this highlighter as sender. A listener
  // unhooked by an earlier one during the round is not called; an exception ends the round.
  void NotifyAttributeChange();

  // Records every attribute's defaults and routes its changes to NotifyAttributeChange;
  // called once at the end of a language highlighter's construction.
  void CaptureAttributeDefaults();

  // Copies each own attribute from the source's attributes of exactly the same name.
  virtual void Assign(const TCustomHighlighter& source);

  // The text encoding of the lines given to SetLine; in UTF-8 mode no token splits a
  // character.
  Encoding encoding() const { return encoding_; }
  void SetEncoding(Encoding encoding) { encoding_ = encoding; }

 private:
  std::vector<std::unique_ptr<THighlighterAttributes>> attributes_;
  std::vector<std::pair<ChangeCallback, void*>> listeners_;
  std::string defaultFilter_;
  bool enabled_ = true;
  Encoding encoding_ = Encoding::Utf8;
};

// The body of NextTokens. A highlighter class that is final calls it with itself, so that
// the calls per token are direct rather than virtual.
template <class Highlighter>
bool CollectTokens(Highlighter& highlighter, std::vector<LineToken>& tokens, std::size_t count) {
  for (; count != 0 && !highlighter.AtLineEnd(); --count) {
    tokens.push_back(
        {highlighter.TokenText(), highlighter.TokenAttribute(), highlighter.TokenKind()});
    highlighter.Next();
  }
  return highlighter.AtLineEnd();
}

// The scan state shared by the language highlighters: a copy of the line, the scan
// position, the token start and kind, the range and the line number.
//
// Lines may hold NUL bytes. A NUL before the end of the line is an ordinary character, so a
// scanner tests the position against the line length (AtEnd) rather than for NUL; the
// stored copy still ends with a NUL for scanners that look one character ahead.
class TLineScanner : public TCustomHighlighter {
 public:
  bool AtLineEnd() const override { return tokenKind_ == nullKind_; }
  std::uint32_t GetRange() const override { return range_; }
  void SetRange(std::uint32_t value) override { range_ = value; }
  std::string_view TokenText() const override {
    return std::string_view(line_).substr(tokenPos_, run_ - tokenPos_);
  }
  int TokenKind() const override { return tokenKind_; }
  int TokenStart() const override { return static_cast<int>(tokenPos_); }
  void SetLine(std::string_view line, int lineNumber) override;

 protected:
  // `nullKind` is the language's end-of-line kind (tkNull).
  explicit TLineScanner(int nullKind) : nullKind_(nullKind), tokenKind_(nullKind) {}

  bool AtEnd() const { return run_ >= line_.size(); }
  bool AtEnd(std::size_t pos) const { return pos >= line_.size(); }
  // True at the end of the line and at a CR or LF left inside it.
  bool EndsLine(std::size_t pos) const {
    return AtEnd(pos) || line_[pos] == '\n' || line_[pos] == '\r';
  }
  // The byte at the position, or NUL at and beyond the end of the line.
  unsigned char CharAt(std::size_t pos) const {
    return pos < line_.size() ? static_cast<unsigned char>(line_[pos]) : 0;
  }
  unsigned char Current() const { return CharAt(run_); }
  // The length of the character at the position: one byte, or a whole UTF-8 sequence.
  std::size_t CharLengthAt(std::size_t pos) const { return CharLength(line_, pos, encoding()); }
  // Advances past one character (never splitting a UTF-8 sequence).
  void SkipChar() { run_ += AtEnd() ? 0 : CharLengthAt(run_); }
  // The end of the run of bytes of the class that starts at the position.
  std::size_t SkipRun(const ByteClass& bytes, std::size_t pos) const {
    if (pos >= line_.size()) return pos;
    const char* text = line_.c_str();
    while (bytes(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
  }
  // The first position from `pos` on that holds CR or LF, or the end of the line. Stepping
  // byte by byte finds what stepping by characters finds, as no byte of a multi-byte UTF-8
  // character is below 0x80.
  std::size_t FindLineBreak(std::size_t pos) const {
    const char* text = line_.c_str();
    const std::size_t size = line_.size();
    while (pos < size) {
      pos = SkipRun(kNotLineBreak, pos);
      if (pos >= size || text[pos] != '\0') return pos;
      ++pos;  // a NUL inside the line
    }
    return pos;
  }

  static constexpr ByteClass kNotLineBreak{[](unsigned char c) { return c != '\n' && c != '\r'; }};

  std::string line_;
  std::size_t run_ = 0;       // the scan position
  std::size_t tokenPos_ = 0;  // the current token's start
  int lineNumber_ = 0;
  const int nullKind_;
  int tokenKind_;
  std::uint32_t range_ = 0;
};

}  // namespace tessaly
