// A run of tags that the engine writes again and again, such as the opening or the closing
// tags of a look, with what the HTML writer learnt of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaly::rtf {

class HtmlWriter;

// The writer finds where the tags of a run lie once and keeps that here, instead of finding
// them again in every call that carries the run.
class TagRun {
 public:
  const std::string& text() const { return text_; }
  // The text to change; what the writer learnt of the old text is forgotten.
  std::string& Edit() {
    learntFor_ = 0;
    return text_;
  }

 private:
  friend class HtmlWriter;

  std::string text_;
  // The writer's set of removal rules that the rest was learnt for; 0 for none.
  std::uint64_t learntFor_ = 0;
  // Whether the text is whole tags, none of them a paragraph mark or line break.
  bool usable_ = false;
  // Whether two neighbouring tags of the text form a removal rule.
  bool hasRule_ = false;
  std::size_t firstTagEnd_ = 0;
  std::size_t lastTagStart_ = 0;
};

}  // namespace tessaly::rtf
