#include "app/rtf_page.h"

#include <unistd.h>

#include <exception>
#include <memory>
#include <optional>

#include "app/pane_commands.h"
#include "app/temp_folder.h"
#include "core/file_io.h"
#include "rtf/r2hconv.h"

namespace tessaly {

std::string ConvertedPageName(const std::string& fileName) {
  const std::size_t keep = fileName.size() >= 3 ? fileName.size() - 3 : 0;
  return fileName.substr(0, keep) + "htm";
}

std::string TemporaryPageName(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  return PrivateTempFolder() + "/~" + ConvertedPageName(base);
}

RtfPage::RtfPage(RichView& view, TextPane& output, Desktop& desktop, Encoding encoding)
    : view_(view), output_(output), desktop_(desktop), encoding_(encoding) {}

void RtfPage::LoadFile() {
  const auto name = desktop_.ChooseFileToOpen({.title = {}, .filter = kLoadFilter,
                                               .defaultExtension = {}, .initialFolder = {}});
  if (name) LoadAndConvert(*name);
}

void RtfPage::LoadAndConvert(const std::string& fileName) {
  try {
    view_.LoadRtfFile(fileName);
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
    return;
  }
  // The page of the previous document must not stand beside the new one while it converts.
  output_.Clear();
  struct Result {
    std::optional<LineList> page;
    std::string error;
  };
  auto result = std::make_shared<Result>();
  auto work = [result, fileName, temporary = TemporaryPageName(fileName), encoding = encoding_] {
    try {
      rtf::ConvertRtfToHtml(fileName, temporary, {""}, encoding);
      try {
        result->page = ReadLineListFile(temporary, encoding);
      } catch (const FileError&) {
        // The page stays empty; the file was written a moment ago, so this is rare.
      }
      ::unlink(temporary.c_str());
    } catch (const std::exception& error) {
      result->error = error.what();
    }
  };
  auto done = [this, result, load = ++loads_] {
    if (load != loads_) return;
    if (!result->error.empty()) {
      desktop_.ShowError(result->error);
    } else if (result->page) {
      result->page->writeLfOnly = true;  // made by the program: the platform's line end
      output_.SetLines(*result->page);
    }
  };
  RunWork(runner_, std::move(work), std::move(done));
}

void RtfPage::Preview() { PreviewLines(output_.Lines(), desktop_); }

void RtfPage::Copy() { CopyPane(output_, desktop_); }

void RtfPage::Save() { SavePaneToFile(output_, desktop_, "htm", kSaveFilter); }

}  // namespace tessaly
