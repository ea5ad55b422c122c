// A highlighter for exporter tests, whose tokens are obvious from the text: a line splits
// into runs of blanks and runs of other characters. A run of blanks has the attribute
// "Space"; any other run has the attribute defined for its first character, or "Text".
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "highlight/highlighter.h"

namespace tessaly::test {

class FakeHighlighter : public TCustomHighlighter {
 public:
  FakeHighlighter() {
    space_ = AddAttribute(std::make_unique<THighlighterAttributes>("Space"));
    text_ = AddAttribute(std::make_unique<THighlighterAttributes>("Text"));
  }

  // Runs that start with `lead` get a new attribute with these values.
  THighlighterAttributes* Define(char lead, const std::string& name, TColor foreground,
                                 TColor background = clNone, TFontStyles style = 0) {
    auto* attribute = AddAttribute(std::make_unique<THighlighterAttributes>(name));
    attribute->SetForeground(foreground);
    attribute->SetBackground(background);
    attribute->SetStyle(style);
    leads_[lead] = attribute;
    return attribute;
  }
  // Runs that start with `lead` have no attribute, as a faulty highlighter might give.
  void LeaveWithoutAttribute(char lead) { leads_[lead] = nullptr; }
  // A run that starts with `lead` is given again and again without advancing.
  void StallOn(char lead) { stallLead_ = lead; }
  // Every byte is a token of its own, even one inside a UTF-8 character, as a faulty
  // highlighter might cut.
  void CutEveryByte() { cutEveryByte_ = true; }

  THighlighterAttributes& Space() { return *space_; }

  // Every SetLine, with its line number, and the number of ResetRange calls.
  std::vector<std::pair<std::string, int>> linesSet;
  int resets = 0;

  THighlighterAttributes* DefaultAttribute(int) const override { return nullptr; }
  bool AtLineEnd() const override { return atEnd_; }
  std::string_view TokenText() const override {
    return std::string_view(line_).substr(start_, end_ - start_);
  }
  THighlighterAttributes* TokenAttribute() const override { return attribute_; }
  int TokenKind() const override { return atEnd_ ? 0 : 1; }
  int TokenStart() const override { return static_cast<int>(start_); }
  std::string_view TokenKindName(int kind) const override { return kind ? "tkRun" : "tkNull"; }
  void ResetRange() override { ++resets; }

  void SetLine(std::string_view line, int lineNumber) override {
    linesSet.emplace_back(std::string(line), lineNumber);
    line_ = line;
    end_ = 0;
    Next();
  }

  void Next() override {
    start_ = end_;
    atEnd_ = start_ >= line_.size();
    if (atEnd_) {
      attribute_ = nullptr;
      return;
    }
    const char lead = line_[start_];
    if (lead == stallLead_) return;
    const bool blank = lead == ' ';
    if (cutEveryByte_) {
      ++end_;
    } else {
      while (end_ < line_.size() && (line_[end_] == ' ') == blank) ++end_;
    }
    if (blank) {
      attribute_ = space_;
      return;
    }
    const auto found = leads_.find(lead);
    attribute_ = found == leads_.end() ? text_ : found->second;
  }

 private:
  THighlighterAttributes* space_;
  THighlighterAttributes* text_;
  std::map<char, THighlighterAttributes*> leads_;
  char stallLead_ = '\0';
  bool cutEveryByte_ = false;
  std::string line_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = true;
  THighlighterAttributes* attribute_ = nullptr;
};

}  // namespace tessaly::test
