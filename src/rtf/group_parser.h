// The recursive-descent reader of RTF groups: it walks the current line, hands control words
// to their handlers and turns text into HTML as it goes.
#pragma once

#include <cstddef>
#include <vector>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

class GroupParser {
 public:
  // Groups nested deeper than this are skipped whole, so a hostile document can neither
  // exhaust memory nor leave the page unclosed.
  static constexpr std::size_t kMaxDepth = 10000;

  GroupParser(CurrentLine& line, ConversionState& state, Format& format)
      : line_(line), state_(state), format_(format) {}

  // Parses until the outermost group ends (a surplus closing brace) or the input ends. Nested
  // groups are kept on an explicit stack rather than the call stack.
  void Run();

 private:
  void OpenGroup();
  bool CloseGroup();
  void Backslash();
  void ControlSymbol(char symbol);
  void HexPair();
  void Destination();
  void ControlWordHere();
  void Word(const std::string& word, bool fromStyle);
  void Text();
  void PlainRun();
  void CloseTocLink();
  bool SkipFallback();

  CurrentLine& line_;
  ConversionState& state_;
  Format& format_;
  // The format as each open group found it.
  std::vector<Format> saved_;
  std::string html_;
};

}  // namespace tessaly::rtf
