// A language as an editor pane or an export shows it: the language's shared lexer and a
// style table of its own.
#pragma once

#include <utility>
#include <vector>

#include "core/encoding.h"
#include "highlight/lexer.h"
#include "highlight/style_table.h"

namespace tessaly {

// The lexer is shared and not owned; the styles are this highlighter's. Listeners hear of
// every change of the styles, so that a pane can colour itself again.
class Highlighter {
 public:
  using ChangeCallback = void (*)(void* context, Highlighter& sender);

  Highlighter(const Lexer& lexer, StyleTable styles) : lexer_(&lexer), styles_(std::move(styles)) {}
  Highlighter(const Highlighter&) = delete;
  Highlighter& operator=(const Highlighter&) = delete;

  const Lexer& lexer() const { return *lexer_; }
  const StyleTable& styles() const { return styles_; }
  // Replaces the styles and tells every listener, even when nothing changed.
  void SetStyles(StyleTable styles);
  // The text encoding of the lines this highlighter's panes and exports scan.
  Encoding encoding() const { return encoding_; }
  void SetEncoding(Encoding encoding) { encoding_ = encoding; }

  void HookStyleChange(ChangeCallback callback, void* context);
  void UnhookStyleChange(ChangeCallback callback, void* context);

 private:
  const Lexer* lexer_;
  StyleTable styles_;
  Encoding encoding_ = Encoding::Utf8;
  std::vector<std::pair<ChangeCallback, void*>> listeners_;
};

}  // namespace tessaly
