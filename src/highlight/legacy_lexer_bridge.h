// A temporary bridge: serves a highlighter of the old per-token framework through the lexer
// contract, until its language is rewritten as a Lexer of its own. Nothing but the language
// registry builds one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "highlight/legacy_highlighter.h"
#include "highlight/lexer.h"

namespace tessaly {

class LegacyLexerBridge final : public Lexer {
 public:
  using Factory = std::unique_ptr<TCustomHighlighter> (*)();

  // The factory builds the highlighter as the language's item configures it; its attributes
  // give the attribute table.
  explicit LegacyLexerBridge(Factory factory);
  ~LegacyLexerBridge() override;

  LexState InitialState() const override { return initialState_; }
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override { return specs_; }
  std::string_view KindName(int kind) const override { return prototype_->TokenKindName(kind); }

 private:
  // The old highlighters keep their scan in their members, so each thread scans with an
  // instance of its own.
  struct Instance {
    std::unique_ptr<TCustomHighlighter> highlighter;
    std::vector<const THighlighterAttributes*> attributes;  // in style index order
    std::vector<LineToken> tokens;
  };
  Instance& ThreadInstance() const;
  static int StyleOf(const Instance& instance, const THighlighterAttributes* attribute);

  Factory factory_;
  std::size_t id_;
  std::unique_ptr<TCustomHighlighter> prototype_;
  std::vector<std::string> names_;
  std::vector<StyleSpec> specs_;
  LexState initialState_ = 0;
};

}  // namespace tessaly
