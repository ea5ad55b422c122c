// A highlighter for exporter tests, whose tokens are obvious from the text: a line splits
// into runs of blanks and runs of other characters. A run of blanks has the style "Space";
// any other run has the style defined for its first character, or "Text".
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "highlight/highlighter.h"
#include "highlight/lexer.h"

namespace tessaly::test {

class FakeLexer final : public Lexer {
 public:
  FakeLexer() {
    Add("Space");
    Add("Text");
  }

  int Add(std::string name, Color foreground = kNoColor, Color background = kNoColor,
          FontStyles style = 0) {
    names_.push_back(std::move(name));
    specs_.push_back({names_.back(), foreground, background, style});
    return static_cast<int>(specs_.size()) - 1;
  }

  // Each line scanned, with the state it started in. Every line ends in the state it
  // started in plus one, so the states show whether they are carried.
  mutable std::vector<std::pair<std::string, LexState>> scans;
  std::map<char, int> leads;  // the style of runs by their first character
  char stallLead = '\0';
  bool cutEveryByte = false;

  LexState ScanLine(std::string_view line, LexState state, Encoding,
                    TokenSink& sink) const override {
    scans.emplace_back(std::string(line), state);
    std::size_t start = 0;
    while (start < line.size()) {
      const char lead = line[start];
      if (lead == stallLead) {
        // Gives the same empty token again and again, as a stuck lexer would.
        const std::array<Token, 8> stuck{};
        while (true) sink.Take(stuck);
      }
      const bool blank = lead == ' ';
      std::size_t end = start + 1;
      if (!cutEveryByte) {
        while (end < line.size() && (line[end] == ' ') == blank) ++end;
      }
      int style = kSpace;
      if (!blank) {
        const auto found = leads.find(lead);
        style = found == leads.end() ? kText : found->second;
      }
      const Token token{start, end - start, 1, style};
      sink.Take(std::span<const Token>(&token, 1));
      start = end;
    }
    return state + 1;
  }
  std::span<const StyleSpec> Styles() const override { return specs_; }
  std::string_view KindName(int) const override { return "tkRun"; }

  static constexpr int kSpace = 0;
  static constexpr int kText = 1;

 private:
  std::deque<std::string> names_;
  std::vector<StyleSpec> specs_;
};

struct FakeLexerOwner {
  FakeLexer fakeLexer;
};

class FakeHighlighter : private FakeLexerOwner, public Highlighter {
 public:
  FakeHighlighter() : Highlighter(fakeLexer, StyleTable(fakeLexer.Styles())) {}

  // Runs that start with `lead` get a new style with these values.
  void Define(char lead, const std::string& name, Color foreground, Color background = kNoColor,
              FontStyles style = 0) {
    fakeLexer.leads[lead] = fakeLexer.Add(name, foreground, background, style);
    StyleTable styles(fakeLexer.Styles());
    for (int i = 0; i + 1 < styles.Count(); ++i) styles[i] = this->styles()[i];
    SetStyles(std::move(styles));
  }
  // Runs that start with `lead` have no style, as a faulty lexer might give.
  void LeaveWithoutStyle(char lead) { fakeLexer.leads[lead] = kNoStyle; }
  // A run that starts with `lead` is given again and again without advancing.
  void StallOn(char lead) { fakeLexer.stallLead = lead; }
  // Every byte is a token of its own, even one inside a UTF-8 character, as a faulty
  // lexer might cut.
  void CutEveryByte() { fakeLexer.cutEveryByte = true; }
  void ChangeSpace(const std::function<void(Style&)>& change) {
    StyleTable styles = this->styles();
    change(styles[FakeLexer::kSpace]);
    SetStyles(std::move(styles));
  }
  std::vector<std::pair<std::string, LexState>>& scans() { return fakeLexer.scans; }
};

}  // namespace tessaly::test
