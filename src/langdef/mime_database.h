// The freedesktop.org shared MIME database, as far as it tells a file's type from its name
// (the "globs2" file) and from its first bytes (the "magic" file). Syntax definitions name
// their languages' MIME types, and this is how a file is matched to those types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly::langdef {

class MimeDatabase {
 public:
  // The database folders in order of precedence, such as /usr/share/mime; a folder without
  // the files is skipped, and nothing is read before the first question.
  explicit MimeDatabase(std::vector<std::string> folders);

  // The user's folder, then those of XDG_DATA_DIRS (by default /usr/local/share and
  // /usr/share), each with "/mime".
  static std::vector<std::string> DefaultFolders();

  // The types whose file name patterns match the name (without its folders), best first.
  std::vector<std::string> TypesOfName(std::string_view fileName);
  // The types whose magic rules match the start of a file, by priority, highest first.
  std::vector<std::string> TypesOfStart(std::string_view start);

  struct Glob {
    int weight = 50;
    std::string type;
    std::string pattern;
    bool caseSensitive = false;
  };
  struct MagicRule {
    int indent = 0;
    std::size_t offset = 0;
    std::string value;
    std::string mask;  // empty: every bit counts
    std::size_t range = 1;
  };
  struct MagicSection {
    int priority = 50;
    std::string type;
    std::vector<MagicRule> rules;
  };

 private:
  void Read();

  std::vector<std::string> folders_;
  bool read_ = false;
  std::vector<Glob> globs_;
  std::vector<MagicSection> magic_;
};

// Reads the text of a "magic" file; what cannot be read ends the sections read so far.
std::vector<MimeDatabase::MagicSection> ReadMagic(std::string_view text);
// Reads the text of a "globs2" file; lines that cannot be read are skipped.
std::vector<MimeDatabase::Glob> ReadGlobs2(std::string_view text);

}  // namespace tessaly::langdef
