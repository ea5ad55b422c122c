#include "langdef/mime_database.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace tessaly::langdef {

using Glob = MimeDatabase::Glob;
using MagicRule = MimeDatabase::MagicRule;
using MagicSection = MimeDatabase::MagicSection;

namespace {

// The installed database's files are a few dozen KiB; a larger one is not read.
constexpr std::size_t kMaxDatabaseFileBytes = 4u << 20;
// A rule's offset and range count no further than this: the start of a text file that
// detection looks at is far shorter.
constexpr std::size_t kMaxMagicReach = 1u << 16;
constexpr std::string_view kMagicHeader{"MIME-Magic\0\n", 12};
// Rules nest this deep at most; the shared database nests two or three deep, and matching
// follows the nesting by recursion, which a user's file must not drive off the stack.
constexpr int kMaxMagicNesting = 32;

std::string ReadSmallFile(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  std::string text;
  char buffer[16384];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxDatabaseFileBytes) return {};
  }
  return text;
}

// A decimal number at the cursor, held at kMaxMagicReach; false when there is none.
bool ReadNumber(std::string_view& text, std::size_t& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    number = std::min(kMaxMagicReach, number * 10 + static_cast<std::size_t>(text[digits] - '0'));
    ++digits;
  }
  text.remove_prefix(digits);
  return digits > 0;
}

bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// "[50:text/x-lua]\n"
bool ReadSectionHead(std::string_view& text, MagicSection& section) {
  std::size_t priority = 0;
  if (!Take(text, '[') || !ReadNumber(text, priority) || !Take(text, ':')) return false;
  const auto close = text.find("]\n");
  if (close == std::string_view::npos || close == 0) return false;
  section.priority = static_cast<int>(priority);
  section.type = std::string(text.substr(0, close));
  text.remove_prefix(close + 2);
  return true;
}

// "[indent]>offset=LLvalue[&mask][~word-size][+range]\n", LL the value's length as two
// bytes, high byte first.
bool ReadRule(std::string_view& text, MagicRule& rule) {
  std::size_t indent = 0;
  if (!text.empty() && text.front() != '>' && !ReadNumber(text, indent)) return false;
  rule.indent = static_cast<int>(indent);
  if (!Take(text, '>') || !ReadNumber(text, rule.offset) || !Take(text, '=') || text.size() < 2) {
    return false;
  }
  const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(text[0])) << 8 |
                             static_cast<unsigned char>(text[1]);
  text.remove_prefix(2);
  if (length == 0 || text.size() < length) return false;
  rule.value = std::string(text.substr(0, length));
  text.remove_prefix(length);
  if (Take(text, '&')) {
    if (text.size() < length) return false;
    rule.mask = std::string(text.substr(0, length));
    text.remove_prefix(length);
  }
  std::size_t ignoredWordSize = 0;
  if (Take(text, '~') && !ReadNumber(text, ignoredWordSize)) return false;
  if (Take(text, '+') && !ReadNumber(text, rule.range)) return false;
  if (rule.range == 0) rule.range = 1;
  // A later version's additions to a rule end at the line's end; the rule still holds.
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return false;
  text.remove_prefix(end + 1);
  return true;
}

bool ValueAt(std::string_view data, std::size_t at, const MagicRule& rule) {
  if (at + rule.value.size() > data.size()) return false;
  for (std::size_t i = 0; i < rule.value.size(); ++i) {
    const auto mask = rule.mask.empty() ? 0xFF : static_cast<unsigned char>(rule.mask[i]);
    if ((static_cast<unsigned char>(data[at + i]) & mask) !=
        (static_cast<unsigned char>(rule.value[i]) & mask)) {
      return false;
    }
  }
  return true;
}

bool RuleMatchesItself(std::string_view data, const MagicRule& rule) {
  for (std::size_t at = rule.offset; at < rule.offset + rule.range && at < data.size(); ++at) {
    if (ValueAt(data, at, rule)) return true;
  }
  return false;
}

// A rule holds when its value is found and, if rules are nested below it, one of them holds.
bool RuleMatches(std::string_view data, const std::vector<MagicRule>& rules, std::size_t index) {
  if (!RuleMatchesItself(data, rules[index])) return false;
  const int depth = rules[index].indent;
  bool hasChildren = false;
  for (std::size_t child = index + 1; child < rules.size() && rules[child].indent > depth;
       ++child) {
    if (rules[child].indent != depth + 1) continue;
    hasChildren = true;
    if (RuleMatches(data, rules, child)) return true;
  }
  return !hasChildren;
}

bool SectionMatches(std::string_view data, const MagicSection& section) {
  for (std::size_t i = 0; i < section.rules.size(); ++i) {
    if (section.rules[i].indent == 0 && RuleMatches(data, section.rules, i)) return true;
  }
  return false;
}

}  // namespace

std::vector<MagicSection> ReadMagic(std::string_view text) {
  std::vector<MagicSection> sections;
  if (!text.starts_with(kMagicHeader)) return sections;
  text.remove_prefix(kMagicHeader.size());
  while (!text.empty()) {
    MagicSection section;
    if (!ReadSectionHead(text, section)) break;
    while (!text.empty() && text.front() != '[') {
      MagicRule rule;
      if (!ReadRule(text, rule)) return sections;
      // A nested rule without the rule it is nested in cannot hold; one nested too deep is
      // left out, and with it what is nested below it.
      const int deepest = section.rules.empty() ? 0 : section.rules.back().indent + 1;
      if (rule.indent <= deepest && rule.indent <= kMaxMagicNesting) {
        section.rules.push_back(std::move(rule));
      }
    }
    sections.push_back(std::move(section));
  }
  return sections;
}

// "50:text/x-lua:*.lua" with an optional ":cs" (case counts) and more fields after it.
std::vector<Glob> ReadGlobs2(std::string_view text) {
  std::vector<Glob> globs;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto first = line.find(':');
    const auto second = line.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    Glob glob;
    glob.weight = std::atoi(std::string(line.substr(0, first)).c_str());
    glob.type = std::string(line.substr(first + 1, second - first - 1));
    std::string_view rest = line.substr(second + 1);
    const auto flags = rest.find(':');
    glob.pattern = std::string(rest.substr(0, flags));
    if (flags != std::string_view::npos) {
      const std::string_view flagList = rest.substr(flags + 1);
      glob.caseSensitive = flagList.substr(0, flagList.find(':')).find("cs") != std::string::npos;
    }
    if (!glob.type.empty() && !glob.pattern.empty()) globs.push_back(std::move(glob));
  }
  return globs;
}

MimeDatabase::MimeDatabase(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::vector<std::string> MimeDatabase::DefaultFolders() {
  std::vector<std::string> folders;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && *data) {
    folders.push_back(std::string(data) + "/mime");
  } else if (home && *home) {
    folders.push_back(std::string(home) + "/.local/share/mime");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const auto colon = list.find(':');
    if (const std::string_view dir = list.substr(0, colon); !dir.empty()) {
      folders.push_back(std::string(dir) + "/mime");
    }
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return folders;
}

void MimeDatabase::Read() {
  if (read_) return;
  read_ = true;
  for (const std::string& folder : folders_) {
    for (Glob& glob : ReadGlobs2(ReadSmallFile(folder + "/globs2"))) {
      globs_.push_back(std::move(glob));
    }
    for (MagicSection& section : ReadMagic(ReadSmallFile(folder + "/magic"))) {
      magic_.push_back(std::move(section));
    }
  }
  // Heavier patterns first, and of equal weight the longer, which says more.
  std::stable_sort(globs_.begin(), globs_.end(), [](const Glob& a, const Glob& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.pattern.size() > b.pattern.size();
  });
  std::stable_sort(magic_.begin(), magic_.end(), [](const MagicSection& a, const MagicSection& b) {
    return a.priority > b.priority;
  });
}

std::vector<std::string> MimeDatabase::TypesOfName(std::string_view fileName) {
  Read();
  const auto slash = fileName.rfind('/');
  const std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  std::vector<std::string> types;
  if (name.empty()) return types;
  for (const Glob& glob : globs_) {
    const int flags = glob.caseSensitive ? 0 : FNM_CASEFOLD;
    if (::fnmatch(glob.pattern.c_str(), name.c_str(), flags) == 0) types.push_back(glob.type);
  }
  return types;
}

std::vector<std::string> MimeDatabase::TypesOfStart(std::string_view start) {
  Read();
  std::vector<std::string> types;
  for (const MagicSection& section : magic_) {
    if (SectionMatches(start, section)) types.push_back(section.type);
  }
  return types;
}

}  // namespace tessaly::langdef
