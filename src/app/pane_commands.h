// The pane commands every page shares: paste, copy, load, save and preview.
#pragma once

#include <optional>
#include <string>

#include "app/desktop.h"
#include "app/text_pane.h"
#include "core/encoding.h"

namespace tessaly {

// Empties the pane and pastes the clipboard's text as an edit (which notifies the page).
// With no text on the clipboard the pane is only emptied, without notification.
void PastePane(TextPane& pane, Desktop& desktop);

// Copies the pane's text, lines joined by CR LF; an empty pane leaves the clipboard alone.
void CopyPane(const TextPane& pane, Desktop& desktop);

// Open dialog, then the chosen file replaces the pane's lines. On a read error shows
// "Can not open file: \r\n<name>" and leaves the pane empty. Gives the name of the file read.
std::optional<std::string> LoadPaneFromFile(TextPane& pane, Desktop& desktop, const std::string& filter,
                      Encoding encoding);

// Save dialog with the extension and filter, then writes the pane's lines (whole or not at
// all). A write error is shown with its own text; an empty pane is not saved, and the user is
// told so. True when a file was written.
bool SavePaneToFile(const TextPane& pane, Desktop& desktop, const std::string& defaultExtension,
                    const std::string& filter);

// What the user is told when a Save finds nothing to save.
inline constexpr const char* kNothingToSave = "There is nothing to save: the output is empty.";

// The preview file shared by all pages, in the program's private temporary folder.
std::string PreviewFileName();

// Writes the lines to the preview file (with a byte order mark, so a browser reads the
// UTF-8 of a fragment right) and asks the desktop to open it; when no browser starts, the
// message names the file, so that the user can open it by hand.
void PreviewLines(const LineList& lines, Desktop& desktop);

// Deletes the preview file; a missing file is no error.
void DeletePreviewFile();

}  // namespace tessaly
