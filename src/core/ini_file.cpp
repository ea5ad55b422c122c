/*
 * Keeps an INI text as its list of lines and answers every lookup by scanning them: SectionBody
 * finds the first header whose name matches without regard to case, SectionEnd runs from there to
 * the next header, and FindKey searches that range for the first matching key line. Reading, line
 * numbers and writing all go through these three, so the first of duplicated sections or keys is
 * the one used. Parse and Text carry the byte order mark and the line-break style through
 * unchanged, and Save writes the joined text atomically.
 */
#include "core/ini_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/file_io.h"
#include "core/line_list.h"

namespace tessaly {
namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips spaces, tabs and CR from both ends; a line of only those gives an empty view, which is
// how blank lines are recognised below.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The size check comes first, so strncasecmp compares exactly a.size() bytes of two equal-length
  // views that need not end in a null.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The name of a "[name]" line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // Text after the first ']' is ignored, so "[ Main ] ; note" names "Main"; a line with '[' but no
  // ']' is neither a header nor a key.
  const auto close = line.find(']');
  if (close == npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; nullopt for comments, headers and other lines.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // A line starting with ';' is a comment even when it holds '=', and one starting with '[' is
  // never a key.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  // Splits at the first '=', so the value may hold more: "a = b=c" gives key "a" and value "b=c".
  const auto equals = trimmed.find('=');
  if (equals == npos) return std::nullopt;
  const std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, Trim(trimmed.substr(equals + 1))};
}

std::string MakeKeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  if (text.starts_with(kByteOrderMark)) {
    // Editors on Windows often save with a byte order mark; it must not hide the first section.
    file.byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  LineList list = SplitLines(text);
  file.lines_ = std::move(list.lines);
  file.lfOnly_ = list.writeLfOnly;
  return file;
}

IniFile IniFile::Load(const std::string& path) {
  struct stat info {};
  // Only a missing file gives an empty profile; when stat fails otherwise or succeeds,
  // ReadFileBytes runs and throws for any failure.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return IniFile();
  return Parse(ReadFileBytes(path));
}

std::string IniFile::Text() const {
  std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  // JoinLines ends every line with a break, so a file that lacked a final break gains one when
  // saved.
  text += JoinLines(LineList{lines_, lfOnly_});
  return text;
}

void IniFile::Save(const std::string& path) const {
  WriteFileAtomically(path, Text());
}

std::size_t IniFile::SectionBody(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    // The body starts after the header, which is never returned as a key line.
    if (name && EqualIgnoringCase(*name, section)) return i + 1;
  }
  return npos;
}

std::size_t IniFile::SectionEnd(std::size_t body) const {
  std::size_t i = body;
  while (i < lines_.size() && !SectionName(lines_[i])) ++i;
  return i;
}

std::size_t IniFile::FindKey(std::size_t body, std::size_t end, std::string_view key) const {
  for (std::size_t i = body; i < end; ++i) {
    const auto line = ParseKeyLine(lines_[i]);
    if (line && EqualIgnoringCase(line->key, key)) return i;
  }
  return npos;
}

bool IniFile::HasSection(std::string_view section) const {
  return SectionBody(section) != npos;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const std::size_t body = SectionBody(section);
  if (body == npos) return names;
  const std::size_t end = SectionEnd(body);
  for (std::size_t i = body; i < end; ++i) {
    if (const auto line = ParseKeyLine(lines_[i])) names.emplace_back(line->key);
  }
  return names;
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
  const std::size_t body = SectionBody(section);
  if (body == npos) return std::nullopt;
  const std::size_t at = FindKey(body, SectionEnd(body), key);
  if (at == npos) return std::nullopt;
  // FindKey has already parsed this line as a key line, so the optional is set; the value comes
  // back trimmed.
  return std::string(ParseKeyLine(lines_[at])->value);
}

std::optional<std::size_t> IniFile::LineNumber(std::string_view section,
                                               std::string_view key) const {
  const std::size_t body = SectionBody(section);
  if (body == npos) return std::nullopt;
  const std::size_t at = FindKey(body, SectionEnd(body), key);
  if (at == npos) return std::nullopt;
  // The byte order mark was removed before splitting, so index plus one is the line's number in
  // the file.
  return at + 1;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t body = SectionBody(section);
  if (body == npos) {
    // A blank line keeps sections apart for the reader's eye; it means nothing to the format.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(MakeKeyLine(key, value));
    return;
  }
  std::size_t end = SectionEnd(body);
  const std::size_t at = FindKey(body, end, key);
  if (at != npos) {
    // The line is rewritten whole with the caller's key, so original spacing and case go: "Width =
    // 5" written as key "width" becomes "width=7".
    lines_[at] = MakeKeyLine(key, value);
    return;
  }
  // A new key goes after the section's last non-blank line, before the blank lines that
  // separate it from the next section.
  while (end > body && Trim(lines_[end - 1]).empty()) --end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), MakeKeyLine(key, value));
}

}  // namespace tessaly
