// A lexer driven by a syntax definition file: the context stack is the state between lines.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "highlight/lexer.h"
#include "langdef/definition_catalog.h"
#include "langdef/grammar.h"

namespace tessaly::langdef {

// One open context: the node it was entered through, its end expression when that was
// filled in from the start's match, and the once-only children it has already seen.
struct Frame {
  int node = 0;
  int dynamicEnd = -1;
  std::vector<int> usedOnce;
  bool operator==(const Frame&) const = default;
};

struct ContextStack {
  std::vector<Frame> frames;
  bool firstLine = false;
};

class DefinitionLexer final : public Lexer {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Throws DefinitionError naming the file, the line and the reason.
  DefinitionLexer(DefinitionCatalog& catalog, const std::string& languageId, Warn warn = {});

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override { return grammar_->styles; }
  std::string_view KindName(int kind) const override;

  const Grammar& Compiled() const { return *grammar_; }

  // Internals of the scan, used by its helpers.
  ContextStack StackOf(LexState state) const;
  LexState StateOf(const ContextStack& stack) const;
  // The end expression of a context whose end refers to its start's match; -1 when it does
  // not compile.
  int DynamicEnd(const CompiledContext& context, std::string_view line,
                 const MatchSpans& start) const;
  const CompiledRegex* DynamicEndRegex(int index) const;
  void WarnOnce(const std::string& message) const;

 private:
  std::unique_ptr<Grammar> grammar_;
  Warn warn_;
  // Tells this lexer from any other that a thread's scans have seen, even one at the same
  // address.
  const std::uint64_t serial_;
  mutable std::atomic<bool> warned_{false};

  // Stacks are interned: the state is an index in this table, which every thread shares.
  mutable std::shared_mutex mutex_;
  mutable std::vector<ContextStack> stacks_;
  mutable std::size_t storedFrames_ = 0;
  mutable std::map<std::vector<int>, LexState> stateOfKey_;
  mutable std::vector<std::unique_ptr<CompiledRegex>> dynamicEnds_;
  mutable std::map<std::string, int> dynamicEndOfPattern_;
};

}  // namespace tessaly::langdef
