#include "app/rtf_page.h"

#include <unistd.h>

#include <exception>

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
    if (fileListener_) fileListener_(fileName);
    const std::string temporary = TemporaryPageName(fileName);
    rtf::ConvertRtfToHtml(fileName, temporary, {""}, encoding_);
    try {
      LineList page = ReadLineListFile(temporary, encoding_);
      page.writeLfOnly = false;
      output_.SetLines(page);
    } catch (const FileError&) {
      // The page stays as it was; the file was written a moment ago, so this is rare.
    }
    ::unlink(temporary.c_str());
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
  }
}

void RtfPage::Preview() { PreviewLines(output_.Lines(), desktop_); }

void RtfPage::Copy() { CopyPane(output_, desktop_); }

void RtfPage::Save() { SavePaneToFile(output_, desktop_, "htm", kSaveFilter); }

}  // namespace tessaly
