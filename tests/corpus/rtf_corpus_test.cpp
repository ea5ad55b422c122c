// RTF written by real word processors. The shared corpus (TESSALY_SHARED_CORPUS/rtf) must
// convert into closed pages; the corpus that tools/rtf-corpus.sh makes (the folder named by
// TESSALY_RTF_CORPUS) must also keep the text: of the words that LibreOffice extracts from a
// document, at least 99% appear in the page's text, as a browser shows it, in the same order.
// Each part is skipped when its corpus is absent, and fails instead under CI=true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/encoding.h"
#include "corpus/corpus_scan.h"
#include "rtf/convert.h"
#include "support/tag_balance.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

namespace fs = std::filesystem;

std::string ConvertFile(const std::string& path, const RtfOptions& options = {}) {
  std::istringstream in(test::ReadFile(path));
  std::ostringstream out;
  ConvertToHtml(in, out, path, options);
  return out.str();
}

// Elements that a browser shows as a break; the others run on with the text around them.
bool IsBlockTag(std::string_view tag) {
  static constexpr std::string_view kBlocks[] = {"BR", "P", "TD", "/TD", "TR", "/TR", "TABLE",
                                                 "/TABLE", "LI", "/LI", "UL", "/UL", "HR",
                                                 "CENTER", "/CENTER", "DIV", "/DIV"};
  const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n>"));
  return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

void AppendEntity(std::string& text, std::string_view entity) {
  static const std::pair<std::string_view, char32_t> kNamed[] = {
      {"nbsp", ' '},   {"lt", '<'},     {"gt", '>'},     {"amp", '&'},    {"quot", '"'},
      {"auml", 0xE4},  {"ouml", 0xF6},  {"uuml", 0xFC},  {"Auml", 0xC4},  {"Ouml", 0xD6},
      {"Uuml", 0xDC},  {"szlig", 0xDF}, {"middot", 0xB7}, {"mdash", 0x2014}, {"ndash", 0x2013},
      {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bull", 0x2022}};
  if (entity.starts_with("#")) {
    AppendUtf8(text, static_cast<char32_t>(std::stoul(std::string(entity.substr(1)))));
    return;
  }
  for (const auto& [name, code] : kNamed) {
    if (name == entity) AppendUtf8(text, code);
  }
}

// The text of the page's body as a browser shows it.
std::string VisibleText(const std::string& page) {
  const std::size_t body = page.find("<BODY");
  std::string text;
  for (std::size_t i = page.find('>', body) + 1; i < page.size();) {
    const char c = page[i];
    if (c == '<') {
      const std::size_t end = page.find('>', i);
      if (IsBlockTag(std::string_view(page).substr(i + 1, end - i - 1))) text += ' ';
      i = end + 1;
    } else if (c == '&' && page.find(';', i) < i + 10) {
      const std::size_t end = page.find(';', i);
      AppendEntity(text, std::string_view(page).substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      text += c == '\r' || c == '\n' ? ' ' : c;
      ++i;
    }
  }
  return text;
}

// Punctuation at the ends of a word, ASCII and the typographic marks word processors use.
std::string TrimPunctuation(const std::string& word) {
  static const std::vector<std::string> kMarks = {
      "\u201C", "\u201D", "\u2018", "\u2019", "\u2013", "\u2014", "\u2026", "\u00AB", "\u00BB",
      "\u2022", "\u00B7", "\u25E6", "\u25AA", "\u3002", "\u3001", "\uFF0C"};
  std::string w = word;
  for (bool trimmed = true; trimmed && !w.empty();) {
    trimmed = false;
    if (std::ispunct(static_cast<unsigned char>(w.front()))) {
      w.erase(0, 1);
      trimmed = true;
    } else if (std::ispunct(static_cast<unsigned char>(w.back()))) {
      w.pop_back();
      trimmed = true;
    }
    for (const std::string& mark : kMarks) {
      if (w.starts_with(mark)) {
        w.erase(0, mark.size());
        trimmed = true;
      } else if (w.ends_with(mark)) {
        w.erase(w.size() - mark.size());
        trimmed = true;
      }
    }
  }
  return w;
}

std::vector<std::string> Words(const std::string& text, bool dropListLabels) {
  std::vector<std::string> words;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream tokens(line);
    std::string token;
    bool first = true;
    while (tokens >> token) {
      // A list label starts its line: "1.", "a)", "iv." or a bullet.
      const bool label = dropListLabels && first && token.size() <= 5 &&
                         (token.back() == '.' || token.back() == ')') &&
                         std::all_of(token.begin(), token.end() - 1,
                                     [](unsigned char c) { return std::isalnum(c); });
      first = false;
      const std::string word = TrimPunctuation(token);
      if (!label && !word.empty()) words.push_back(word);
    }
  }
  return words;
}

// How many of `wanted` appear in `page` in the same order (longest common subsequence).
std::size_t WordsInOrder(const std::vector<std::string>& wanted,
                         const std::vector<std::string>& page) {
  std::vector<std::size_t> previous(page.size() + 1, 0);
  std::vector<std::size_t> current(page.size() + 1, 0);
  for (const std::string& word : wanted) {
    for (std::size_t j = 0; j < page.size(); ++j) {
      current[j + 1] = word == page[j] ? previous[j] + 1 : std::max(previous[j + 1], current[j]);
    }
    std::swap(previous, current);
  }
  return previous.back();
}

// Words of `wanted` that a forward search through `page` does not meet; to show what went
// wrong when a document falls short.
std::vector<std::string> MissingWords(const std::vector<std::string>& wanted,
                                      const std::vector<std::string>& page) {
  std::vector<std::string> missing;
  std::size_t at = 0;
  for (const std::string& word : wanted) {
    const auto end = page.begin() + static_cast<std::ptrdiff_t>(std::min(page.size(), at + 50));
    const auto found = std::find(page.begin() + static_cast<std::ptrdiff_t>(at), end, word);
    if (found == end) {
      missing.push_back(word);
    } else {
      at = static_cast<std::size_t>(found - page.begin()) + 1;
    }
  }
  return missing;
}

TEST(RtfCorpus, SharedDocumentsGiveClosedPages) {
  const std::string folder = std::string(TESSALY_SHARED_CORPUS) + "/rtf";
  const auto files = test::ListFiles(folder, ".rtf");
  if (files.empty()) TESSALY_CORPUS_MISSING("no shared RTF corpus in " << folder);
  for (const std::string& file : files) {
    const std::string page = ConvertFile(file);
    EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n")) << file;
    EXPECT_TRUE(IsValidUtf8(page)) << file;
  }
}

// The RTF documents of the shared corpus and, when it is named, of the word processor corpus.
std::vector<std::string> CorpusDocuments() {
  std::vector<std::string> files =
      test::ListFiles(std::string(TESSALY_SHARED_CORPUS) + "/rtf", ".rtf");
  if (const char* folder = std::getenv("TESSALY_RTF_CORPUS"); folder && fs::is_directory(folder)) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".rtf") files.push_back(entry.path().string());
    }
  }
  return files;
}

// In every option set, a page's elements are closed in order: no stray or misnested end tag,
// no table or list left open.
TEST(RtfCorpus, EveryPageBalancesItsTags) {
  const auto files = CorpusDocuments();
  if (files.empty()) TESSALY_CORPUS_MISSING("no RTF corpus");
  const struct {
    std::vector<std::string> words;
    Encoding encoding;
  } optionSets[] = {{{}, Encoding::Utf8},
                    {{"optimize"}, Encoding::Utf8},
                    {{"optimize", "onlyDefiniteOpt"}, Encoding::Utf8},
                    {{"noFonts"}, Encoding::Utf8},
                    {{}, Encoding::Cp1252},
                    {{"optimize"}, Encoding::Cp1252}};
  for (const auto& set : optionSets) {
    const RtfOptions options = ParseOptionWords(set.words, set.encoding);
    for (const std::string& file : files) {
      EXPECT_EQ(test::TagBalanceProblem(ConvertFile(file, options)), "")
          << file << " with " << ::testing::PrintToString(set.words)
          << (set.encoding == Encoding::Cp1252 ? " in cp1252" : "");
    }
  }
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    RtfOptions options;
    options.html5 = true;
    options.encoding = encoding;
    for (const std::string& file : files) {
      EXPECT_EQ(test::Html5TagBalanceProblem(ConvertFile(file, options)), "")
          << file << " as HTML5" << (encoding == Encoding::Cp1252 ? " in cp1252" : "");
    }
  }
}

TEST(RtfCorpus, WordProcessorDocumentsKeepTheirWords) {
  const char* folder = std::getenv("TESSALY_RTF_CORPUS");
  if (folder == nullptr || !fs::is_directory(folder)) {
    TESSALY_CORPUS_MISSING("set TESSALY_RTF_CORPUS to a folder made by tools/rtf-corpus.sh");
  }
  std::size_t documents = 0;
  std::size_t allWords = 0;
  std::size_t allFound = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf") continue;
    const std::string rtf = entry.path().string();
    const std::string page = ConvertFile(rtf);
    ASSERT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n")) << rtf;
    ASSERT_TRUE(IsValidUtf8(page)) << rtf;
    fs::path extracted = entry.path();
    extracted.replace_extension(".txt");
    if (!fs::exists(extracted)) continue;
    std::string extractedText = test::ReadFile(extracted.string());
    if (extractedText.starts_with("\xEF\xBB\xBF")) extractedText.erase(0, 3);
    const auto wanted = Words(extractedText, true);
    const auto shown = Words(VisibleText(page), false);
    const std::size_t found = WordsInOrder(wanted, shown);
    ++documents;
    allWords += wanted.size();
    allFound += found;
    const bool shared = rtf.find("/shared/") != std::string::npos;
    const double share = wanted.empty() ? 1.0 : double(found) / double(wanted.size());
    std::cout << rtf << ": " << found << " of " << wanted.size() << " words\n";
    if (found < wanted.size()) {
      for (const std::string& word : MissingWords(wanted, shown)) std::cout << "  " << word << "\n";
    }
    if (!shared) {
      EXPECT_GE(share, 0.99) << rtf;
    }
  }
  ASSERT_GT(documents, 0u);
  std::cout << "all documents: " << allFound << " of " << allWords << " words in order\n";
}

}  // namespace
}  // namespace tessaly::rtf
