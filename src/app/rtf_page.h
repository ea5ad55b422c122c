// The page "RTF to HTML": loading an RTF file shows it formatted and converts it at once into
// a complete HTML page in the output pane.
#pragma once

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

  // "Load File": open dialog, rich view, conversion through a temporary file.
  void LoadFile();
  void LoadAndConvert(const std::string& fileName);
  void Preview();
  void Copy();
  void Save();

  static constexpr const char* kLoadFilter = "Rich Text Files (*.rtf)|*.rtf|All Files (*.*)|*.*";
  static constexpr const char* kSaveFilter =
      "HTML files (*.htm;*.html)|*.htm;*.html|All Files|*.*";

 private:
  RichView& view_;
  TextPane& output_;
  Desktop& desktop_;
  Encoding encoding_;
  WorkRunner runner_;
  // Counts loads, so that the conversion of a replaced load shows nothing.
  unsigned loads_ = 0;
};

// The name a converted page gets: the file's name with its last three characters replaced by
// "htm" (report.rtf gives report.htm), keeping its folder.
std::string ConvertedPageName(const std::string& fileName);

// The temporary file of a conversion on the page: "~" and the converted page name, in the
// program's private temporary folder.
std::string TemporaryPageName(const std::string& fileName);

}  // namespace tessaly
