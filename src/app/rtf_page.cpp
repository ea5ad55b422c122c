/*
 * Loads an RTF file into the rich view and converts it into an HTML page for the output pane,
 * through the window's runner when one is set. Each conversion copies the file name, encoding and
 * HTML5 flag into work that touches no page state. A shared result carries the page or the error
 * text back to the ending, which acts only for the newest load. Changing the HTML5 setting
 * converts the last loaded file again.
 */
#include "app/rtf_page.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/pane_commands.h"
#include "app/stoppable_work.h"
#include "core/file_io.h"
#include "rtf/convert.h"

namespace tessaly {
namespace {

std::ifstream OpenRtfFile(const std::string& fileName) {
  struct stat info {};
  // A folder is refused before the stream opens it, with the system's text for EISDIR.
  if (::stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw FileError("open", fileName, std::strerror(EISDIR));
  }
  std::ifstream rtf(fileName, std::ios::binary);
  if (!rtf) throw FileError("open", fileName, std::strerror(errno));
  return rtf;
}

}  // namespace

std::string ConvertedPageName(const std::string& fileName) {
  // A name shorter than three characters is replaced whole: "ab" keeps nothing and gives "htm".
  const std::size_t keep = fileName.size() >= 3 ? fileName.size() - 3 : 0;
  return fileName.substr(0, keep) + "htm";
}

std::string RtfDocumentPage(std::istream& rtf) {
  std::ostringstream html;
  rtf::ConvertToHtml(rtf, html, "", rtf::RtfOptions{});
  return std::move(html).str();
}

RtfPage::RtfPage(RichView& view, TextPane& output, Desktop& desktop, Encoding encoding)
    : view_(view), output_(output), desktop_(desktop), encoding_(encoding) {}

void RtfPage::LoadFile() {
  const auto name = desktop_.ChooseFileToOpen(
      {.title = {}, .filter = kLoadFilter, .defaultExtension = {}, .initialFolder = {}});
  if (name) LoadAndConvert(*name);
}

void RtfPage::LoadAndConvert(const std::string& fileName) {
  try {
    view_.LoadRtfFile(fileName);
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
    return;
  }
  // Only a file the view could show is remembered; a failed load leaves the output and the last
  // loaded file as they were.
  loaded_ = fileName;
  Convert(fileName);
}

void RtfPage::SetHtml5(bool on) {
  // The same setting converts nothing again; with no file loaded only the flag changes.
  if (on == html5_) return;
  html5_ = on;
  if (!loaded_.empty()) Convert(loaded_);
}

// The HTML5 page is titled with the file's name without its folders, the classic one with the
// name as it was chosen.
void RtfPage::Convert(const std::string& fileName) {
  // The page of the previous document must not stand beside the new one while it converts.
  output_.Clear();
  struct Result {
    std::optional<LineList> page;
    std::string error;
  };
  // Shared, so the result outlives both lambdas whether the runner runs the ending or drops it.
  auto result = std::make_shared<Result>();
  auto work = [result, fileName, encoding = encoding_, html5 = html5_](std::stop_token stop) {
    try {
      std::ifstream file = OpenRtfFile(fileName);
      StoppingInput input(file, std::move(stop));
      std::istream rtf(&input);
      std::ostringstream page;
      rtf::RtfOptions options;
      options.encoding = encoding;
      options.html5 = html5;
      const std::string title =
          html5 ? std::filesystem::path(fileName).filename().string() : fileName;
      rtf::ConvertToHtml(rtf, page, title, options, fileName);
      result->page = SplitLines(DecodeFileText(std::move(page).str(), encoding));
    } catch (const std::exception& error) {
      result->error = error.what();
    }
  };
  // Each conversion takes the next load number, so a conversion started later makes this ending
  // show nothing.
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

void RtfPage::Preview() {
  PreviewLines(output_.Lines(), desktop_);
}

void RtfPage::Copy() {
  CopyPane(output_, desktop_);
}

void RtfPage::Save() {
  SavePaneToFile(output_, desktop_, "htm", kSaveFilter);
}

}  // namespace tessaly
