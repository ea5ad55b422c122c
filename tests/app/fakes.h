// A text pane, a rich view and a desktop that tests script: what the user would choose,
// paste and see.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/rich_view.h"
#include "app/text_pane.h"
#include "core/file_io.h"

namespace tessaly::test {

// Keeps a LineList in memory. It starts empty with writeLfOnly true, and Clear returns it to that
// same state.
class FakePane : public TextPane {
 public:
  LineList Lines() const override { return list_; }
  void SetLines(const LineList& lines) override { list_ = lines; }
  void Clear() override { list_ = {{}, true}; }
  // Splits the text anew but keeps the pane's earlier writeLfOnly. It counts the edit and calls
  // onEdit only after the lines are replaced, so the hook sees the new text.
  void ReplaceByEdit(const std::string& text) override {
    const bool lfOnly = list_.writeLfOnly;  // an edit keeps the pane's line ends
    list_ = SplitLines(text);
    list_.writeLfOnly = lfOnly;
    ++edits;
    if (onEdit) onEdit();
  }
  // Records the pointer only; the pane does not own the highlighter.
  void SetHighlighter(Highlighter* h) override { highlighter = h; }

  // Typing into the pane: an edit.
  void Type(const std::string& text) { ReplaceByEdit(text); }

  std::vector<std::string>& lines() { return list_.lines; }
  // Looks only at the lines, not at the line-end flag.
  bool IsEmpty() const { return list_.lines.empty(); }
  int edits = 0;
  std::function<void()> onEdit;
  Highlighter* highlighter = nullptr;

 private:
  LineList list_{{}, true};
};

// Whatever RTF was last shown or loaded is kept in shown; LoadRtfFile takes the file's raw bytes.
class FakeRichView : public RichView {
 public:
  void LoadRtfFile(const std::string& fileName) override { shown = ReadFileBytes(fileName); }
  void ShowRtf(const std::string& rtf) override { shown = rtf; }
  std::string Rtf() const override { return shown; }
  void Clear() override { shown.clear(); }
  std::string shown;
};

class FakeDesktop : public Desktop {
 public:
  std::optional<std::string> ClipboardText() override { return clipboard; }
  // Plain text drops any earlier rich content, while rich text stores the plain form too, so
  // ClipboardText always returns the plain text.
  void SetClipboardText(const std::string& text) override {
    clipboard = text;
    richClipboard.reset();
  }
  void SetClipboardRichText(const std::string& rtf, const std::string& html,
                            const std::string& plain) override {
    clipboard = plain;
    richClipboard = {rtf, html};
  }
  // Every dialog request is recorded, then answered from fileChoices.
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    return Next();
  }
  std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return Next();
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInfo(const std::string& text) override { notices.push_back(text); }
  bool OpenWithShell(const std::string& path) override {
    opened.push_back(path);
    return shellWorks;
  }

  std::optional<std::string> clipboard;
  struct RichClipboard {
    std::string rtf, html;
  };
  std::optional<RichClipboard> richClipboard;
  // Consumed from the front, one per open or save dialog. A nullopt entry, or an empty queue, acts
  // as a cancelled dialog.
  std::deque<std::optional<std::string>> fileChoices;  // answers of the next dialogs
  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::vector<std::string> errors, notices, opened;
  bool shellWorks = true;

 private:
  std::optional<std::string> Next() {
    if (fileChoices.empty()) return std::nullopt;
    auto choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
  }
};

}  // namespace tessaly::test
