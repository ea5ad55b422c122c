#include "app/color_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

namespace tessaly {
namespace {

std::string ExecutableFolder() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : path.parent_path().string();
}

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::string(data) + "/tessaly";
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tessaly";
}

}  // namespace

void CopyLooks(const TCustomHighlighter& from, TCustomHighlighter& to) {
  const int count = std::min(from.AttributeCount(), to.AttributeCount());
  for (int i = 0; i < count; ++i) {
    const THighlighterAttributes& source = *from.AttributeAt(i);
    THighlighterAttributes& target = *to.AttributeAt(i);
    target.SetForeground(source.Foreground());
    target.SetBackground(source.Background());
    target.SetStyle(source.Style());
  }
}

std::vector<std::string> ColorSettings::FormShow(const LanguageInfo& language,
                                                 TCustomHighlighter& working) {
  language_ = &language;
  working_ = &working;
  copy_ = language.create();
  copy_->SetEncoding(working.encoding());
  CopyLooks(working, *copy_);
  std::vector<std::string> names;
  for (int i = 0; i < working.AttributeCount(); ++i) names.push_back(working.AttributeAt(i)->Name());
  return names;
}

void ColorSettings::ClearAll() {
  for (int i = 0; i < copy_->AttributeCount(); ++i) {
    THighlighterAttributes& attribute = *copy_->AttributeAt(i);
    attribute.SetForeground(clNone);
    attribute.SetBackground(clNone);
    attribute.SetStyle(0);
  }
}

void ColorSettings::RestoreDefaults() {
  // A fresh instance holds the language's defaults: nothing ever changes it.
  CopyLooks(*language_->create(), *copy_);
}

void ColorSettings::Ok() { CopyLooks(*copy_, *working_); }

std::string ColorSettings::SchemeFolder() {
  const std::string beside = ExecutableFolder() + "/ColorSchemes";
  ::mkdir(beside.c_str(), 0777);
  if (::access(beside.c_str(), W_OK) == 0) return beside;
  const std::string data = UserDataFolder();
  std::error_code ignored;
  std::filesystem::create_directories(data + "/ColorSchemes", ignored);
  return data + "/ColorSchemes";
}

FileDialogRequest ColorSettings::SchemeDialog(const std::string& verb) const {
  const std::string item(language_->item);
  const std::string extension(language_->schemeExtension);
  return {.title = verb + " " + item + " Color Scheme to File",
          .filter = item + " Color Scheme|*." + extension + "|All Files (*.*)|*.*",
          .defaultExtension = extension,
          .initialFolder = SchemeFolder()};
}

void ColorSettings::SaveToFile() {
  const auto name = desktop_.ChooseFileToSave(SchemeDialog("Save"));
  if (!name) return;
  try {
    copy_->SaveToFile(*name);
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
  }
}

void ColorSettings::LoadFromFile() {
  const auto name = desktop_.ChooseFileToOpen(SchemeDialog("Load"));
  if (name) copy_->LoadFromFile(*name);
}

}  // namespace tessaly
