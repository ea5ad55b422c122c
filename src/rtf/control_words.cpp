#include "rtf/control_words.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "rtf/line_scan.h"
#include "rtf/paragraphs.h"
#include "rtf/render_text.h"

namespace tessaly::rtf {
namespace {

enum class Action {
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
  Quote,
  DoubleQuote,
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
};

// FNV-1a: control words are short, and a full-strength string hash costs more than the rest
// of the look-up.
struct WordHash {
  std::size_t operator()(std::string_view word) const {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return static_cast<std::size_t>(hash);
  }
};

const std::unordered_map<std::string_view, Action, WordHash>& WordTable() {
  static const std::unordered_map<std::string_view, Action, WordHash> table = {
      {"plain", Action::Plain},
      {"pard", Action::ParagraphReset},
      {"sectd", Action::ParagraphReset},
      {"v", Action::Hide},
      {"v0", Action::Show},
      {"caps", Action::Caps},
      {"caps0", Action::NoCaps},
      {"tab", Action::Tab},
      {"qc", Action::Center},
      {"qr", Action::Right},
      {"par", Action::ParagraphEnd},
      {"sect", Action::ParagraphEnd},
      {"line", Action::Line},
      {"page", Action::Page},
      {"emdash", Action::EmDash},
      {"endash", Action::EnDash},
      {"emspace", Action::EmSpace},
      {"enspace", Action::EnSpace},
      {"lquote", Action::Quote},
      {"rquote", Action::Quote},
      {"ldblquote", Action::DoubleQuote},
      {"rdblquote", Action::DoubleQuote},
      {"b", Action::Bold},
      {"b0", Action::NoBold},
      {"i", Action::Italic},
      {"i0", Action::NoItalic},
      {"ul", Action::Underline},
      {"uld", Action::Underline},
      {"uldash", Action::Underline},
      {"uldashd", Action::Underline},
      {"uldashdd", Action::Underline},
      {"uldb", Action::Underline},
      {"ulth", Action::Underline},
      {"ulwave", Action::Underline},
      {"ulnone", Action::NoUnderline},
      {"ul0", Action::NoUnderline},
      {"super", Action::Superscript},
      {"sub", Action::Subscript},
      {"nosupersub", Action::NoSuperSub},
      {"strike", Action::Strike},
      {"strikedl", Action::Strike},
      {"strike0", Action::NoStrike},
      {"strikedl0", Action::NoStrike},
  };
  return table;
}

constexpr int kMaxUnicodeSkip = 16;
constexpr char32_t kReplacement = 0xFFFD;

void Turn(bool& flag, bool on, ConversionState& state) {
  if (flag == on) return;
  flag = on;
  state.formatChanged = true;
}

void RenderUnlessHidden(std::string& out, std::string_view token, const Format& format,
                        ConversionState& state) {
  if (!format.hidden) RenderToken(out, token, format, state);
}

void ApplyAction(std::string& out, Action action, Format& format, ConversionState& state) {
  switch (action) {
    case Action::Plain:
      ResetFormat(format, ResetMode::Text);
      state.formatChanged = true;
      if (!state.tags.empty()) state.tags.CloseAllTags(out);
      break;
    case Action::ParagraphReset:
      ParagraphReset(out, format, state);
      break;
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
      RenderUnlessHidden(out, "&tab;", format, state);
      break;
    case Action::Center:
      format.alignCenter = true;
      break;
    case Action::Right:
      format.alignRight = true;
      break;
    case Action::ParagraphEnd:
      ParagraphEnd(out, format, state);
      break;
    case Action::Line:
      out += "<BR>";
      break;
    case Action::Page:
      out += "<BR><HR><BR>";
      break;
    case Action::EmDash:
      RenderUnlessHidden(out, "&emdash;", format, state);
      break;
    case Action::EnDash:
      RenderUnlessHidden(out, "&endash;", format, state);
      break;
    case Action::EmSpace:
      RenderUnlessHidden(out, "&emspace;", format, state);
      break;
    case Action::EnSpace:
      RenderUnlessHidden(out, "&enspace;", format, state);
      break;
    case Action::Quote:
      RenderUnlessHidden(out, "&quote;", format, state);
      break;
    case Action::DoubleQuote:
      RenderUnlessHidden(out, "&dblquote;", format, state);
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
    case Action::Superscript:
      Turn(format.superscript, true, state);
      break;
    case Action::Subscript:
      Turn(format.subscript, true, state);
      break;
    case Action::NoSuperSub:
      if (format.superscript || format.subscript) {
        state.formatChanged = true;
        format.superscript = format.subscript = false;
      }
      break;
    case Action::Strike:
    case Action::NoStrike:
      Turn(format.strike, action == Action::Strike, state);
      break;
  }
}

// \uN: N is a signed 16-bit value; the halves of a surrogate pair come as two words.
void ApplyUnicode(std::string& out, std::string_view word, const Format& format,
                  ConversionState& state) {
  const auto value = ParseNumber(word.substr(1));
  char32_t code = kReplacement;
  if (value && *value >= -32768 && *value <= 65535) {
    code = static_cast<char32_t>(*value < 0 ? *value + 65536 : *value);
  }
  CharacterState& chars = state.chars;
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (chars.highSurrogate != 0) RenderUnicode(out, kReplacement, format, state);
    chars.highSurrogate = code;
  } else if (code >= 0xDC00 && code <= 0xDFFF) {
    code = chars.highSurrogate != 0
               ? 0x10000 + ((chars.highSurrogate - 0xD800) << 10) + (code - 0xDC00)
               : kReplacement;
    chars.highSurrogate = 0;
    RenderUnicode(out, code, format, state);
  } else {
    if (chars.highSurrogate != 0) RenderUnicode(out, kReplacement, format, state);
    chars.highSurrogate = 0;
    RenderUnicode(out, code, format, state);
  }
  chars.fallbackToSkip = format.unicodeSkip;
}

bool ApplyExtensionWord(std::string& out, std::string_view word, Format& format,
                        ConversionState& state) {
  if (word.size() >= 2 && word[0] == 'u' && (IsDigit(word[1]) || word[1] == '-')) {
    ApplyUnicode(out, word, format, state);
    return true;
  }
  if (word.size() >= 3 && word.starts_with("uc") && IsDigit(word[2])) {
    format.unicodeSkip = std::clamp(NumberAfter(word, 2), 0, kMaxUnicodeSkip);
    return true;
  }
  if (word.starts_with("ansicpg")) {
    state.documentPage.Select(NumberAfter(word, 7));
    return true;
  }
  return false;
}

void ApplyFontWord(std::string_view word, Format& format, ConversionState& state) {
  if (word.size() < 2) return;
  if (IsDigit(word[1])) {
    const std::int32_t number = NumberAfter(word, 1);
    format.codeFont = number;
    if (state.options.noFonts) return;
    if (number != format.fontNumber) {
      format.fontNumber = number;
      state.formatChanged = true;
    }
  } else if (word[1] == 's') {
    const std::int32_t size = NumberAfter(word, 2) / 2;
    if (size != format.fontSize) {
      format.fontSize = size;
      state.formatChanged = true;
    }
  }
}

void ApplyColorWord(std::string_view word, Format& format, ConversionState& state) {
  const std::vector<std::int32_t>& colors = state.tables.colors;
  const std::int32_t number = NumberAfter(word, 2);
  if (colors.empty() || number < 0) return;
  const std::int32_t color = colors[std::min<std::size_t>(number, colors.size() - 1)];
  if (color != format.color) {
    format.color = color;
    state.formatChanged = true;
  }
}

}  // namespace

void ApplyControlWord(std::string& out, std::string_view word, Format& format,
                      ConversionState& state) {
  const auto& table = WordTable();
  if (const auto found = table.find(word); found != table.end()) {
    ApplyAction(out, found->second, format, state);
    return;
  }
  if (ApplyExtensionWord(out, word, format, state)) return;
  if (word.starts_with("up")) {
    Turn(format.superscript, true, state);
  } else if (word.starts_with("dn")) {
    Turn(format.subscript, true, state);
  } else if (word.size() >= 3 && word.starts_with("li") && IsDigit(word[2])) {
    LeftIndent(out, word, state);
  } else if (word.starts_with("fi")) {
    if (word.size() >= 3 && (word[2] == '-' || IsDigit(word[2]))) FirstLineIndent(word, state);
  } else if (word.starts_with("f")) {
    ApplyFontWord(word, format, state);
  } else if (word.starts_with("cf")) {
    ApplyColorWord(word, format, state);
  }
}

}  // namespace tessaly::rtf
