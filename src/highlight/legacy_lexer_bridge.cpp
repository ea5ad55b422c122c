#include "highlight/legacy_lexer_bridge.h"

#include <array>
#include <atomic>

namespace tessaly {
namespace {

std::atomic<std::size_t> nextBridgeId{0};

}  // namespace

LegacyLexerBridge::LegacyLexerBridge(Factory factory)
    : factory_(factory), id_(nextBridgeId++), prototype_(factory()) {
  for (int i = 0; i < prototype_->AttributeCount(); ++i) names_.push_back(prototype_->AttributeAt(i)->Name());
  for (int i = 0; i < prototype_->AttributeCount(); ++i) {
    const THighlighterAttributes& attribute = *prototype_->AttributeAt(i);
    specs_.push_back({names_[static_cast<std::size_t>(i)], attribute.Foreground(),
                      attribute.Background(), attribute.Style()});
  }
  prototype_->ResetRange();
  initialState_ = prototype_->GetRange();
}

LegacyLexerBridge::~LegacyLexerBridge() = default;

LegacyLexerBridge::Instance& LegacyLexerBridge::ThreadInstance() const {
  thread_local std::vector<std::unique_ptr<Instance>> instances;
  if (instances.size() <= id_) instances.resize(id_ + 1);
  auto& slot = instances[id_];
  if (!slot) {
    slot = std::make_unique<Instance>();
    slot->highlighter = factory_();
    for (int i = 0; i < slot->highlighter->AttributeCount(); ++i) {
      slot->attributes.push_back(slot->highlighter->AttributeAt(i));
    }
  }
  return *slot;
}

int LegacyLexerBridge::StyleOf(const Instance& instance, const THighlighterAttributes* attribute) {
  if (attribute == nullptr) return kNoStyle;
  for (std::size_t i = 0; i < instance.attributes.size(); ++i) {
    if (instance.attributes[i] == attribute) return static_cast<int>(i);
  }
  return kNoStyle;
}

LexState LegacyLexerBridge::ScanLine(std::string_view line, LexState state, Encoding encoding,
                                     TokenSink& sink) const {
  Instance& instance = ThreadInstance();
  TCustomHighlighter& highlighter = *instance.highlighter;
  highlighter.SetEncoding(encoding);
  // A line that follows the one scanned last carries the highlighter's own state, as a
  // whole-document scan always did; only a jump elsewhere sets the state.
  if (state == initialState_) {
    highlighter.ResetRange();
  } else if (state != highlighter.GetRange()) {
    highlighter.SetRange(state);
  }
  highlighter.SetLine(line, 0);
  // The token texts lie in the highlighter's copy of the line, so their distance from the
  // first token's text gives their place.
  const std::size_t firstStart = static_cast<std::size_t>(highlighter.TokenStart());
  const char* firstText = highlighter.TokenText().data();
  std::array<Token, 256> batch;
  // Neighbouring tokens mostly share an attribute, so the last one found is tried first.
  const THighlighterAttributes* lastAttribute = nullptr;
  int lastStyle = kNoStyle;
  bool atLineEnd = highlighter.AtLineEnd();
  while (!atLineEnd) {
    instance.tokens.clear();
    atLineEnd = highlighter.NextTokens(instance.tokens, batch.size());
    std::size_t count = 0;
    for (const LineToken& token : instance.tokens) {
      if (token.attribute != lastAttribute) {
        lastAttribute = token.attribute;
        lastStyle = StyleOf(instance, token.attribute);
      }
      batch[count++] = {firstStart + static_cast<std::size_t>(token.text.data() - firstText),
                        token.text.size(), token.kind, lastStyle};
    }
    if (count != 0) sink.Take(std::span<const Token>(batch.data(), count));
  }
  return highlighter.GetRange();
}

}  // namespace tessaly
