/*
 * Pane commands shared by the pages and dialogs: paste, copy, load and save through the desktop's
 * clipboard and dialogs, and a browser preview written to a fixed file in the private temp folder.
 */
#include "app/pane_commands.h"

#include <unistd.h>

#include <exception>

#include "app/temp_folder.h"
#include "core/file_io.h"

namespace tessaly {

void PastePane(TextPane& pane, Desktop& desktop) {
  // The pane is cleared even when the clipboard holds no text, so pasting from an empty clipboard
  // empties the pane.
  pane.Clear();
  const std::optional<std::string> text = desktop.ClipboardText();
  if (text && !text->empty()) pane.ReplaceByEdit(*text);
}

void CopyPane(const TextPane& pane, Desktop& desktop) {
  const LineList lines = pane.Lines();
  if (lines.lines.empty()) return;
  // Lines are joined with CR LF for the clipboard, whatever line ends the pane uses.
  desktop.SetClipboardText(JoinLines(lines.lines, "\r\n"));
}

std::optional<std::string> LoadPaneFromFile(TextPane& pane, Desktop& desktop,
                                            const std::string& filter, Encoding encoding) {
  const auto name = desktop.ChooseFileToOpen({.title = {}, .filter = filter,
                                              .defaultExtension = {}, .initialFolder = {}});
  if (!name) return std::nullopt;
  // The pane is emptied before reading, so a file that cannot be read leaves it empty rather than
  // keeping its old text.
  pane.Clear();
  try {
    pane.SetLines(ReadLineListFile(*name, encoding));
  } catch (const FileError&) {
    desktop.ShowError("Can not open file: \r\n" + *name);
    return std::nullopt;
  }
  return name;
}

bool SavePaneToFile(const TextPane& pane, Desktop& desktop, const std::string& defaultExtension,
                    const std::string& filter) {
  const LineList lines = pane.Lines();
  if (lines.lines.empty()) {
    desktop.ShowInfo(kNothingToSave);
    return false;
  }
  const auto name = desktop.ChooseFileToSave(
      {.title = {}, .filter = filter, .defaultExtension = defaultExtension, .initialFolder = {}});
  if (!name) return false;
  try {
    WriteLineListFile(*name, lines);
  } catch (const std::exception& error) {
    desktop.ShowError(error.what());
    return false;
  }
  return true;
}

std::string PreviewFileName() {
  const std::string folder = PrivateTempFolder();
  return (folder.empty() ? std::string("/nonexistent") : folder) + "/~Tessaly_vpChar.htm";
}

void PreviewLines(const LineList& lines, Desktop& desktop) {
  const std::string name = PreviewFileName();
  try {
    // The UTF-8 byte order mark ahead of the text lets the browser tell the encoding.
    WriteFileAtomically(name, "\xEF\xBB\xBF" + JoinLines(lines));
  } catch (const std::exception&) {
    desktop.ShowError("Can not create temp file:\r\n" + name);
  }
  if (!desktop.OpenWithShell(name)) {
    desktop.ShowError("Can not start a web browser to show the preview. The page is saved "
                      "in:\r\n" + name + "\r\nOpen it in a browser by hand.");
  }
}

// Removes the preview file; a missing file is not reported.
void DeletePreviewFile() { ::unlink(PreviewFileName().c_str()); }

}  // namespace tessaly
