#include "corpus/corpus_scan.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/encoding.h"
#include "core/file_io.h"

namespace tessaly::test {
namespace fs = std::filesystem;

std::string CorpusFolder(const std::string& name) {
  const char* root = std::getenv("TESSALY_CORPUS_DIR");
  return std::string(root && *root ? root : TESSALY_BUILD_CORPUS) + "/" + name;
}

bool CorporaRequired() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

std::vector<std::string> CorpusFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

LineList ReadCorpusFile(const std::string& path) {
  return SplitLines(DecodeFileText(ReadFileBytes(path), Encoding::Utf8));
}

namespace {

bool InsideUtf8Character(std::string_view line, std::size_t pos) {
  return pos < line.size() && (static_cast<unsigned char>(line[pos]) & 0xC0) == 0x80;
}

std::string CheckLine(TCustomHighlighter& highlighter, std::string_view line) {
  std::size_t pos = 0;
  std::size_t calls = 0;
  std::uint32_t lastEmptyRange = 0;
  bool lastWasEmpty = false;
  while (!highlighter.AtLineEnd()) {
    if (++calls > 2 * line.size() + 16) return "too many tokens";
    const std::string_view text = highlighter.TokenText();
    if (static_cast<std::size_t>(highlighter.TokenStart()) != pos) {
      return "token at " + std::to_string(highlighter.TokenStart()) + " where " +
             std::to_string(pos) + " was expected";
    }
    if (line.substr(pos, text.size()) != text) return "token text differs from the line";
    if (InsideUtf8Character(line, pos)) return "token starts inside a character";
    if (text.empty()) {
      if (lastWasEmpty && lastEmptyRange == highlighter.GetRange()) {
        return "stall at " + std::to_string(pos);
      }
      lastEmptyRange = highlighter.GetRange();
    }
    lastWasEmpty = text.empty();
    pos += text.size();
    highlighter.Next();
  }
  if (pos != line.size()) return "line ends at " + std::to_string(pos);
  return "";
}

}  // namespace

std::string CheckScan(TCustomHighlighter& highlighter, const LineList& lines) {
  highlighter.ResetRange();
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    highlighter.SetLine(lines.lines[i], static_cast<int>(i + 1));
    const std::string failure = CheckLine(highlighter, lines.lines[i]);
    if (!failure.empty()) return "line " + std::to_string(i + 1) + ": " + failure;
  }
  return "";
}

}  // namespace tessaly::test
