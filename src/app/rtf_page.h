// The page "RTF to HTML": loading an RTF file shows it formatted and converts it at once into
// a complete HTML page in the output pane.
#pragma once

#include <istream>
#include <string>

#include "app/desktop.h"
#include "app/rich_view.h"
#include "app/text_pane.h"
#include "app/work_runner.h"
#include "core/encoding.h"

namespace tessaly {

class RtfPage {
 public:
  RtfPage(RichView& view, TextPane& output, Desktop& desktop, Encoding encoding = Encoding::Utf8);

  // Runs the conversion of a loaded file beside the window; without a runner it runs at once.
  void SetRunner(WorkRunner runner) { runner_ = std::move(runner); }

  // "Load File": open dialog, rich view, and the conversion into the output pane.
  void LoadFile();
  void LoadAndConvert(const std::string& fileName);
  // "HTML5 with CSS": the page is written as HTML5 instead of in the classic tags; a loaded
  // document is converted again in the chosen form.
  void SetHtml5(bool on);
  bool html5() const { return html5_; }
  void Preview();
  void Copy();
  void Save();

  static constexpr const char* kLoadFilter = "Rich Text Files (*.rtf)|*.rtf|All Files (*.*)|*.*";
  static constexpr const char* kSaveFilter = "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*";

 private:
  RichView& view_;
  TextPane& output_;
  Desktop& desktop_;
  Encoding encoding_;
  bool html5_ = false;
  // The file loaded last, converted again when the form of its page changes.
  std::string loaded_;
  WorkRunner runner_;
  void Convert(const std::string& fileName);

  // Counts loads, so that the conversion of a replaced load shows nothing.
  unsigned loads_ = 0;
};

// The name a converted page gets: the file's name with its last three characters replaced by
// "htm" (report.rtf gives report.htm), keeping its folder.
std::string ConvertedPageName(const std::string& fileName);

// The HTML page of an RTF document as the rich views show it: untitled, without options.
std::string RtfDocumentPage(std::istream& rtf);

}  // namespace tessaly
