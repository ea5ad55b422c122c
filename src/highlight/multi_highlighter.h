// The multi-language highlighter: a default highlighter for the page, and other highlighters
// between start and end marks found by regular expressions (style sheets, scripts, ASP).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "highlight/legacy_highlighter.h"
#include "highlight/regex_matcher.h"

namespace tessaly {

// One embedded language: the marks that open and close it, its highlighter and the look of
// the marks themselves.
class TMultiScheme {
 public:
  TMultiScheme();
  // Copies every setting; the marker attribute is a copy, the highlighter the same reference.
  TMultiScheme(const TMultiScheme& other);
  TMultiScheme& operator=(const TMultiScheme& other);
  ~TMultiScheme();

  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);
  const std::string& StartExpr() const { return startExpr_; }
  const std::string& EndExpr() const { return endExpr_; }
  // Both throw std::invalid_argument, keeping the old expression, when the new one does not
  // compile.
  void SetStartExpr(std::string expression);
  void SetEndExpr(std::string expression);
  TCustomHighlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(TCustomHighlighter* highlighter) { highlighter_ = highlighter; }
  THighlighterAttributes& MarkerAttri() const { return *markerAttri_; }
  const std::string& SchemeName() const { return schemeName_; }
  void SetSchemeName(std::string name) { schemeName_ = std::move(name); }

  // The compiled expressions for the given text encoding, built on first use.
  const RegexMatcher& StartMatcher(bool utf8) const;
  const RegexMatcher& EndMatcher(bool utf8) const;

 private:
  struct Compiled {
    std::unique_ptr<RegexMatcher> matcher;
    bool utf8 = false;
  };
  const RegexMatcher& Matcher(const std::string& expression, Compiled& cache, bool utf8) const;
  void ForgetCompiled();

  bool caseSensitive_ = true;
  std::string startExpr_;
  std::string endExpr_;
  TCustomHighlighter* highlighter_ = nullptr;
  std::unique_ptr<THighlighterAttributes> markerAttri_;
  std::string schemeName_;
  mutable Compiled start_;
  mutable Compiled end_;
};

// The ordered collection of schemes; copying copies every scheme.
class TMultiSchemes {
 public:
  TMultiSchemes() = default;
  TMultiSchemes(const TMultiSchemes& other);
  TMultiSchemes& operator=(const TMultiSchemes& other);

  TMultiScheme& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TMultiScheme& operator[](int index) const { return *items_[static_cast<std::size_t>(index)]; }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TMultiScheme>> items_;
};

// Scans a line with the default highlighter and hands the text between a scheme's start and
// end marks to that scheme's highlighter; the marks become tokens of their own.
//
// Where marks overlap, a mark is taken only when the scan reaches its first character: a
// mark that begins inside a token already given is dropped, and of several marks at one
// place the first scheme in collection order wins. So the tokens of a line always cover it
// exactly once.
class TMultiHighlighter : public TCustomHighlighter {
 public:
  // The kind of a start or end mark token, beyond every delegate's kinds.
  static constexpr int tkMarker = 0x10000;

  TMultiHighlighter() = default;

  TMultiSchemes& Schemes() { return schemes_; }
  const TMultiSchemes& Schemes() const { return schemes_; }
  void SetSchemes(const TMultiSchemes& schemes) { schemes_ = schemes; }
  TCustomHighlighter* DefaultHighlighter() const { return defaultHighlighter_; }
  // Throws std::invalid_argument when given this highlighter itself.
  void SetDefaultHighlighter(TCustomHighlighter* highlighter);

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  bool AtLineEnd() const override;
  // In the default highlighter its range; inside scheme n the scheme highlighter's range in
  // the low 16 bits and n + 1 in the high 16 bits.
  std::uint32_t GetRange() const override;
  void SetRange(std::uint32_t value) override;
  void ResetRange() override;
  std::string_view TokenText() const override;
  THighlighterAttributes* TokenAttribute() const override;
  int TokenKind() const override;
  int TokenStart() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  void SetLine(std::string_view line, int lineNumber) override;

  // Copies schemes and default highlighter from another multi-language highlighter.
  void Assign(const TCustomHighlighter& source) override;

 private:
  struct Marker {
    int scheme;
    std::size_t start;
    std::size_t length;
    bool opening;
  };
  static constexpr std::size_t kNoMarker = static_cast<std::size_t>(-1);

  bool IsUsable(int scheme) const;
  TCustomHighlighter* CurrentHighlighter() const;
  void FindMarkers();
  void AddMatches(const RegexMatcher& matcher, int scheme, bool opening);
  // The marks that matter in the current scheme: opening marks in the default highlighter,
  // the scheme's own closing marks inside a scheme (indexes into markers_, by start).
  const std::vector<std::size_t>& RelevantMarkers() const;
  std::size_t RelevantMarkerAt(std::size_t position) const;
  std::size_t NextRelevantStart(std::size_t position) const;
  void TakeMarker(std::size_t index);
  void StartSegment();
  void TakeDelegateToken();

  TMultiSchemes schemes_;
  TCustomHighlighter* defaultHighlighter_ = nullptr;

  std::string line_;
  int lineNumber_ = 0;
  std::vector<Marker> markers_;
  std::vector<std::size_t> openingMarkers_;
  std::vector<std::vector<std::size_t>> closingMarkers_;  // per scheme
  int current_ = -1;                                      // the scheme, or -1 for the default
  std::size_t consumed_ = 0;                              // the end of the current token
  std::size_t markerToken_ = kNoMarker;
  // The part of the line the current highlighter scans: from a mark or the line start up to
  // the next mark that matters or the line end.
  bool inSegment_ = false;
  std::size_t segmentStart_ = 0;
  std::size_t segmentEnd_ = 0;
  bool lineDone_ = true;
};

// The main window's configured instances, over the window's own delegate highlighters.
// "<%" to "%>" in Visual Basic.
std::unique_ptr<TMultiHighlighter> NewCppHighlighter2(TCustomHighlighter& html,
                                                      TCustomHighlighter& vb);
// "<%" to "%>" in JavaScript.
std::unique_ptr<TMultiHighlighter> NewCppHighlighter1(TCustomHighlighter& html,
                                                      TCustomHighlighter& jsp);
// Style sheets, scripts and ASP inside HTML.
std::unique_ptr<TMultiHighlighter> NewMultiHighlighter1(TCustomHighlighter& html,
                                                        TCustomHighlighter& css,
                                                        TCustomHighlighter& jscript,
                                                        TCustomHighlighter& vb);

}  // namespace tessaly
