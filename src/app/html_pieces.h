// Cuts an HTML page written by our RTF converter into complete pieces that a rich text view
// can take in one at a time, so that a large document never has to be parsed in one step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Each line of the body outside lists, tables and aligned blocks (the text between two
// top-level line breaks) becomes a paragraph without margins, so that it is a block of its
// own rather than one line of a single huge block; a top-level paragraph tag becomes an empty
// line. Lists, tables and aligned blocks stay as they are. Inline tags open at a line break
// are closed at the end of the line and opened again on the next one.
class HtmlPageCutter {
 public:
  explicit HtmlPageCutter(std::string page);
  HtmlPageCutter(const HtmlPageCutter&) = delete;  // the views below point into page_
  HtmlPageCutter& operator=(const HtmlPageCutter&) = delete;

  // The page from its start through the BODY tag; empty when it has none.
  std::string_view Opening() const { return opening_; }
  bool AtEnd() const { return at_ == body_.size() && finished_; }
  // The next whole lines and blocks, about `bytes` of them or the rest of the body, with
  // their tags balanced; empty only at the end.
  std::string NextPiece(std::size_t bytes);
  // How much of the body has been cut, of how much.
  std::size_t BodyDone() const { return at_; }
  std::size_t BodySize() const { return body_.size(); }

 private:
  struct OpenElement {
    std::string name;
    std::string tag;
    bool block;
  };

  void NextToken();
  void Text(std::string_view text);
  void Tag(std::string_view tag);
  void Finish();
  void OpenBlock(std::string_view tag, const std::string& name);
  void Close(std::string_view tag, const std::string& name);
  void EndLine();
  std::string Reopening() const;
  std::string Closing() const;

  std::string page_;
  std::string_view opening_;
  std::string_view body_;
  std::size_t at_ = 0;
  bool finished_ = false;
  std::string piece_;
  // The line being collected at the top level, and whether it shows anything.
  std::string line_;
  bool lineHasContent_ = false;
  // The top-level list, table or aligned block being collected.
  std::string block_;
  int blockDepth_ = 0;
  std::vector<OpenElement> open_;
};

}  // namespace tessaly
