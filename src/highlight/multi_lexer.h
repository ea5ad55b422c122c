// The multi-language lexer: a page lexer for the document, and other lexers between start and
// end marks found by regular expressions (style sheets, scripts, server-side code in a page).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "highlight/lexer.h"

namespace tessaly {

class RegexMatcher;

// A lexer that composes others. Its attribute table is its own; each composed lexer's styles
// map onto it, and each scheme's marks take a style of it.
//
// Where marks overlap, a mark is taken only when the scan reaches its first character: a
// mark that begins inside one already taken is dropped, and of several marks at one place
// the first scheme in the list wins. Each side of a mark starts from its lexer's initial
// state, so the state one block leaves never leaks into the next.
class MultiLexer final : public Lexer {
 public:
  // A composed lexer and, for each of its style indexes, the index of the style of this
  // lexer's table that gives its look (kNoStyle for none).
  struct Part {
    const Lexer* lexer = nullptr;
    std::vector<int> styles;
  };
  // One embedded language: the expressions of the marks that open and close it, its part,
  // and the style of the marks themselves.
  struct Scheme {
    std::string name;
    bool caseSensitive = true;
    std::string startExpression;
    std::string endExpression;
    Part part;
    int markerStyle = kNoStyle;
  };

  // The kind of a mark; a composed lexer's kind k of part n (0 for the page, scheme i as
  // i + 1) is n * kPartKinds + k.
  static constexpr int kPartKinds = 0x10000;
  static constexpr int kMarker = 0x7FFF * kPartKinds;
  // The state packs the scheme inside whose block a line ends (i + 1 for scheme i, 0 for the
  // page) above the composed lexer's state, which must fit in the bits below.
  static constexpr int kStateBits = 24;
  static constexpr LexState kPartStateMask = (LexState{1} << kStateBits) - 1;

  // The most schemes: the state's top bit stays clear, as editor panes keep a state as a
  // signed number.
  static constexpr std::size_t kMaxSchemes = 125;

  // Throws std::invalid_argument naming the expression when one does not compile, and when
  // a part has no lexer, a style index lies outside the table or there are too many schemes.
  MultiLexer(std::vector<StyleSpec> styles, Part page, std::vector<Scheme> schemes);
  ~MultiLexer() override;

  const std::vector<Scheme>& Schemes() const { return schemes_; }

  LexState InitialState() const override;
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override { return styles_; }
  std::string_view KindName(int kind) const override;

 private:
  struct Marks;
  struct Matchers;

  const Part& PartOf(int scheme) const;
  void FindMarks(std::string_view line, Encoding encoding, Marks& marks) const;

  std::vector<StyleSpec> styles_;
  Part page_;
  std::vector<Scheme> schemes_;
  std::vector<std::unique_ptr<Matchers>> matchers_;  // one per scheme
};

// A server page: HTML with blocks of code between an opening and a closing mark, such as
// PHP's <?php ... ?> and ASP's <% ... %>. The attribute table is the code lexer's, so a page
// keeps its language's attribute names; the page's styles map onto it by name.
//
// Unlike a MultiLexer's marks, a closing mark counts only where the code lexer stands in its
// initial state (not inside a string or block comment of a language whose strings may hold
// the mark), and the page's state goes on after a block from where the block interrupted it:
// `<a href="<?php echo $url ?>">` is one attribute value around the block.
//
// A text whose first line that is not blank starts with a tag ("<" and a letter, "!" or "/")
// or an XML declaration starts on the page; any other text starts in code, so code without an
// opening mark (a snippet, a script's output) scans as the code lexer alone scans it.
class ServerPageLexer : public Lexer {
 public:
  // The length of the opening mark that the line holds at the position, or 0.
  using OpeningMark = std::size_t (*)(std::string_view line, std::size_t pos);
  struct Marks {
    OpeningMark opening;
    std::string_view closing;
  };

  // A page kind k is kPageKinds + k; the code's kinds are its own.
  static constexpr int kPageKinds = 0x100000;
  static constexpr int kMarker = 0x7FF00000;
  // Inside code, the state holds the code lexer's state in its low kCodeStateBits, the
  // page's state to go on with above it, and kInCode, a pattern that no page state has.
  static constexpr int kCodeStateBits = 22;
  static constexpr LexState kInCode = LexState{3} << 29;

  // `code` is kept; its state must fit in kCodeStateBits. `pageStyles` maps each style of
  // the HTML lexer onto this table (kNoStyle for none).
  ServerPageLexer(const Lexer& code, std::vector<int> pageStyles, int markerStyle, Marks marks);
  ~ServerPageLexer() override;

  LexState InitialState() const override;
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override { return code_.Styles(); }
  std::string_view KindName(int kind) const override;

  // The page's styles mapped onto a code language's table: each onto the style of its name,
  // attribute values onto strings, an ASP block in the page onto symbols, and text,
  // character references and unknown tags onto identifiers, which the code languages show
  // plain.
  static std::vector<int> PageStyles(const Lexer& code);

 private:
  struct Scan;

  const Lexer& code_;
  std::unique_ptr<const Lexer> page_;
  std::vector<int> codeStyles_;  // each style onto itself
  std::vector<int> pageStyles_;
  int markerStyle_;
  Marks marks_;
};

// Maps each style of a lexer onto the style of the same name (case ignored) in a table, or
// onto `fallback` where the table has none.
std::vector<int> StylesByName(const Lexer& lexer, std::span<const StyleSpec> table, int fallback);

}  // namespace tessaly
