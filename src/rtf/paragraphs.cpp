#include "rtf/paragraphs.h"

#include <algorithm>
#include <array>

#include "rtf/fields.h"
#include "rtf/line_scan.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

constexpr int kMaxListDepth = 21;
constexpr int kIndentStep = 285;
// Number texts are a few characters; a longer one is cut so that it cannot be repeated into
// an enormous page at every paragraph.
constexpr std::size_t kMaxNumberText = 256;

constexpr std::array<std::string_view, 8> kNumberFormats = {
    "pndec", "pncard", "pnucltr", "pnucrm", "pnlcltr", "pnlcrm", "pnord", "pnordt"};

int LevelDigit(std::string_view word) {
  if (word.size() != 6 || !word.starts_with("pnlvl") || !IsDigit(word[5])) return -1;
  return word[5] - '0';
}

int SaturatingAdd(int a, std::int32_t b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

// Takes the text after a pntxta or pntxtb word up to the next "}" or the end of the line.
void TakeNumberText(CurrentLine& line, bool spaceFollows, std::string& target) {
  if (spaceFollows) line.Drop(1);
  std::size_t end = 0;
  while (line.Has(end) && line.At(end) != '}') ++end;
  const std::string_view text = line.View(0, end);
  target.append(text.substr(0, kMaxNumberText - std::min(kMaxNumberText, target.size())));
  line.Drop(end);
}

void ApplyNumberingWord(const ControlWord& word, CurrentLine& line, std::string& start,
                        ConversionState& state) {
  ListState& list = state.list;
  const std::string_view w = word.word();
  const int level = LevelDigit(w);
  if (w == "pnlvlblt" || level >= 5) {
    list.numberedList = false;
    list.bulletList = true;
    ++list.listDepth;
    state.writer.StartBulletList();
  } else if (w == "pnlvlcont" || w == "pnlvlbody" || (level >= 1 && level <= 4)) {
    list.bulletList = false;
    list.numberedList = w == "pnlvlbody";
  } else if (std::find(kNumberFormats.begin(), kNumberFormats.end(), w) != kNumberFormats.end()) {
    list.numberFormatSeen = true;
  } else if (w.find("pnstart") != std::string_view::npos) {
    if (list.numberFormatSeen && list.numberedList) {
      start = w.size() > 7 ? std::string(w.substr(7)) : std::string();
      list.listNumber = ParseNumber(start).value_or(1);
    }
  } else if (w == "pntxta" && list.numberedList) {
    TakeNumberText(line, word.spaceFollows, list.numberAfter);
  } else if (w == "pntxtb" && list.numberedList) {
    TakeNumberText(line, word.spaceFollows, list.numberBefore);
  }
}

}  // namespace

void ParagraphEnd(const Format& format, ConversionState& state) {
  // A link ends with its paragraph, inside the paragraph's elements.
  EndHyperlink(state);
  state.contents.tocLinkPending = true;
  state.paragraphStart = true;
  ListState& list = state.list;
  state.writer.EndParagraph(LookOf(format, state), list.bulletList);
  if (list.bulletList) {
    list.pendingItem = true;
    return;
  }
  if (list.listNumber >= 0) {
    if (list.listNumber < INT32_MAX) ++list.listNumber;
    list.pendingNumber = list.numberBefore + std::to_string(list.listNumber) + list.numberAfter;
  }
  state.contents.bookmarkDone = false;
}

void ParagraphReset(Format& format, ConversionState& state) {
  ResetFormat(format, ResetMode::Paragraph);
  ListState& list = state.list;
  list.pendingNumber.clear();
  state.contents.tocActive = false;
  list.indentTotal = 0;
  list.indentOpen = true;
  list.pendingItem = list.bulletList = list.numberFormatSeen = list.numberedList = false;
  list.listNumber = -1;
  if (list.listDepth > 0) state.writer.CloseLevels(list.listDepth);
  list.listDepth = 0;
}

void LeftIndent(std::string_view word, ConversionState& state) {
  ListState& list = state.list;
  if (list.indentOpen) {
    list.indentTotal = SaturatingAdd(list.indentTotal, NumberAfter(word, 2));
    list.indentOpen = false;
  }
  int opened = 0;
  while (list.listDepth < kMaxListDepth && list.listDepth * kIndentStep < list.indentTotal) {
    ++list.listDepth;
    ++opened;
  }
  if (opened > 0) state.writer.OpenLevels(opened);
}

void FirstLineIndent(std::string_view word, ConversionState& state) {
  ListState& list = state.list;
  if (list.indentOpen) list.indentTotal = SaturatingAdd(list.indentTotal, NumberAfter(word, 2));
}

void ReadNumberingGroup(CurrentLine& line, const Format& format, ConversionState& state) {
  ListState& list = state.list;
  list.numberBefore.clear();
  list.numberAfter.clear();
  std::string start;
  line.Drop(5);
  int depth = 1;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) break;
      continue;
    }
    const char c = line.At(0);
    if (c == '\\' && line.Has(1) && line.NextJoinAfter(0) != 1 && IsLetter(line.At(1))) {
      const ControlWord word = TakeControlWord(line);
      ApplyNumberingWord(word, line, start, state);
      continue;
    }
    if (c == '\\') {
      line.Drop(line.Has(1) ? 2 : 1);
      continue;
    }
    if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      break;
    }
    line.Drop(1);
  }
  if (list.bulletList || !list.numberedList) return;
  const std::string number = list.numberBefore + start + list.numberAfter;
  if (!number.empty()) SendListMarker(number, format, state);
}

void CloseLists(ConversionState& state) {
  ListState& list = state.list;
  const bool itemOpen = list.bulletList && !list.pendingItem;
  if (itemOpen || list.listDepth > 0) state.writer.EndLists(itemOpen, list.listDepth);
  list.listDepth = 0;
}

}  // namespace tessaly::rtf
