/*
 * Turns RTF control words into changes of the Format and the ConversionState, and into writer
 * events. LookUpWord finds the words known by their whole text in a hash table built at compile
 * time from kWords. ApplyControlWord runs Look words through ApplyAction and sends every other
 * word through a switch on its first letter, where words are matched by their start and their
 * parameter. Bold, italic, underline, super- and subscript, strike, font, size and colour call the
 * writer's ChangeLook only when their value actually changes. Hidden, caps, alignment, small
 * capitals and paragraph layout are only stored.
 */
#include "rtf/control_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rtf/cell_definitions.h"
#include "rtf/line_scan.h"
#include "rtf/paragraphs.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

// Each Look word's effect; its value travels in KnownWord::action as a byte, so the enum has to
// stay within std::uint8_t.
enum class Action : std::uint8_t {
  Plain,
  ParagraphReset,
  Hide,
  Show,
  Caps,
  NoCaps,
  Tab,
  Center,
  Right,
  ParagraphEnd,
  Line,
  Page,
  EmDash,
  EnDash,
  EmSpace,
  EnSpace,
  LeftQuote,
  RightQuote,
  LeftDoubleQuote,
  RightDoubleQuote,
  Bullet,
  Bold,
  NoBold,
  Italic,
  NoItalic,
  Underline,
  NoUnderline,
  Superscript,
  Subscript,
  NoSuperSub,
  Strike,
  NoStrike,
  NestedCell,
  Justify,
  AlignLeft,
  SmallCaps,
  NoSmallCaps,
  PageBreakBefore,
};

struct WordEntry {
  std::string_view text;
  KnownWord known;
};

// Look and Role build the KnownWord kept in the table: a Look word carries its Action, and any
// other role carries 0.
constexpr KnownWord Look(Action action) {
  return {WordRole::Look, static_cast<std::uint8_t>(action)};
}

constexpr KnownWord Role(WordRole role) {
  return {role, 0};
}

// Words must be unique: LookUpWord returns the first match along a probe, so a second entry with
// the same text would never be found. Their order in the array only decides where collisions land.
constexpr std::array<WordEntry, 85> kWords = {{
    {"plain", Look(Action::Plain)},
    {"pard", Look(Action::ParagraphReset)},
    {"sectd", Look(Action::ParagraphReset)},
    {"v", Look(Action::Hide)},
    {"v0", Look(Action::Show)},
    {"caps", Look(Action::Caps)},
    {"caps0", Look(Action::NoCaps)},
    {"tab", Look(Action::Tab)},
    {"qc", Look(Action::Center)},
    {"qr", Look(Action::Right)},
    {"par", Look(Action::ParagraphEnd)},
    {"sect", Look(Action::ParagraphEnd)},
    {"line", Look(Action::Line)},
    {"page", Look(Action::Page)},
    {"emdash", Look(Action::EmDash)},
    {"endash", Look(Action::EnDash)},
    {"emspace", Look(Action::EmSpace)},
    {"enspace", Look(Action::EnSpace)},
    {"lquote", Look(Action::LeftQuote)},
    {"rquote", Look(Action::RightQuote)},
    {"ldblquote", Look(Action::LeftDoubleQuote)},
    {"rdblquote", Look(Action::RightDoubleQuote)},
    {"bullet", Look(Action::Bullet)},
    {"b", Look(Action::Bold)},
    {"b0", Look(Action::NoBold)},
    {"i", Look(Action::Italic)},
    {"i0", Look(Action::NoItalic)},
    {"ul", Look(Action::Underline)},
    {"uld", Look(Action::Underline)},
    {"uldash", Look(Action::Underline)},
    {"uldashd", Look(Action::Underline)},
    {"uldashdd", Look(Action::Underline)},
    {"uldb", Look(Action::Underline)},
    {"ulth", Look(Action::Underline)},
    {"ulwave", Look(Action::Underline)},
    {"ulnone", Look(Action::NoUnderline)},
    {"ul0", Look(Action::NoUnderline)},
    {"super", Look(Action::Superscript)},
    {"sub", Look(Action::Subscript)},
    {"nosupersub", Look(Action::NoSuperSub)},
    {"strike", Look(Action::Strike)},
    {"strikedl", Look(Action::Strike)},
    {"strike0", Look(Action::NoStrike)},
    {"nestcell", Look(Action::NestedCell)},
    {"strikedl0", Look(Action::NoStrike)},
    {"qj", Look(Action::Justify)},
    {"ql", Look(Action::AlignLeft)},
    {"scaps", Look(Action::SmallCaps)},
    {"scaps0", Look(Action::NoSmallCaps)},
    {"pagebb", Look(Action::PageBreakBefore)},
    {"fonttbl", Role(WordRole::FontTable)},
    {"colortbl", Role(WordRole::ColorTable)},
    {"stylesheet", Role(WordRole::StyleSheet)},
    {"trowd", Role(WordRole::RowDefinition)},
    {"fldrslt", Role(WordRole::FieldResult)},
    // Destinations whose groups hold no text of the page.
    {"bkmkend", Role(WordRole::Skip)},
    {"bkmkstart", Role(WordRole::Skip)},
    {"filetbl", Role(WordRole::Skip)},
    // Headers and footers repeat on every printed page: a page has no place for them.
    {"footer", Role(WordRole::Skip)},
    {"footerf", Role(WordRole::Skip)},
    {"footerl", Role(WordRole::Skip)},
    {"footerr", Role(WordRole::Skip)},
    {"footnote", Role(WordRole::Note)},
    {"header", Role(WordRole::Skip)},
    {"headerf", Role(WordRole::Skip)},
    {"headerl", Role(WordRole::Skip)},
    {"headerr", Role(WordRole::Skip)},
    {"info", Role(WordRole::SkipOutsideTable)},
    {"levelnumbers", Role(WordRole::Skip)},
    {"leveltext", Role(WordRole::Skip)},
    {"list", Role(WordRole::Skip)},
    {"listlevel", Role(WordRole::Skip)},
    {"listname", Role(WordRole::Skip)},
    {"listoverridetable", Role(WordRole::Skip)},
    {"listtable", Role(WordRole::Skip)},
    // What a reader that knows nested tables is to ignore.
    {"nonesttables", Role(WordRole::Skip)},
    {"pict", Role(WordRole::Picture)},
    {"pntext", Role(WordRole::ListText)},
    {"listtext", Role(WordRole::ListText)},
    {"pntxta", Role(WordRole::SkipInTable)},
    {"pntxtb", Role(WordRole::SkipInTable)},
    {"revtbl", Role(WordRole::Skip)},
    {"sp", Role(WordRole::Skip)},
    {"shprslt", Role(WordRole::ShapeResult)},
    {"template", Role(WordRole::Skip)},
}};

// Every control word is looked up, and most are not in the table: an open-addressed table
// built at compile time answers with one hash of a few letters and, mostly, one comparison.
constexpr std::size_t kSlots = 256;

// Hashes the length and the first, second and last letters, then masks to the 256 slots; the word
// must not be empty. For "b": 1*31 + 98*7 + 0*17 + 98*131 = 13555, and 13555 & 255 = 243.
constexpr std::size_t SlotOf(std::string_view word) {
  const auto letter = [word](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(word[i]));
  };
  const std::size_t second = word.size() > 1 ? letter(1) : 0;
  return (word.size() * 31 + letter(0) * 7 + second * 17 + letter(word.size() - 1) * 131) &
         (kSlots - 1);
}

// Linear probing: an entry whose slot is taken moves to the next slot, wrapping at 256. An empty
// text marks a free slot; with 85 words in 256 slots one always stays free, and that free slot
// ends every probe of LookUpWord.
constexpr std::array<WordEntry, kSlots> BuildSlots() {
  std::array<WordEntry, kSlots> slots{};
  for (const WordEntry& entry : kWords) {
    std::size_t i = SlotOf(entry.text);
    while (!slots[i].text.empty()) i = (i + 1) & (kSlots - 1);
    slots[i] = entry;
  }
  return slots;
}

constexpr std::array<WordEntry, kSlots> kSlotTable = BuildSlots();

// Words are a few letters long: compared in place rather than by a call.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

constexpr int kMaxUnicodeSkip = 16;
constexpr char32_t kReplacement = 0xFFFD;

// Tells the writer only when the value actually changes, so a repeated \b gives a single look
// change.
void Turn(bool& flag, bool on, ConversionState& state) {
  if (flag == on) return;
  flag = on;
  state.writer.ChangeLook();
}

void SendUnlessHidden(SpecialCharacter character, const Format& format, ConversionState& state) {
  if (!format.hidden) SendSpecial(character, format, state);
}

void ApplyAction(Action action, Format& format, ConversionState& state) {
  switch (action) {
    // \plain resets only the character look and keeps the paragraph's, then reports a look change
    // and ends the current look.
    case Action::Plain:
      ResetFormat(format, ResetMode::Text);
      state.writer.ChangeLook();
      state.writer.EndLook();
      break;
    case Action::ParagraphReset:
      ParagraphReset(format, state);
      break;
    // Hidden, caps, centre and right alignment are only stored here, with no ChangeLook.
    case Action::Hide:
      format.hidden = true;
      break;
    case Action::Show:
      format.hidden = false;
      break;
    case Action::Caps:
      format.caps = true;
      break;
    case Action::NoCaps:
      format.caps = false;
      break;
    case Action::Tab:
      SendUnlessHidden(SpecialCharacter::Tab, format, state);
      break;
    case Action::Center:
      format.alignCenter = true;
      break;
    case Action::Right:
      format.alignRight = true;
      break;
    case Action::ParagraphEnd:
      ParagraphEnd(format, state);
      break;
    case Action::Line:
      state.writer.LineBreak();
      break;
    case Action::Page:
      state.writer.PageBreak();
      break;
    case Action::EmDash:
      SendUnlessHidden(SpecialCharacter::EmDash, format, state);
      break;
    case Action::EnDash:
      SendUnlessHidden(SpecialCharacter::EnDash, format, state);
      break;
    case Action::EmSpace:
      SendUnlessHidden(SpecialCharacter::EmSpace, format, state);
      break;
    case Action::EnSpace:
      SendUnlessHidden(SpecialCharacter::EnSpace, format, state);
      break;
    case Action::LeftQuote:
      SendUnlessHidden(SpecialCharacter::LeftQuote, format, state);
      break;
    case Action::RightQuote:
      SendUnlessHidden(SpecialCharacter::RightQuote, format, state);
      break;
    case Action::LeftDoubleQuote:
      SendUnlessHidden(SpecialCharacter::LeftDoubleQuote, format, state);
      break;
    case Action::RightDoubleQuote:
      SendUnlessHidden(SpecialCharacter::RightDoubleQuote, format, state);
      break;
    case Action::Bullet:
      SendUnlessHidden(SpecialCharacter::Bullet, format, state);
      break;
    case Action::Bold:
    case Action::NoBold:
      Turn(format.bold, action == Action::Bold, state);
      break;
    case Action::Italic:
    case Action::NoItalic:
      Turn(format.italic, action == Action::Italic, state);
      break;
    case Action::Underline:
    case Action::NoUnderline:
      Turn(format.underline, action == Action::Underline, state);
      break;
    // \super and \sub only switch on; \nosupersub is the word here that switches either of them
    // off.
    case Action::Superscript:
      Turn(format.superscript, true, state);
      break;
    case Action::Subscript:
      Turn(format.subscript, true, state);
      break;
    // Both flags go off together with a single look change, and only when one of them was on.
    case Action::NoSuperSub:
      if (format.superscript || format.subscript) {
        state.writer.ChangeLook();
        format.superscript = format.subscript = false;
      }
      break;
    case Action::Strike:
    case Action::NoStrike:
      Turn(format.strike, action == Action::Strike, state);
      break;
    // The current look is ended before the nested cell is.
    case Action::NestedCell:
      state.writer.EndLook();
      state.writer.EndNestedCell();
      break;
    // The classic page knows only centred and right-aligned paragraphs: these change nothing
    // of what it shows.
    case Action::Justify:
      format.paragraph.justify = true;
      break;
    case Action::AlignLeft:
      format.paragraph.justify = false;
      break;
    case Action::SmallCaps:
    case Action::NoSmallCaps:
      format.smallCaps = action == Action::SmallCaps;
      break;
    case Action::PageBreakBefore:
      format.paragraph.pageBreakBefore = true;
      break;
  }
}

// \uN: N is a signed 16-bit value; the halves of a surrogate pair come as two words.
void ApplyUnicode(std::string_view word, const Format& format, ConversionState& state) {
  const auto value = ParseNumber(word.substr(1));
  char32_t code = kReplacement;
  if (value && *value >= -32768 && *value <= 65535) {
    code = static_cast<char32_t>(*value < 0 ? *value + 65536 : *value);
  }
  CharacterState& chars = state.chars;
  // A high surrogate is held until its low half arrives; a second high half first sends the held
  // one as U+FFFD.
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (chars.highSurrogate != 0) SendUnicode(kReplacement, format, state);
    chars.highSurrogate = code;
  } else if (code >= 0xDC00 && code <= 0xDFFF) {
    // The halves combine as 0x10000 + (high - 0xD800) * 1024 + (low - 0xDC00), so 0xD83D with
    // 0xDE00 gives 0x1F600. A low half with nothing held becomes U+FFFD.
    code = chars.highSurrogate != 0
               ? 0x10000 + ((chars.highSurrogate - 0xD800) << 10) + (code - 0xDC00)
               : kReplacement;
    chars.highSurrogate = 0;
    SendUnicode(code, format, state);
  } else {
    // Any other character first sends a held high half as U+FFFD.
    if (chars.highSurrogate != 0) SendUnicode(kReplacement, format, state);
    chars.highSurrogate = 0;
    SendUnicode(code, format, state);
  }
  chars.fallbackToSkip = format.unicodeSkip;
}

void ApplyFontWord(std::string_view word, Format& format, ConversionState& state) {
  if (word.size() < 2) return;
  // \fN always sets the decoding font, even when faces are ignored, so 8-bit text keeps its
  // character set; the look's font changes only when fonts are kept.
  if (IsDigit(word[1])) {
    const std::int32_t number = NumberAfter(word, 1);
    format.codeFont = number;
    if (state.options.noFonts) return;
    if (number != format.fontNumber) {
      format.fontNumber = number;
      state.writer.ChangeLook();
    }
  } else if (word[1] == 's') {
    // \fsN counts half-points: \fs24 gives 12, and \fs25 also gives 12 by integer division.
    const std::int32_t size = NumberAfter(word, 2) / 2;
    if (size != format.fontSize) {
      format.fontSize = size;
      state.writer.ChangeLook();
    }
  }
}

void ApplyColorWord(std::string_view word, Format& format, ConversionState& state) {
  const std::vector<std::int32_t>& colors = state.tables.colors;
  // A \cfN beyond the table takes its last colour, so with three colours \cf7 gives colors[2];
  // \cf0 takes colors[0], unlike TableColor. An empty table or a negative number changes nothing.
  const std::int32_t number = NumberAfter(word, 2);
  if (colors.empty() || number < 0) return;
  const std::int32_t color = colors[std::min<std::size_t>(number, colors.size() - 1)];
  if (color != format.color) {
    format.color = color;
    state.writer.ChangeLook();
  }
}

// A number word's parameter when the word is `name` followed by a number (or nothing, which
// counts as `fallback`); nullopt for any other word.
std::optional<std::int32_t> ParameterOf(std::string_view word, std::string_view name,
                                        std::int32_t fallback = 0) {
  // For the name "li": "li360" gives 360, "li" gives the fallback, and "list" gives nullopt
  // because a letter follows the name.
  if (!word.starts_with(name)) return std::nullopt;
  const std::string_view rest = word.substr(name.size());
  if (rest.empty()) return fallback;
  if (rest[0] != '-' && !IsDigit(rest[0])) return std::nullopt;
  return ParseNumber(rest).value_or(fallback);
}

// A colour of the table by its number; 0, the automatic colour, and numbers beyond the table
// are none.
std::int32_t TableColor(std::int32_t number, const ConversionState& state) {
  const std::vector<std::int32_t>& colors = state.tables.colors;
  if (number <= 0 || static_cast<std::size_t>(number) >= colors.size()) return -1;
  return colors[number];
}

// The paragraph's spacing and line height.
void ApplySpacingWord(std::string_view word, ParagraphLook& paragraph) {
  // \sl is tried before \slmult, and ParameterOf still tells them apart because "mult" is no
  // number; a bare \slmult counts as 1, so lineMultiple turns on.
  if (const auto value = ParameterOf(word, "sb")) {
    paragraph.spaceBefore = *value;
  } else if (const auto after = ParameterOf(word, "sa")) {
    paragraph.spaceAfter = *after;
  } else if (const auto line = ParameterOf(word, "sl")) {
    paragraph.lineSpacing = *line;
  } else if (const auto multiple = ParameterOf(word, "slmult", 1)) {
    paragraph.lineMultiple = *multiple != 0;
  }
}

void ApplyBackgroundWord(std::string_view word, std::size_t nameLength, Format& format,
                         const ConversionState& state) {
  // nameLength is the number of letters before the parameter: 9 for highlight, 7 for chcbpat, 2
  // for cb.
  format.background = TableColor(NumberAfter(word, nameLength), state);
}

void ApplyPageWord(std::string_view word, std::string_view name, PageDimension dimension,
                   ConversionState& state) {
  // The word needs a number after its name, so a bare \margl sends nothing.
  if (const auto twips = ParameterOf(word, name); twips && word.size() > name.size()) {
    state.writer.PageSize(dimension, *twips);
  }
}

// \outlinelevelN: levels 0 to 8 are headings 1 to 9, 9 is body text.
void ApplyOutlineLevel(std::int32_t level, Format& format) {
  // \outlinelevel2 gives heading 3; 9 and negative levels give 0, which is body text.
  format.paragraph.headingLevel = level >= 0 && level < 9 ? level + 1 : 0;
}

}  // namespace

KnownWord LookUpWord(std::string_view word) {
  // The probe starts at the word's hash slot and walks on until it finds a match or a free slot; a
  // free slot means the word is absent and keeps the Unknown role.
  if (word.empty()) return {};
  for (std::size_t i = SlotOf(word); !kSlotTable[i].text.empty(); i = (i + 1) & (kSlots - 1)) {
    if (SameWord(kSlotTable[i].text, word)) return kSlotTable[i].known;
  }
  return {};
}

void ApplyControlWord(std::string_view word, Format& format, ConversionState& state) {
  ApplyControlWord(word, LookUpWord(word), format, state);
}

void ApplyControlWord(std::string_view word, KnownWord known, Format& format,
                      ConversionState& state) {
  // Look words are complete once ApplyAction has run; every other role, Unknown included, still
  // goes through the letter switch below.
  if (known.role == WordRole::Look) {
    ApplyAction(static_cast<Action>(known.action), format, state);
    return;
  }
  if (word.empty()) return;
  // The words known by their start, sorted by first letter so that a word is compared only
  // with the starts it can have.
  switch (word[0]) {
    case 'u':
      if (word.size() >= 2 && (IsDigit(word[1]) || word[1] == '-')) {
        ApplyUnicode(word, format, state);
      } else if (word.size() >= 3 && word[1] == 'c' && IsDigit(word[2])) {
        format.unicodeSkip = std::clamp(NumberAfter(word, 2), 0, kMaxUnicodeSkip);
      } else if (word.starts_with("up")) {
        Turn(format.superscript, true, state);
      }
      break;
    case 'a':
      // Select keeps the current page when the number is not positive or cannot be converted.
      if (word.starts_with("ansicpg")) state.documentPage.Select(NumberAfter(word, 7));
      break;
    case 'd':
      // Any word starting with "dn" switches subscript on; \deffN sets the default font, and a
      // bare \deff sets 0.
      if (word.starts_with("dn")) {
        Turn(format.subscript, true, state);
      } else if (const auto font = ParameterOf(word, "deff")) {
        state.defaultFont = *font;
      }
      break;
    case 'm':
      // Each call acts only when the word is its name followed by a number, so at most one of the
      // three acts.
      ApplyPageWord(word, "margl", PageDimension::MarginLeft, state);
      ApplyPageWord(word, "margr", PageDimension::MarginRight, state);
      ApplyPageWord(word, "margt", PageDimension::MarginTop, state);
      break;
    case 'p':
      ApplyPageWord(word, "paperw", PageDimension::Width, state);
      break;
    case 'l':
      // \liN stores the indent; LeftIndent is called only when a digit follows the name, so a
      // negative \li-N indent is stored without that call.
      if (const auto indent = ParameterOf(word, "li")) {
        format.paragraph.leftIndent = *indent;
        if (word.size() >= 3 && IsDigit(word[2])) LeftIndent(word, state);
      } else if (const auto list = ParameterOf(word, "ls")) {
        format.paragraph.list = *list;
      } else if (word == "listtext") {
        format.listText = true;
      }
      break;
    case 'i':
      // List levels are clamped to 0..8 and table depths to 0..64.
      if (const auto level = ParameterOf(word, "ilvl")) {
        format.paragraph.listLevel = std::clamp(*level, 0, 8);
      } else if (const auto depth = ParameterOf(word, "itap")) {
        format.paragraph.tableDepth = std::clamp(*depth, 0, 64);
      }
      break;
    case 'r':
      if (const auto indent = ParameterOf(word, "ri")) format.paragraph.rightIndent = *indent;
      break;
    case 's':
      ApplySpacingWord(word, format.paragraph);
      break;
    case 'h':
      if (word.starts_with("highlight")) ApplyBackgroundWord(word, 9, format, state);
      break;
    case 'o':
      if (const auto level = ParameterOf(word, "outlinelevel")) ApplyOutlineLevel(*level, format);
      break;
    case 'f':
      // Words starting with "fi" never reach ApplyFontWord; only \fiN and \fi-N set the first-line
      // indent.
      if (word.starts_with("fi")) {
        if (word.size() >= 3 && (word[2] == '-' || IsDigit(word[2]))) {
          format.paragraph.firstIndent = NumberAfter(word, 2);
          FirstLineIndent(word, state);
        }
      } else {
        ApplyFontWord(word, format, state);
      }
      break;
    case 'c':
      // Colour and background words are tried first; \cb needs a number or nothing after it, so
      // other c words such as \cellx go to the cell definition.
      if (word.starts_with("cf")) {
        ApplyColorWord(word, format, state);
      } else if (word.starts_with("chcbpat")) {
        ApplyBackgroundWord(word, 7, format, state);
      } else if (ParameterOf(word, "cb")) {
        ApplyBackgroundWord(word, 2, format, state);
      } else {
        ApplyCellWord(word, state);
      }
      break;
    // b and t words that are not Look words, such as the border and row words, go to the cell
    // definition, which ignores the words it does not know.
    case 'b':
    case 't':
      ApplyCellWord(word, state);
      break;
    default:
      break;
  }
}

}  // namespace tessaly::rtf
