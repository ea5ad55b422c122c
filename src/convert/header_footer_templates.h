// The header and footer that wrap converted output, with the keep-on-OK editing cycle of the
// dialog that changes them.
#pragma once

#include <optional>
#include <string_view>

#include "core/encoding.h"
#include "core/line_list.h"

namespace tessaly {

// The 7 header lines a run starts with. In UTF-8 mode the meta line declares the charset, so
// that a browser does not guess another one for the page.
LineList DefaultHeaderLines(Encoding encoding);
// The same with another page title, escaped for HTML here.
LineList DefaultHeaderLines(Encoding encoding, std::string_view title);
// The 2 footer lines a run starts with.
LineList DefaultFooterLines();

// Header, one empty line, the body, one empty line, footer; the body's break style is kept.
LineList WrapInTemplates(const LineList& header, const LineList& body, const LineList& footer);

// The two templates of a run. An editing session starts with BeginEditing (the dialog is
// shown), may call AcceptEdits ("OK"), and ends with FinishEditing (the dialog closes in any
// way): edits are kept only when they were accepted.
class HeaderFooterTemplates {
 public:
  explicit HeaderFooterTemplates(Encoding encoding = Encoding::Utf8);

  const LineList& header() const { return header_; }
  const LineList& footer() const { return footer_; }
  LineList& header() { return header_; }
  LineList& footer() { return footer_; }

  // "Restore Default" of either pane.
  void RestoreDefaultHeader();
  void RestoreDefaultFooter();

  void BeginEditing();
  void AcceptEdits() { keepEdits_ = true; }
  void FinishEditing();

 private:
  Encoding encoding_;
  LineList header_;
  LineList footer_;
  // The templates as they were when editing began; none outside an editing session.
  struct Snapshot {
    LineList header;
    LineList footer;
  };
  std::optional<Snapshot> snapshot_;
  bool keepEdits_ = false;
};

}  // namespace tessaly
