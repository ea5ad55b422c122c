#include "rtf/fields.h"

#include <array>

#include "rtf/line_scan.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

// An instruction or a bookmark name is a few dozen characters; beyond this much the rest is
// passed over, so that a hostile one is not held whole.
constexpr std::size_t kMaxInstruction = 4096;
constexpr std::size_t kMaxBookmarkName = 256;
// A contents entry's paragraph is its text, a tab and a page number field of a few hundred
// bytes; its field is looked for no further than this.
constexpr std::size_t kMaxEntryLookahead = 4096;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The next argument of an instruction from `at` on: a quoted text without its quotes, or a
// word up to the next blank. `quoted` tells which.
std::string_view NextArgument(std::string_view text, std::size_t& at, bool& quoted) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  quoted = at < text.size() && text[at] == '"';
  const std::size_t start = quoted ? at + 1 : at;
  std::size_t end = start;
  while (end < text.size() && (quoted ? text[end] != '"' : !IsBlank(text[end]))) ++end;
  at = end < text.size() ? end + 1 : end;
  return text.substr(start, end - start);
}

// Appends a character of the instruction while it is within its limit.
void Collect(std::string& text, char c) {
  if (text.size() < kMaxInstruction) text += c;
}

// Reads the text of the group that the line begins inside, without its control words, up to
// the group's closing brace, which is left at the start of the line. A backslash that the
// document escapes (\\) is a character of the text; so is a word "l", which some writers
// leave unescaped in an instruction.
std::string ReadGroupText(CurrentLine& line) {
  std::string text;
  int depth = 0;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return text;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') {
      if (depth == 0) return text;
      --depth;
      line.Drop(1);
    } else if (c == '{') {
      ++depth;
      line.Drop(1);
    } else if (c != '\\') {
      Collect(text, c);
      line.Drop(1);
    } else if (line.Has(1) && IsLetter(line.At(1))) {
      if (line.Has(3) && line.At(1) == 'b' && line.At(2) == 'i' && line.At(3) == 'n') {
        // Raw data has no place in an instruction: the group it stands in is skipped whole.
        SkipGroup(line);
        if (depth == 0 || !line.Has(0)) return text;
        --depth;
        line.Drop(1);
        continue;
      }
      const ControlWord word = TakeControlWord(line);
      if (word.word() == "l") {
        Collect(text, '\\');
        Collect(text, 'l');
      }
      if (word.spaceFollows) line.Drop(1);
    } else if (line.Has(3) && line.At(1) == '\'' && HexValue(line.At(2), line.At(3)) >= 0) {
      Collect(text, static_cast<char>(HexValue(line.At(2), line.At(3))));
      line.Drop(4);
    } else if (line.Has(1)) {
      const char symbol = line.At(1);
      if (symbol == '\\' || symbol == '{' || symbol == '}') Collect(text, symbol);
      line.Drop(2);
    } else {
      line.Drop(1);
    }
  }
}

bool IsAllowedScheme(std::string_view scheme) {
  static constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "mailto", "ftp"};
  for (const std::string_view allowed : kSchemes) {
    if (scheme.size() != allowed.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size() && same; ++i) same = Lower(scheme[i]) == allowed[i];
    if (same) return true;
  }
  return false;
}

void EndContentsLink(ConversionState& state) {
  ContentsState& contents = state.contents;
  contents.tocLinkPending = false;
  if (!contents.tocLinkOpen) return;
  state.writer.EndLink();
  contents.tocLinkOpen = false;
}

// Whether position `at` of the line exists, with following input lines joined to it.
bool Reach(CurrentLine& line, std::size_t at) {
  while (!line.Has(at)) {
    if (!line.Append()) return false;
  }
  return true;
}

bool TextAhead(CurrentLine& line, std::size_t at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!Reach(line, at + i) || line.At(at + i) != text[i]) return false;
  }
  return true;
}

bool IsNameEnd(char c) {
  return IsBlank(c) || c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> HyperlinkTarget(std::string_view instruction) {
  static constexpr std::string_view kName = "hyperlink";
  std::size_t at = 0;
  while (at < instruction.size() && IsBlank(instruction[at])) ++at;
  if (instruction.size() - at < kName.size()) return std::nullopt;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    if (Lower(instruction[at + i]) != kName[i]) return std::nullopt;
  }
  at += kName.size();
  if (at < instruction.size() && !IsBlank(instruction[at]) && instruction[at] != '"') {
    return std::nullopt;
  }
  std::string address;
  std::string location;
  bool addressSeen = false;
  while (at < instruction.size()) {
    bool quoted = false;
    const std::string_view argument = NextArgument(instruction, at, quoted);
    if (!quoted && argument.size() == 2 && argument[0] == '\\') {
      // \l names a place in the document; \o and \t take a tip and a frame, not wanted here.
      const char name = Lower(argument[1]);
      if (name == 'l' || name == 'o' || name == 't') {
        const std::string_view value = NextArgument(instruction, at, quoted);
        if (name == 'l') location.assign(value);
      }
    } else if (!addressSeen && (quoted || !argument.empty())) {
      address.assign(argument);
      addressSeen = true;
    }
  }
  if (!location.empty()) address += "#" + location;
  if (address.empty()) return std::nullopt;
  return address;
}

bool IsSafeLinkTarget(std::string_view target) {
  if (target.empty()) return false;
  for (const char c : target) {
    if (IsControl(c)) return false;
  }
  const std::size_t pathStart = target.find_first_of("/?#");
  const std::string_view head = target.substr(0, pathStart);
  // An entity before the path could spell a scheme's colon or letters.
  if (head.find('&') != std::string_view::npos) return false;
  const std::size_t colon = head.find(':');
  if (colon == std::string_view::npos) return true;
  std::string scheme;
  for (const char c : head.substr(0, colon)) {
    if (!IsBlank(c)) scheme += c;
  }
  return IsAllowedScheme(scheme);
}

void ReadFieldInstruction(CurrentLine& line, ConversionState& state) {
  // The line begins with "\*": the rest is the instruction's group.
  line.Drop(2);
  const std::optional<std::string> target = HyperlinkTarget(ReadGroupText(line));
  state.field.target =
      target && IsSafeLinkTarget(*target) ? DecodeDocumentText(*target, state) : std::string();
}

void StartFieldResult(int depth, const Format& format, ConversionState& state) {
  FieldState& field = state.field;
  if (field.target.empty()) return;
  EndHyperlink(state);
  // A link made by the field replaces the one that a contents entry's style would make.
  EndContentsLink(state);
  state.writer.EndLook();
  state.writer.ChangeLook();
  state.writer.StartHyperlink(LookOf(format, state), field.target);
  field.target.clear();
  field.linkDepth = depth;
}

void EndGroupAt(int depth, ConversionState& state) {
  if (state.field.linkDepth >= 0 && depth < state.field.linkDepth) EndHyperlink(state);
}

void EndHyperlink(ConversionState& state) {
  if (state.field.linkDepth < 0) return;
  state.field.linkDepth = -1;
  state.writer.EndLook();
  state.writer.ChangeLook();
  state.writer.EndHyperlink();
}

std::string PageReferenceAhead(CurrentLine& line, ConversionState& state) {
  for (std::size_t i = 0; i < kMaxEntryLookahead && Reach(line, i); ++i) {
    if (line.At(i) == '\\' && TextAhead(line, i + 1, "par") &&
        !(Reach(line, i + 4) && IsLetter(line.At(i + 4)))) {
      break;
    }
    if (line.At(i) != 'P' || !TextAhead(line, i, "PAGEREF")) continue;
    std::size_t at = i + 7;
    while (Reach(line, at) && IsBlank(line.At(at))) ++at;
    std::string name;
    for (; Reach(line, at) && !IsNameEnd(line.At(at)) && name.size() < kMaxBookmarkName; ++at) {
      name += line.At(at);
    }
    return DecodeDocumentText(name, state);
  }
  return {};
}

void ReadBookmarkStart(CurrentLine& line, ConversionState& state) {
  line.Drop(2);
  std::string name = ReadGroupText(line);
  // The name follows the word and its blank.
  std::size_t start = 0;
  while (start < name.size() && IsBlank(name[start])) ++start;
  std::size_t end = name.size();
  while (end > start && IsBlank(name[end - 1])) --end;
  name = name.substr(start, std::min(end - start, kMaxBookmarkName));
  if (!name.empty()) state.writer.BookmarkAnchor(DecodeDocumentText(name, state));
}

}  // namespace tessaly::rtf
