/*
 * Finds every start and end mark of the usable schemes in a line by regular expression, then gives
 * tokens by turns: a mark as a token of its own, or the tokens that the current highlighter reads
 * from the segment between two marks. SetLine copies the line, collects and sorts the marks in
 * FindMarkers, and calls Next, which either takes a mark that starts where the last token ended or
 * pulls the next token from the delegate and shifts its position by the segment's start. The
 * current scheme, -1 for the page's default highlighter, travels between lines inside the range
 * value together with the delegate's own range. Schemes keep compiled matchers per text encoding
 * and drop them whenever a setting changes. Factory functions at the end build configured
 * instances over delegate highlighters that the caller owns.
 */
#include "highlight/multi_highlighter.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly {

// Schemes ---------------------------------------------------------------------------------

TMultiScheme::TMultiScheme() : markerAttri_(std::make_unique<THighlighterAttributes>("Marker")) {}

// Delegating to the default constructor first creates markerAttri_, which operator= then copies
// into; the unique_ptr would otherwise still be null when it is dereferenced.
TMultiScheme::TMultiScheme(const TMultiScheme& other) : TMultiScheme() { *this = other; }

TMultiScheme& TMultiScheme::operator=(const TMultiScheme& other) {
  if (this == &other) return *this;
  caseSensitive_ = other.caseSensitive_;
  startExpr_ = other.startExpr_;
  endExpr_ = other.endExpr_;
  highlighter_ = other.highlighter_;
  // The attribute object is copied into rather than replaced, so a reference taken earlier from
  // MarkerAttri still reaches this scheme's attribute.
  markerAttri_->Assign(*other.markerAttri_);
  schemeName_ = other.schemeName_;
  // Compiled matchers are never copied; each copy builds its own on first use.
  ForgetCompiled();
  return *this;
}

TMultiScheme::~TMultiScheme() = default;

void TMultiScheme::SetCaseSensitive(bool value) {
  caseSensitive_ = value;
  ForgetCompiled();
}

void TMultiScheme::SetStartExpr(std::string expression) {
  // A byte-wise compile made only as a check: when it throws, the assignment below never runs and
  // the old expression stays.
  RegexMatcher check(expression, !caseSensitive_, false);
  startExpr_ = std::move(expression);
  ForgetCompiled();
}

void TMultiScheme::SetEndExpr(std::string expression) {
  RegexMatcher check(expression, !caseSensitive_, false);
  endExpr_ = std::move(expression);
  ForgetCompiled();
}

const RegexMatcher& TMultiScheme::StartMatcher(bool utf8) const {
  return Matcher(startExpr_, start_, utf8);
}

const RegexMatcher& TMultiScheme::EndMatcher(bool utf8) const {
  return Matcher(endExpr_, end_, utf8);
}

const RegexMatcher& TMultiScheme::Matcher(const std::string& expression, Compiled& cache,
                                          bool utf8) const {
  // A cached matcher is reused only for the encoding it was built for; switching between UTF-8 and
  // byte text rebuilds it.
  if (cache.matcher && cache.utf8 == utf8) return *cache.matcher;
  cache.utf8 = utf8;
  try {
    // For UTF-8 text the expression is compiled as UTF-8 first, so its classes and dots match
    // whole characters.
    cache.matcher = std::make_unique<RegexMatcher>(expression, !caseSensitive_, utf8);
  } catch (const std::invalid_argument&) {
    // An expression that is no valid UTF-8 still compiled byte by byte when it was set.
    cache.matcher = std::make_unique<RegexMatcher>(expression, !caseSensitive_, false);
  }
  return *cache.matcher;
}

void TMultiScheme::ForgetCompiled() {
  start_.matcher.reset();
  end_.matcher.reset();
}

// items_ starts empty and the assignment deep-copies each scheme, giving the copy its own markers
// and caches.
TMultiSchemes::TMultiSchemes(const TMultiSchemes& other) { *this = other; }

TMultiSchemes& TMultiSchemes::operator=(const TMultiSchemes& other) {
  if (this == &other) return *this;
  // The copies are built apart and moved in only at the end, so an exception while copying leaves
  // items_ as it was.
  std::vector<std::unique_ptr<TMultiScheme>> copies;
  copies.reserve(other.items_.size());
  for (const auto& item : other.items_) copies.push_back(std::make_unique<TMultiScheme>(*item));
  items_ = std::move(copies);
  return *this;
}

TMultiScheme& TMultiSchemes::Add() {
  items_.push_back(std::make_unique<TMultiScheme>());
  return *items_.back();
}

// Properties ------------------------------------------------------------------------------

void TMultiHighlighter::SetDefaultHighlighter(TCustomHighlighter* highlighter) {
  // Only a direct self-reference is refused here; a scheme whose highlighter is this one is kept
  // out of the scan by IsUsable.
  if (highlighter == this) {
    throw std::invalid_argument("a multi-language highlighter cannot be its own default");
  }
  defaultHighlighter_ = highlighter;
}

THighlighterAttributes* TMultiHighlighter::DefaultAttribute(int index) const {
  const TCustomHighlighter* highlighter = CurrentHighlighter();
  return highlighter ? highlighter->DefaultAttribute(index) : nullptr;
}

CharSet TMultiHighlighter::IdentifierChars() const {
  CharSet chars;
  // ASCII digits and letters, plus bytes 192 to 255 apart from 215 and 247; the underscore is not
  // among them.
  for (int c = '0'; c <= '9'; ++c) chars.set(c);
  for (int c = 'A'; c <= 'Z'; ++c) chars.set(c);
  for (int c = 'a'; c <= 'z'; ++c) chars.set(c);
  for (int c = 192; c <= 255; ++c) {
    if (c != 215 && c != 247) chars.set(c);
  }
  return chars;
}

std::string TMultiHighlighter::LanguageName() const { return "General Multi-Highlighter"; }

void TMultiHighlighter::Assign(const TCustomHighlighter& source) {
  TCustomHighlighter::Assign(source);
  if (const auto* multi = dynamic_cast<const TMultiHighlighter*>(&source)) {
    // The base part is assigned first; only a multi-language source then brings its schemes and
    // default, and assigning from itself stops there.
    if (multi == this) return;
    schemes_ = multi->schemes_;
    defaultHighlighter_ = multi->defaultHighlighter_;
  }
}

// A scheme takes part in the scan only with a highlighter of its own; one that points back
// at this highlighter would recurse.
bool TMultiHighlighter::IsUsable(int scheme) const {
  // Rejecting out-of-range indexes lets SetRange pass any high half from a stored range without
  // indexing past the collection.
  if (scheme < 0 || scheme >= schemes_.Count()) return false;
  const TCustomHighlighter* highlighter = schemes_[scheme].Highlighter();
  return highlighter != nullptr && highlighter != this;
}

TCustomHighlighter* TMultiHighlighter::CurrentHighlighter() const {
  return current_ < 0 ? defaultHighlighter_ : schemes_[current_].Highlighter();
}

// Ranges ----------------------------------------------------------------------------------

std::uint32_t TMultiHighlighter::GetRange() const {
  // Without a default highlighter nothing is scanned, and the range is always 0.
  if (defaultHighlighter_ == nullptr) return 0;
  // Only the low 16 bits of the delegate's range are kept. Example: inside scheme 2 with a
  // delegate range of 5 the result is (3 << 16) | 5 = 196613.
  const std::uint32_t low = CurrentHighlighter()->GetRange() & 0xFFFFu;
  if (current_ < 0) return low;
  return (static_cast<std::uint32_t>(current_ + 1) << 16) | low;
}

void TMultiHighlighter::SetRange(std::uint32_t value) {
  // Example: 196613 splits into upper 3 and low 5, so scheme 2 becomes current and its highlighter
  // gets range 5.
  const std::uint32_t upper = value >> 16;
  const std::uint32_t low = value & 0xFFFFu;
  if (upper != 0 && upper <= static_cast<std::uint32_t>(schemes_.Count()) &&
      IsUsable(static_cast<int>(upper) - 1)) {
    current_ = static_cast<int>(upper) - 1;
    schemes_[current_].Highlighter()->SetRange(low);
    return;
  }
  // Upper 0, an index past the collection, or a scheme without a usable highlighter all fall back
  // to the default highlighter.
  current_ = -1;
  if (defaultHighlighter_ == nullptr) return;
  // A scheme that no longer exists: start the page afresh rather than guess.
  if (upper == 0) {
    defaultHighlighter_->SetRange(low);
  } else {
    defaultHighlighter_->ResetRange();
  }
}

// The default highlighter is reset too: a scan that starts from the initial range must not
// inherit the state in which an earlier scan left the page's highlighter.
void TMultiHighlighter::ResetRange() {
  current_ = -1;
  if (defaultHighlighter_ != nullptr) defaultHighlighter_->ResetRange();
}

// Tokens ----------------------------------------------------------------------------------

bool TMultiHighlighter::AtLineEnd() const {
  // With no default highlighter every line counts as done at once and gives no tokens.
  if (defaultHighlighter_ == nullptr) return true;
  return markerToken_ == kNoMarker && lineDone_;
}

std::string_view TMultiHighlighter::TokenText() const {
  if (markerToken_ != kNoMarker) {
    const Marker& marker = markers_[markerToken_];
    // Mark text is cut from the copy of the line that SetLine keeps.
    return std::string_view(line_).substr(marker.start, marker.length);
  }
  if (defaultHighlighter_ == nullptr) return {};
  return CurrentHighlighter()->TokenText();
}

THighlighterAttributes* TMultiHighlighter::TokenAttribute() const {
  if (markerToken_ != kNoMarker) return &schemes_[markers_[markerToken_].scheme].MarkerAttri();
  if (defaultHighlighter_ == nullptr) return nullptr;
  return CurrentHighlighter()->TokenAttribute();
}

int TMultiHighlighter::TokenKind() const {
  if (markerToken_ != kNoMarker) return tkMarker;
  if (defaultHighlighter_ == nullptr) return 0;
  return CurrentHighlighter()->TokenKind();
}

int TMultiHighlighter::TokenStart() const {
  if (markerToken_ != kNoMarker) return static_cast<int>(markers_[markerToken_].start);
  if (defaultHighlighter_ == nullptr) return 0;
  // The delegate counts from the start of its segment, so the segment's offset turns its position
  // into one within the whole line.
  return static_cast<int>(segmentStart_) + CurrentHighlighter()->TokenStart();
}

std::string_view TMultiHighlighter::TokenKindName(int kind) const {
  if (kind == tkMarker) return "tkMarker";
  const TCustomHighlighter* highlighter = CurrentHighlighter();
  return highlighter ? highlighter->TokenKindName(kind) : "tkNull";
}

// Scanning --------------------------------------------------------------------------------

void TMultiHighlighter::SetLine(std::string_view line, int lineNumber) {
  // The line is copied, because the marks and the segments handed to delegates are positions and
  // views into line_.
  line_.assign(line);
  lineNumber_ = lineNumber;
  consumed_ = 0;
  markerToken_ = kNoMarker;
  inSegment_ = false;
  // lineDone_ is cleared so that the Next below can run; it produces the first token, which the
  // Token getters read straight after SetLine.
  lineDone_ = false;
  FindMarkers();
  Next();
}

void TMultiHighlighter::FindMarkers() {
  markers_.clear();
  openingMarkers_.clear();
  // One closing list per scheme even when nothing is scanned, so RelevantMarkers can index by
  // current_ without a bounds check.
  closingMarkers_.assign(static_cast<std::size_t>(schemes_.Count()), {});
  if (defaultHighlighter_ == nullptr) return;
  const bool utf8 = encoding() == Encoding::Utf8;
  // All opening matches go in before any closing ones; with the stable sort below, an opening mark
  // precedes a closing mark at the same place.
  for (int i = 0; i < schemes_.Count(); ++i) {
    if (IsUsable(i)) AddMatches(schemes_[i].StartMatcher(utf8), i, true);
  }
  for (int i = 0; i < schemes_.Count(); ++i) {
    if (IsUsable(i)) AddMatches(schemes_[i].EndMatcher(utf8), i, false);
  }
  // Stable, so that of marks at one place the opening ones come first, in scheme order.
  std::stable_sort(markers_.begin(), markers_.end(),
                   [](const Marker& a, const Marker& b) { return a.start < b.start; });
  // Because markers_ is now sorted by start, each list of indexes is sorted too, which the binary
  // searches in RelevantMarkerAt and NextRelevantStart rely on.
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    if (markers_[i].opening) {
      openingMarkers_.push_back(i);
    } else {
      closingMarkers_[static_cast<std::size_t>(markers_[i].scheme)].push_back(i);
    }
  }
}

// Every match of the expression in the line, each search starting where the last match
// ended, so marks that follow each other directly are all found. An empty match marks
// nothing (it could not be a token); the search then moves on by one character.
void TMultiHighlighter::AddMatches(const RegexMatcher& matcher, int scheme, bool opening) {
  std::size_t offset = 0;
  // Using <= lets the search run once from the very end of the line.
  while (offset <= line_.size()) {
    const auto match = matcher.FindFirst(line_, offset);
    if (!match) break;
    if (match->length == 0) {
      // An empty match at or past the end of the line ends the search; stepping further would pass
      // the line's length.
      if (match->position >= line_.size()) break;
      offset = match->position + CharLength(line_, match->position, encoding());
      continue;
    }
    markers_.push_back({scheme, match->position, match->length, opening});
    offset = match->position + match->length;
  }
}

const std::vector<std::size_t>& TMultiHighlighter::RelevantMarkers() const {
  return current_ < 0 ? openingMarkers_ : closingMarkers_[static_cast<std::size_t>(current_)];
}

// Finds the first relevant mark starting at or after the position and accepts it only when it
// starts exactly there. Example: relevant marks at 4 and 10 give a hit for 10 and kNoMarker for 7.
std::size_t TMultiHighlighter::RelevantMarkerAt(std::size_t position) const {
  const auto& relevant = RelevantMarkers();
  const auto it = std::lower_bound(
      relevant.begin(), relevant.end(), position,
      [this](std::size_t index, std::size_t pos) { return markers_[index].start < pos; });
  if (it == relevant.end() || markers_[*it].start != position) return kNoMarker;
  return *it;
}

// A mark starting exactly at the position counts; Next starts a segment only after finding no mark
// there, so the segment is empty only at the line's end.
std::size_t TMultiHighlighter::NextRelevantStart(std::size_t position) const {
  const auto& relevant = RelevantMarkers();
  const auto it = std::lower_bound(
      relevant.begin(), relevant.end(), position,
      [this](std::size_t index, std::size_t pos) { return markers_[index].start < pos; });
  return it == relevant.end() ? line_.size() : markers_[*it].start;
}

void TMultiHighlighter::Next() {
  // Once the line is done and no mark token is pending, further calls change nothing.
  if (defaultHighlighter_ == nullptr || (markerToken_ == kNoMarker && lineDone_)) return;
  markerToken_ = kNoMarker;
  // A mark where the last token ended comes first, before the delegate is asked for more.
  const std::size_t marker = RelevantMarkerAt(consumed_);
  if (marker != kNoMarker) {
    TakeMarker(marker);
    return;
  }
  if (inSegment_) {
    CurrentHighlighter()->Next();
  } else {
    StartSegment();
  }
  TakeDelegateToken();
}

// Each side of a mark starts from its highlighter's initial range, so the state that one
// block leaves behind never leaks into the next, and a line scanned on its own from the
// carried range reads exactly as it does within the whole text.
void TMultiHighlighter::TakeMarker(std::size_t index) {
  // An opening mark switches to its scheme and a closing mark returns to the default; the
  // highlighter switched to is reset for the segment that follows.
  const Marker& marker = markers_[index];
  markerToken_ = index;
  consumed_ = marker.start + marker.length;
  inSegment_ = false;
  current_ = marker.opening ? marker.scheme : -1;
  CurrentHighlighter()->ResetRange();
}

void TMultiHighlighter::StartSegment() {
  segmentStart_ = consumed_;
  // The segment stops before the next relevant mark, so the delegate never sees mark text and
  // cannot swallow a mark into one of its tokens.
  segmentEnd_ = NextRelevantStart(consumed_);
  inSegment_ = true;
  CurrentHighlighter()->SetLine(
      std::string_view(line_).substr(segmentStart_, segmentEnd_ - segmentStart_), lineNumber_);
}

void TMultiHighlighter::TakeDelegateToken() {
  TCustomHighlighter& highlighter = *CurrentHighlighter();
  if (!highlighter.AtLineEnd()) {
    // consumed_ moves to the end of the delegate's token in line positions, where the next call
    // looks for a mark.
    consumed_ = segmentStart_ + static_cast<std::size_t>(highlighter.TokenStart()) +
                highlighter.TokenText().size();
    return;
  }
  // The delegate has used up its segment; the scan resumes at the segment's end.
  inSegment_ = false;
  consumed_ = segmentEnd_;
  if (segmentEnd_ >= line_.size()) {
    lineDone_ = true;
    return;
  }
  // The segment stopped at a mark that matters here; it is the next token.
  TakeMarker(RelevantMarkerAt(segmentEnd_));
}

// Configured instances ----------------------------------------------------------------------

namespace {

// One row of scheme settings for NewConfigured.
struct SchemeSettings {
  const char* name;
  bool caseSensitive;
  const char* startExpr;
  const char* endExpr;
  TCustomHighlighter* highlighter;
  Color markerForeground;
  FontStyles markerStyle;
};

std::unique_ptr<TMultiHighlighter> NewConfigured(TCustomHighlighter& html,
                                                 std::initializer_list<SchemeSettings> schemes) {
  // The delegate highlighters are held only by pointer; the caller keeps them alive as long as the
  // returned highlighter.
  auto multi = std::make_unique<TMultiHighlighter>();
  multi->SetDefaultHighlighter(&html);
  for (const SchemeSettings& settings : schemes) {
    TMultiScheme& scheme = multi->Schemes().Add();
    scheme.SetSchemeName(settings.name);
    scheme.SetCaseSensitive(settings.caseSensitive);
    // An expression that does not compile throws here, out of NewConfigured.
    scheme.SetStartExpr(settings.startExpr);
    scheme.SetEndExpr(settings.endExpr);
    scheme.SetHighlighter(settings.highlighter);
    // Marks take no background of their own; foreground and style come from the row.
    scheme.MarkerAttri().SetBackground(kNoColor);
    scheme.MarkerAttri().SetForeground(settings.markerForeground);
    scheme.MarkerAttri().SetStyle(settings.markerStyle);
  }
  return multi;
}

}  // namespace

std::unique_ptr<TMultiHighlighter> NewCppHighlighter2(TCustomHighlighter& html,
                                                      TCustomHighlighter& vb) {
  // Of the two instances only the delegate differs; both read "<%" to "%>" case-sensitively.
  return NewConfigured(html, {{"", true, "<%", "%>", &vb, kNoColor, 0}});
}

std::unique_ptr<TMultiHighlighter> NewCppHighlighter1(TCustomHighlighter& html,
                                                      TCustomHighlighter& jsp) {
  return NewConfigured(html, {{"", true, "<%", "%>", &jsp, kNoColor, 0}});
}

std::unique_ptr<TMultiHighlighter> NewMultiHighlighter1(TCustomHighlighter& html,
                                                        TCustomHighlighter& css,
                                                        TCustomHighlighter& jscript,
                                                        TCustomHighlighter& vb) {
  // Row order is scheme order: of several marks at one place the earlier row wins, and the case
  // flag of each row decides how its tags match.
  return NewConfigured(
      html, {
                {"CSS Full", true, "<style type=\"text/css\">", "</style>", &css, kPurple, kBold},
                {"CSS Style", false, "<style>", "</style>", &css, kFuchsia, kBold},
                {"JS Full", false, "<script language=\"JavaScript\" type=\"text/javascript\">",
                 "</script>", &jscript, kMaroon, kBold},
                {"JS Script", false, "<script>", "</script>", &jscript, kRed, kBold},
                {"", true, "<%", "%>", &vb, kNoColor, 0},
                {"", false, "<STYLE ", "</STYLE>", &css, kNoColor, 0},
                {"", false, "<style>", "</style>", &css, kNoColor, 0},
            });
}

}  // namespace tessaly
