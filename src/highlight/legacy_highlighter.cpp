/*
 * Keeps the token looks and bookkeeping of the older per-token highlighter framework. Each
 * attribute reports a real change of colour or style through its own callback;
 * CaptureAttributeDefaults, called once a highlighter has added all its attributes, records their
 * defaults and routes those callbacks to NotifyAttributeChange, which calls the hooked listeners.
 * The highlighter owns its attributes in a vector kept sorted by name with case ignored, so
 * indexes follow that order. TLineScanner::SetLine resets the scan and scans the first token.
 */
#include "highlight/legacy_highlighter.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

namespace tessaly {
namespace {

// The order AddAttribute keeps its vector in.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace

THighlighterAttributes::THighlighterAttributes(std::string name) : name_(std::move(name)) {}

void THighlighterAttributes::SetBackground(Color value) {
  // Setting an equal value returns early, so listeners hear only real changes.
  if (background_ == value) return;
  background_ = value;
  Changed();
}

void THighlighterAttributes::SetForeground(Color value) {
  if (foreground_ == value) return;
  foreground_ = value;
  Changed();
}

void THighlighterAttributes::SetStyle(FontStyles value) {
  if (style_ == value) return;
  style_ = value;
  Changed();
}

// A snapshot of the current look; later setters leave the defaults as they are.
void THighlighterAttributes::RecordDefaults() {
  defaultBackground_ = background_;
  defaultForeground_ = foreground_;
  defaultStyle_ = style_;
}

void THighlighterAttributes::Assign(const THighlighterAttributes& source) {
  if (&source == this) return;
  name_ = source.name_;
  // Compared before copying, since afterwards the values are always equal; a different name alone
  // signals nothing.
  const bool differs = background_ != source.background_ ||
                       foreground_ != source.foreground_ || style_ != source.style_;
  background_ = source.background_;
  foreground_ = source.foreground_;
  style_ = source.style_;
  if (differs) Changed();
}

void THighlighterAttributes::Changed() {
  if (onChange_) onChange_(*this);
}

TCustomHighlighter::TCustomHighlighter() = default;

THighlighterAttributes* TCustomHighlighter::AttributeAt(int index) const {
  // Out of range gives null rather than throwing.
  if (index < 0 || index >= AttributeCount()) return nullptr;
  return attributes_[static_cast<std::size_t>(index)].get();
}

CharSet TCustomHighlighter::IdentifierChars() const {
  CharSet set;
  // Bytes 0 to 32, the control characters and space, are left out; every other byte counts.
  for (int c = 33; c <= 255; ++c) set.set(static_cast<std::size_t>(c));
  return set;
}

std::string TCustomHighlighter::LanguageName() const { return "<Unknown>"; }

bool TCustomHighlighter::IsKeyword(std::string_view) const { return false; }

void TCustomHighlighter::NextToLineEnd() {
  while (!AtLineEnd()) Next();
}

THighlighterAttributes* TCustomHighlighter::AddAttribute(
    std::unique_ptr<THighlighterAttributes> attribute) {
  // Lands on the first name not less than the new one: with "Comment" and "String" held, "Number"
  // goes between them, and "comment" lands on "Comment" and throws.
  const auto at = std::lower_bound(
      attributes_.begin(), attributes_.end(), attribute,
      [](const auto& a, const auto& b) { return LessIgnoringCase(a->Name(), b->Name()); });
  if (at != attributes_.end() &&
      ::strcasecmp((*at)->Name().c_str(), attribute->Name().c_str()) == 0) {
    throw std::runtime_error("String list does not allow duplicates");
  }
  // Returns a plain pointer; the vector keeps the ownership.
  return attributes_.insert(at, std::move(attribute))->get();
}

void TCustomHighlighter::HookAttributeChange(ChangeCallback callback, void* context) {
  // A pair hooked twice is called twice per round, and one UnhookAttributeChange erases every
  // copy.
  listeners_.emplace_back(callback, context);
}

void TCustomHighlighter::UnhookAttributeChange(ChangeCallback callback, void* context) {
  std::erase(listeners_, std::pair{callback, context});
}

void TCustomHighlighter::NotifyAttributeChange() {
  // A listener may unhook itself or others; walk a snapshot so the order stays as hooked, but
  // skip a registration that is gone, since its context may be gone with it.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    listener.first(listener.second, *this);
  }
}

void TCustomHighlighter::CaptureAttributeDefaults() {
  for (auto it = attributes_.rbegin(); it != attributes_.rend(); ++it) {
    (*it)->RecordDefaults();
    (*it)->SetOnChange([this](THighlighterAttributes&) { NotifyAttributeChange(); });
  }
}

void TCustomHighlighter::Assign(const TCustomHighlighter& source) {
  if (&source == this) return;
  // Names match with case, unlike the sorted order; own attributes without a match keep their
  // look, and each one that changes notifies the listeners on its own.
  for (const auto& own : attributes_) {
    for (const auto& theirs : source.attributes_) {
      if (theirs->Name() == own->Name()) own->Assign(*theirs);
    }
  }
}

bool TCustomHighlighter::NextTokens(std::vector<LineToken>& tokens, std::size_t count) {
  // Called through the base class, so every call per token is virtual.
  return CollectTokens(*this, tokens, count);
}

void TLineScanner::SetLine(std::string_view line, int lineNumber) {
  // The line is copied, so the caller's buffer may change afterwards; token texts point into this
  // copy until the next SetLine.
  line_.assign(line);
  run_ = 0;
  tokenPos_ = 0;
  lineNumber_ = lineNumber;
  Next();
}

}  // namespace tessaly
