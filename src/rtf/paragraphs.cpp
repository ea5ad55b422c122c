#include "rtf/paragraphs.h"

#include <algorithm>
#include <array>

#include "rtf/document_tables.h"
#include "rtf/fields.h"
#include "rtf/line_scan.h"
#include "rtf/notes.h"
#include "rtf/roman_numerals.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

constexpr int kMaxListDepth = 21;
constexpr int kIndentStep = 285;
// Number texts are a few characters; a longer one is cut so that it cannot be repeated into
// an enormous page at every paragraph.
constexpr std::size_t kMaxNumberText = 256;

// A marker group is a number, a bullet and a few words of its look; a longer one is skipped.
constexpr std::size_t kMaxMarkerGroup = 1024;

constexpr std::array<std::string_view, 8> kNumberFormats = {
    "pndec", "pncard", "pnucltr", "pnucrm", "pnlcltr", "pnlcrm", "pnord", "pnordt"};

int LevelDigit(std::string_view word) {
  if (word.size() != 6 || !word.starts_with("pnlvl") || !IsDigit(word[5])) return -1;
  return word[5] - '0';
}

// A list number in the numbering style of its \pn group: Roman numerals (\pnucrm, \pnlcrm)
// up to 3999, letters (\pnucltr, \pnlcltr: a to z, then aa), and decimal digits otherwise.
std::string FormatListNumber(std::int32_t number, std::string_view style) {
  const bool upper = style == "pnucrm" || style == "pnucltr";
  const auto cased = [upper](std::string text) {
    if (upper) {
      for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  };
  if ((style == "pnucrm" || style == "pnlcrm") && number >= 1 && number <= 3999) {
    return cased(LowerRomanNumeral(number));
  }
  if ((style == "pnucltr" || style == "pnlcltr") && number >= 1) {
    std::string letters;
    for (std::int64_t n = number; n > 0; n = (n - 1) / 26) {
      letters.insert(letters.begin(), static_cast<char>('a' + (n - 1) % 26));
    }
    return cased(letters);
  }
  return std::to_string(number);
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
    // A note's lines make no list.
    if (state.note.open) return;
    list.numberedList = false;
    list.bulletList = true;
    ++list.listDepth;
    state.writer.StartBulletList();
  } else if (w == "pnlvlcont" || w == "pnlvlbody" || (level >= 1 && level <= 4)) {
    list.bulletList = false;
    list.numberedList = w == "pnlvlbody";
  } else if (const auto style = std::find(kNumberFormats.begin(), kNumberFormats.end(), w);
             style != kNumberFormats.end()) {
    list.numberFormatSeen = true;
    list.numberStyle = *style;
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
  if (EndNoteParagraph(state)) return;
  // A marker whose item showed no text goes with it.
  state.list.markerGroup.clear();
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
    list.pendingNumber =
        list.numberBefore + FormatListNumber(list.listNumber, list.numberStyle) + list.numberAfter;
  }
  state.contents.bookmarkDone = false;
}

void ParagraphReset(Format& format, ConversionState& state) {
  ResetFormat(format, ResetMode::Paragraph);
  // A note's paragraphs leave the lists and levels of the text around it alone.
  if (state.note.open) return;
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
  if (state.note.open) return;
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

void ReadNumberingGroup(CurrentLine& line, ConversionState& state) {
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
  // The number goes before the paragraph's first text, after its indent; the number as the
  // document wrote it ({\pntext}) wins over the one made from the format.
  // Decimal numbers keep the digits the document wrote.
  if (!start.empty() && list.numberStyle != "pndec") {
    start = FormatListNumber(list.listNumber, list.numberStyle);
  }
  if (list.markerGroup.empty()) list.pendingNumber = list.numberBefore + start + list.numberAfter;
}

void HoldMarkerGroup(CurrentLine& line, ConversionState& state) {
  std::string group;
  int depth = 0;
  // After a backslash (1) and inside a control word's letters and parameter (2).
  int wordState = 0;
  std::size_t i = 0;
  for (;; ++i) {
    if (!line.Has(i)) {
      if (i >= kMaxMarkerGroup || !line.Append()) break;
      continue;
    }
    if (i >= kMaxMarkerGroup) break;
    const char c = line.At(i);
    const bool escaped = wordState == 1;
    if (c == '}' && depth == 0 && !escaped) {
      // The marker's paragraph reset belongs where it stood, not at the item's text.
      state.list.markerGroup = RemoveControlWord("\\pard", group);
      line.Drop(i);
      return;
    }
    // A line break ends a control word but is no character: a blank keeps the word ended.
    if (wordState == 2 && i > 0 && line.NextJoinAfter(i - 1) == i) {
      group += ' ';
      wordState = 0;
    }
    if (c == '\\') {
      wordState = wordState == 1 ? 0 : 1;
    } else if (wordState == 1) {
      wordState = IsLetter(c) ? 2 : 0;
    } else if (wordState == 2 && !IsLetter(c) && !IsDigit(c) && c != '-') {
      wordState = 0;
    }
    if (!escaped && c == '{') ++depth;
    if (!escaped && c == '}') --depth;
    group += c;
  }
  SkipGroup(line);
}

bool ReadHeldMarker(CurrentLine& line, ConversionState& state) {
  ListState& list = state.list;
  if (list.markerGroup.empty() || !state.paragraphStart) return false;
  std::string group = std::move(list.markerGroup);
  list.markerGroup.clear();
  list.pendingNumber.clear();
  // A bulleted item shows its bullet as a list item already.
  if (list.bulletList) return false;
  // Read again as a marker group, which a writer that draws list markers itself leaves out.
  line.Prepend("{\\listtext " + group + "}");
  return true;
}

void CloseLists(ConversionState& state) {
  ListState& list = state.list;
  if (state.note.open) return;
  const bool itemOpen = list.bulletList && !list.pendingItem;
  if (itemOpen || list.listDepth > 0) state.writer.EndLists(itemOpen, list.listDepth);
  list.listDepth = 0;
}

}  // namespace tessaly::rtf
