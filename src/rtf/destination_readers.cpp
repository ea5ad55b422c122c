#include "rtf/destination_readers.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/encoding.h"
#include "rtf/document_tables.h"
#include "rtf/line_scan.h"
#include "rtf/notes.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {
namespace {

// A drawing object's property name is a word; a longer one names nothing that is read here.
constexpr std::size_t kMaxPropertyName = 64;

// A title, author or subject is a line of the page's head; a longer one is cut.
constexpr std::size_t kMaxInfoText = 1024;
// Pictures' bytes go to the writer in pieces of this size, a multiple of three so that each
// piece but the last becomes whole base64 groups.
constexpr std::size_t kPictureChunk = 48 * 1024;

std::optional<InfoField> InfoFieldOf(std::string_view word) {
  if (word == "title") return InfoField::Title;
  if (word == "author") return InfoField::Author;
  if (word == "subject") return InfoField::Subject;
  return std::nullopt;
}

// The text of one information field in the output's character set, with the fallback
// characters of a \uN skipped.
class InfoText {
 public:
  explicit InfoText(ConversionState& state) : state_(state) {}

  void Byte(unsigned char byte) {
    if (Skipped()) return;
    if (state_.utf8() && byte >= 0x80) {
      Append(state_.documentPage.Decode(byte));
    } else if (text_.size() < kMaxInfoText) {
      text_ += static_cast<char>(byte);
    }
  }
  void Unicode(std::int32_t value) {
    const char32_t code = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (state_.utf8()) {
      Append(code);
    } else {
      const int byte = UnicodeToCp1252(code);
      if (text_.size() < kMaxInfoText) text_ += byte >= 0 ? static_cast<char>(byte) : '?';
    }
    skip_ = 1;
  }
  std::string Take() {
    skip_ = 0;
    return std::move(text_);
  }

 private:
  bool Skipped() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
  }
  void Append(char32_t code) {
    if (text_.size() < kMaxInfoText) AppendUtf8(text_, code);
  }

  ConversionState& state_;
  std::string text_;
  int skip_ = 0;
};

bool IsUnicodeWord(std::string_view word) {
  return word.size() >= 2 && word[0] == 'u' && (IsDigit(word[1]) || word[1] == '-');
}

// A control symbol of the information text: an escaped character or a coded byte; others
// are dropped.
void InfoSymbol(CurrentLine& line, std::optional<InfoText>& text) {
  const char symbol = line.At(1);
  if (symbol == '\'' && line.Has(3) && HexValue(line.At(2), line.At(3)) >= 0) {
    if (text) text->Byte(static_cast<unsigned char>(HexValue(line.At(2), line.At(3))));
    line.Drop(4);
    return;
  }
  if (text && (symbol == '\\' || symbol == '{' || symbol == '}')) {
    text->Byte(static_cast<unsigned char>(symbol));
  }
  line.Drop(2);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::int32_t Scaled(std::int64_t twips, std::int32_t percent) {
  const std::int64_t scaled = twips * (percent > 0 ? percent : 100) / 100;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, 0, INT32_MAX));
}

// What a picture group's words say before its data.
class PictureWords {
 public:
  void Apply(std::string_view word) {
    if (word == "pngblip") {
      look_.type = PictureLook::Type::Png;
    } else if (word == "jpegblip") {
      look_.type = PictureLook::Type::Jpeg;
    } else if (word == "emfblip") {
      look_.type = PictureLook::Type::Emf;
    } else if (word.starts_with("wmetafile")) {
      look_.type = PictureLook::Type::Wmf;
    } else if (word.starts_with("picwgoal")) {
      widthGoal_ = NumberAfter(word, 8);
    } else if (word.starts_with("pichgoal")) {
      heightGoal_ = NumberAfter(word, 8);
    } else if (word.starts_with("picscalex")) {
      scaleX_ = NumberAfter(word, 9, 100);
    } else if (word.starts_with("picscaley")) {
      scaleY_ = NumberAfter(word, 9, 100);
    } else if (word.starts_with("picw")) {
      width_ = NumberAfter(word, 4);
    } else if (word.starts_with("pich")) {
      height_ = NumberAfter(word, 4);
    }
  }

  // The size shown: the goal when the document gives one, else the picture's own size (in
  // pixels for bitmaps, hundredths of a millimetre for metafiles), scaled.
  PictureLook Look() const {
    PictureLook look = look_;
    look.width = Scaled(widthGoal_ > 0 ? widthGoal_ : OwnTwips(width_), scaleX_);
    look.height = Scaled(heightGoal_ > 0 ? heightGoal_ : OwnTwips(height_), scaleY_);
    return look;
  }

 private:
  std::int64_t OwnTwips(std::int32_t size) const {
    const std::int64_t own = std::max(size, 0);
    const bool metafile =
        look_.type == PictureLook::Type::Emf || look_.type == PictureLook::Type::Wmf;
    return metafile ? own * 1440 / 2540 : own * 15;
  }

  PictureLook look_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t widthGoal_ = 0;
  std::int32_t heightGoal_ = 0;
  std::int32_t scaleX_ = 100;
  std::int32_t scaleY_ = 100;
};

// Gives the writer the picture's start once, then its data in pieces.
class PictureStream {
 public:
  PictureStream(const Format& format, ConversionState& state) : format_(format), state_(state) {}

  void Start(const PictureWords& words) {
    if (started_) return;
    started_ = true;
    GivePendingNoteBreak(state_);
    state_.writer.StartPicture(format_, words.Look());
  }
  // The hexadecimal digits of the loaded text; returns how many characters were read, up to
  // the first that is neither a digit nor a blank.
  std::size_t Digits(std::string_view text) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      const int digit = HexDigit(c);
      if (digit < 0) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        break;
      }
      if (high_ < 0) {
        high_ = digit;
        continue;
      }
      bytes_ += static_cast<char>(high_ * 16 + digit);
      high_ = -1;
      if (bytes_.size() >= kPictureChunk) Hand();
    }
    return i;
  }
  void End(const PictureWords& words) {
    Start(words);
    Hand();
    state_.writer.EndPicture();
  }

 private:
  void Hand() {
    if (!bytes_.empty()) state_.writer.PictureData(bytes_);
    bytes_.clear();
  }

  const Format& format_;
  ConversionState& state_;
  bool started_ = false;
  int high_ = -1;
  std::string bytes_;
};

// The text of a property name group ({\sn pib}) from after its word to its closing brace,
// which is left on the line.
std::string ReadPropertyName(CurrentLine& line) {
  std::string name;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return name;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') return name;
    if (c == '{' || c == '\\') {
      SkipGroup(line);
      return {};
    }
    if (c != ' ' && c != '\r' && c != '\n' && name.size() < kMaxPropertyName) name += c;
    line.Drop(1);
  }
}

// A picture property's picture, read as the writer takes pictures or shown as a placeholder.
void ShapePicture(CurrentLine& line, const Format& format, ConversionState& state) {
  if (state.writer.TakesPictures()) {
    ReadPicture(line, format, state);
  } else {
    SkipGroup(line);
    SendPicture(format, state);
  }
}

}  // namespace

bool ReadShapeInstructions(CurrentLine& line, const Format& format, ConversionState& state) {
  line.Drop(10);
  int depth = 0;
  bool pictureProperty = false;
  bool given = false;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return given;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') {
      if (depth == 0) return given;
      --depth;
    } else if (c == '{') {
      ++depth;
    } else if (c == '\\' && line.Has(1) && IsLetter(line.At(1))) {
      const ControlWord word = TakeControlWord(line);
      if (word.spaceFollows) line.Drop(1);
      const std::string_view w = word.word();
      if (w == "sn") {
        pictureProperty = ReadPropertyName(line) == "pib";
      } else if (w == "pict" && pictureProperty) {
        pictureProperty = false;
        given = true;
        ShapePicture(line, format, state);
      } else if (w.starts_with("bin")) {
        // Raw data: the group it stands in holds nothing more to read.
        SkipGroup(line);
      }
      continue;
    } else if (c == '\\') {
      line.Drop(line.Has(1) ? 2 : 1);
      continue;
    }
    line.Drop(1);
  }
}

void ReadDocumentInfo(CurrentLine& line, ConversionState& state) {
  int depth = 0;
  int fieldDepth = 0;
  InfoField field = InfoField::Title;
  std::optional<InfoText> text;
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) return;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') {
      if (depth == 0) return;
      if (text && depth == fieldDepth) {
        state.writer.DocumentInfo(field, text->Take());
        text.reset();
      }
      --depth;
    } else if (c == '{') {
      ++depth;
    } else if (c == '\\' && line.Has(1) && line.NextJoinAfter(0) != 1) {
      if (!IsLetter(line.At(1))) {
        InfoSymbol(line, text);
        continue;
      }
      const ControlWord word = TakeControlWord(line);
      if (word.spaceFollows) line.Drop(1);
      const auto named = InfoFieldOf(word.word());
      if (!text && named && depth == 1) {
        field = *named;
        fieldDepth = depth;
        text.emplace(state);
      } else if (text && IsUnicodeWord(word.word())) {
        text->Unicode(std::clamp(NumberAfter(word.word(), 1), -32768, 65535));
      }
      continue;
    } else if (text && c != '\r' && c != '\n') {
      text->Byte(static_cast<unsigned char>(c));
    }
    line.Drop(1);
  }
}

void ReadPicture(CurrentLine& line, const Format& format, ConversionState& state) {
  PictureWords words;
  PictureStream stream(format, state);
  for (;;) {
    if (!line.Has(0)) {
      if (!line.Replace()) break;
      continue;
    }
    const char c = line.At(0);
    if (c == '}') break;
    if (c == '{') {
      // Groups inside a picture (its identifier, its properties) describe nothing it shows.
      line.Drop(1);
      SkipGroup(line);
      if (line.Has(0)) line.Drop(1);
    } else if (c == '\\' && line.Has(3) && line.At(1) == 'b' && line.At(2) == 'i' &&
               line.At(3) == 'n') {
      // Raw bytes instead of digits: rare enough to be shown as a picture without data.
      SkipGroup(line);
      break;
    } else if (c == '\\' && line.Has(1) && IsLetter(line.At(1))) {
      const ControlWord word = TakeControlWord(line);
      if (word.spaceFollows) line.Drop(1);
      words.Apply(word.word());
    } else if (c == '\\') {
      line.Drop(line.Has(1) ? 2 : 1);
    } else {
      stream.Start(words);
      const std::size_t read = stream.Digits(line.View(0, line.Loaded()));
      line.Drop(std::max<std::size_t>(read, 1));
    }
  }
  stream.End(words);
}

}  // namespace tessaly::rtf
