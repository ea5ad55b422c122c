#include "rtf/line_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace tessaly::rtf {
namespace {

// Reads the count after a "\bin" at `at` and the space that delimits it: the data starts
// after that space, so no data byte is left over to be taken for a brace. Returns the count
// and the position where the data starts.
std::pair<std::int64_t, std::size_t> ReadBinCount(CurrentLine& line, std::size_t at) {
  std::size_t i = at + 4;
  std::int64_t count = 0;
  while (line.Has(i) && IsDigit(line.At(i))) {
    count = std::min<std::int64_t>(count * 10 + (line.At(i) - '0'),
                                   std::numeric_limits<std::int32_t>::max());
    ++i;
  }
  if (line.Has(i) && line.At(i) == ' ') ++i;
  return {count, i};
}

// Skips the raw data of the "\bin" at position 0; each line change counts as one character.
void SkipRawData(CurrentLine& line) {
  auto [count, start] = ReadBinCount(line, 0);
  line.Drop(start);
  while (count > 0) {
    if (!line.Has(0)) {
      if (!line.Replace()) return;
      --count;
      continue;
    }
    const auto step = static_cast<std::size_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(line.Loaded())));
    line.Drop(step);
    count -= static_cast<std::int64_t>(step);
  }
}

// The same for a "\bin" at `at` while the line keeps its text: further lines are joined, and
// each join counts as one character. Returns the position after the data.
std::size_t SkipRawDataFrom(CurrentLine& line, std::size_t at) {
  auto [count, i] = ReadBinCount(line, at);
  while (count > 0) {
    if (!line.Has(i)) {
      if (!line.Append()) return i;
      --count;
      continue;
    }
    const std::size_t available = line.Loaded() - i;
    const auto step = static_cast<std::size_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(available)));
    i += step;
    count -= static_cast<std::int64_t>(step);
  }
  return i;
}

// The first position from `from` on, and before `stop`, whose character `accept` refuses, or
// where the line ends. The loaded characters are looked at without asking for more each time.
template <typename Accept>
std::size_t ScanWhile(CurrentLine& line, std::size_t from, std::size_t stop, Accept accept) {
  std::size_t i = from;
  for (;;) {
    const std::size_t limit = std::min(stop, line.Loaded());
    while (i < limit && accept(line.At(i))) ++i;
    if (i < limit || i == stop || !line.Has(i)) return i;
  }
}

bool StartsBin(CurrentLine& line) {
  return line.Has(3) && line.At(1) == 'b' && line.At(2) == 'i' && line.At(3) == 'n';
}

}  // namespace

std::optional<std::int32_t> ParseNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t NumberAfter(std::string_view word, std::size_t skip, std::int32_t fallback) {
  if (skip > word.size()) return fallback;
  return ParseNumber(word.substr(skip)).value_or(fallback);
}

void ControlWord::SetWord(std::string_view text) {
  // No control word is nearly this long; the start of a longer one is kept, as every word
  // known by its start is short, so that the word is not copied whole beside the line.
  text = text.substr(0, std::min(text.size(), kMaxLength));
  length_ = text.size();
  if (length_ <= kInline) {
    // A few characters: a call to copy them would cost more than the copy.
    for (std::size_t i = 0; i < length_; ++i) inline_[i] = text[i];
    long_.reset();
  } else {
    long_ = std::make_unique<std::string>(text);
  }
}

namespace {

// What a control word is made of, as a table: every word of the document is read through it.
enum CharClass : std::uint8_t { kOther, kLetter, kDigit };
constexpr std::array<CharClass, 256> kCharClass = [] {
  std::array<CharClass, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 'a' + 'A'] = kLetter;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
  return classes;
}();

CharClass ClassOf(char c) {
  return kCharClass[static_cast<unsigned char>(c)];
}

// Finishes a word whose end is known: the space after it, or the line that follows when the
// word ran to the end of the line.
void EndWord(ControlWord& result, CurrentLine& line, std::size_t end, std::size_t join,
             AtLineEnd atEnd) {
  result.end = end;
  if (end == join) return;
  if (line.Has(end)) {
    result.spaceFollows = line.At(end) == ' ';
  } else if (atEnd == AtLineEnd::Replace) {
    line.Replace();
    result.end = 0;
  } else {
    line.Append();
  }
}

// Reads a word that may go on past the loaded part of the line, loading as it goes.
void ReadLongControlWord(ControlWord& result, CurrentLine& line, std::size_t at, AtLineEnd atEnd,
                         std::size_t join) {
  std::size_t end = ScanWhile(line, at + 1, join, [](char c) { return IsLetter(c); });
  std::size_t digits = end;
  if (digits != join && line.Has(digits) && line.At(digits) == '-') ++digits;
  const std::size_t firstDigit = digits;
  digits = ScanWhile(line, digits, join, [](char c) { return IsDigit(c); });
  if (digits > firstDigit) end = digits;
  result.SetWord(line.View(at + 1, end));
  EndWord(result, line, end, join, atEnd);
}

}  // namespace

// A word is its letters and then its parameter, an optional "-" and digits; anything after the
// parameter is the next thing to read. Word processors write a Unicode character's fallback
// straight after the number (\u8212-, \u8217'), and letters after it are text. Capitals
// belong to the letters: words such as \clwWidth would otherwise leave "Width" in the page.
ControlWord ReadControlWord(CurrentLine& line, std::size_t at, AtLineEnd atEnd) {
  const std::size_t join = line.NextJoinAfter(at);
  // Nearly every word lies whole in the loaded part of the line, with something after it: it
  // is read there in one pass. Where the loaded part ends first, the line may go on, and the
  // word is read again below, loading as it goes.
  const std::size_t limit = std::min(join, line.Loaded());
  const char* text = line.Data();
  std::size_t i = at + 1;
  while (i < limit && ClassOf(text[i]) == kLetter) ++i;
  std::size_t end = i;
  if (i < limit && text[i] == '-') ++i;
  const std::size_t firstDigit = i;
  while (i < limit && ClassOf(text[i]) == kDigit) ++i;
  if (i > firstDigit) end = i;
  ControlWord result;
  if (i < limit) {
    // The word and the character after it are loaded, and no join comes between them.
    result.SetWord(std::string_view(text + at + 1, end - at - 1), line.Loaded() - at - 1);
    result.end = end;
    result.spaceFollows = text[end] == ' ';
  } else if (limit == join || !line.Has(limit)) {
    result.SetWord(std::string_view(line.Data() + at + 1, end - at - 1));
    EndWord(result, line, end, join, atEnd);
  } else {
    ReadLongControlWord(result, line, at, atEnd, join);
  }
  return result;
}

void SkipGroup(CurrentLine& line) {
  std::int64_t depth = 0;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return;
      continue;
    }
    const std::string_view chunk = line.View(0, line.Loaded());
    std::size_t i = 0;
    for (; i < chunk.size(); ++i) {
      const char c = chunk[i];
      if (c == '{') {
        ++depth;
      } else if (c == '}') {
        if (--depth < 0) {
          line.Drop(i);
          return;
        }
      } else if (c == '\\') {
        break;
      }
    }
    line.Drop(i);
    if (i < chunk.size()) {
      if (StartsBin(line)) {
        SkipRawData(line);
      } else {
        line.Drop(1);
      }
    }
  }
}

std::size_t FindGroupEnd(CurrentLine& line, std::size_t from) {
  std::int64_t depth = 0;
  std::size_t i = from;
  for (;;) {
    if (!line.Has(i)) {
      if (!line.Append()) return CurrentLine::npos;
      continue;
    }
    const char c = line.At(i);
    if (c == '\\' && line.Has(i + 3) && line.At(i + 1) == 'b' && line.At(i + 2) == 'i' &&
        line.At(i + 3) == 'n') {
      i = SkipRawDataFrom(line, i);
      continue;
    }
    if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth < 0) {
      return i;
    }
    ++i;
  }
}

}  // namespace tessaly::rtf
