// What the page logic needs of a text pane; the desktop program binds it to an editor
// widget and tests to a fake.
#pragma once

#include <string>

#include "core/line_list.h"

namespace tessaly {

class Highlighter;

class TextPane {
 public:
  virtual ~TextPane() = default;

  // The pane's lines. writeLfOnly is clear only while the pane holds a file read with CR LF
  // (edits keep a file's line ends); text typed, pasted or made by the program saves with the
  // platform's line end.
  virtual LineList Lines() const = 0;
  // Filling or emptying by the program: no change notification.
  virtual void SetLines(const LineList& lines) = 0;
  virtual void Clear() = 0;
  // Replaces the whole text as an edit (a paste): the pane notifies its page of the change.
  virtual void ReplaceByEdit(const std::string& text) = 0;
  virtual void SetHighlighter(Highlighter* highlighter) = 0;
};

}  // namespace tessaly
