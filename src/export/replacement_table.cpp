/*
 * Escapes text through a table of 256 replacement strings, one per byte value. SetReplacement and
 * SetEncoding keep two flag arrays in step with the entries: replaces_ marks bytes whose entry
 * differs from the byte itself, and stops_ marks bytes where the scan must halt. AppendEscaped
 * copies runs of non-stopping bytes whole and writes entries at the stops. In UTF-8 mode it maps
 * each multi-byte character through UnicodeToCp1252 to find its entry.
 */
#include "export/replacement_table.h"

#include <utility>

namespace tessaly {
namespace {

// The entries that UseFullConversion writes; UseOptimalConversion writes seven of them and resets
// the rest, and the static_assert holds the count at 99.
constexpr std::pair<unsigned char, const char*> kNamedReferences[] = {
    {34, "&quot;"},    {38, "&amp;"},    {60, "&lt;"},      {62, "&gt;"},     {128, "&euro;"},
    {153, "&trade;"},  {161, "&iexcl;"}, {162, "&cent;"},   {163, "&pound;"}, {164, "&curren;"},
    {165, "&yen;"},    {166, "&brvbar;"}, {167, "&sect;"},  {168, "&uml;"},   {169, "&copy;"},
    {170, "&ordf;"},   {171, "&laquo;"}, {172, "&not;"},    {174, "&reg;"},   {175, "&macr;"},
    {176, "&deg;"},    {177, "&plusmn;"}, {178, "&sup2;"},  {179, "&sup3;"},  {180, "&acute;"},
    {181, "&micro;"},  {183, "&middot;"}, {184, "&cedil;"}, {185, "&sup1;"},  {186, "&ordm;"},
    {187, "&raquo;"},  {188, "&frac14;"}, {189, "&frac12;"}, {190, "&frac34;"}, {191, "&iquest;"},
    {192, "&Agrave;"}, {193, "&Aacute;"}, {194, "&Acirc;"}, {195, "&Atilde;"}, {196, "&Auml;"},
    {197, "&Aring;"},  {198, "&AElig;"}, {199, "&Ccedil;"}, {200, "&Egrave;"}, {201, "&Eacute;"},
    {202, "&Ecirc;"},  {203, "&Euml;"},  {204, "&Igrave;"}, {205, "&Iacute;"}, {206, "&Icirc;"},
    {207, "&Iuml;"},   {208, "&ETH;"},   {209, "&Ntilde;"}, {210, "&Ograve;"}, {211, "&Oacute;"},
    {212, "&Ocirc;"},  {213, "&Otilde;"}, {214, "&Ouml;"},  {215, "&times;"}, {216, "&Oslash;"},
    {217, "&Ugrave;"}, {218, "&Uacute;"}, {219, "&Ucirc;"}, {220, "&Uuml;"},  {221, "&Yacute;"},
    {222, "&THORN;"},  {223, "&szlig;"}, {224, "&agrave;"}, {225, "&aacute;"}, {226, "&acirc;"},
    {227, "&atilde;"}, {228, "&auml;"},  {229, "&aring;"},  {230, "&aelig;"}, {231, "&ccedil;"},
    {232, "&egrave;"}, {233, "&eacute;"}, {234, "&ecirc;"}, {235, "&euml;"},  {236, "&igrave;"},
    {237, "&iacute;"}, {238, "&icirc;"}, {239, "&iuml;"},   {240, "&eth;"},   {241, "&ntilde;"},
    {242, "&ograve;"}, {243, "&oacute;"}, {244, "&ocirc;"}, {245, "&otilde;"}, {246, "&ouml;"},
    {247, "&divide;"}, {248, "&oslash;"}, {249, "&ugrave;"}, {250, "&uacute;"}, {251, "&ucirc;"},
    {252, "&uuml;"},   {253, "&yacute;"}, {254, "&thorn;"}, {255, "&yuml;"}};
static_assert(std::size(kNamedReferences) == 99);

// The bytes that Optimal conversion replaces by an entity; the rest of its 99 bytes map to
// themselves.
bool KeptNamedUnderOptimal(unsigned char byte) {
  return byte == 34 || byte == 38 || byte == 60 || byte == 62 || byte == 153 || byte == 169 ||
         byte == 174;
}

}  // namespace

void ReplacementTable::SetReplacement(unsigned char byte, std::string_view text) {
  entries_[byte] = text;
  // An empty entry, or a one-byte entry equal to the byte itself, replaces nothing, so the byte is
  // copied as it stands.
  replaces_[byte] = !(text.empty() || (text.size() == 1 && static_cast<unsigned char>(text[0]) == byte));
  UpdateStops(byte);
}

void ReplacementTable::SetEncoding(Encoding encoding) {
  encoding_ = encoding;
  // Only bytes from 0x80 up depend on the encoding in UpdateStops, so the flags of the ASCII half
  // stay as they are.
  for (int byte = 0x80; byte < 0x100; ++byte) UpdateStops(static_cast<unsigned char>(byte));
}

void ReplacementTable::UpdateStops(unsigned char byte) {
  // In UTF-8 mode every byte from 0x80 up stops the scan, even with no replacement, so that a
  // multi-byte character is looked at whole; in Cp1252 mode only replacing bytes stop.
  stops_[byte] = replaces_[byte] || (byte >= 0x80 && encoding_ == Encoding::Utf8);
}

void ReplacementTable::UseOptimalConversion() {
  for (const auto& [byte, name] : kNamedReferences) {
    if (KeptNamedUnderOptimal(byte)) {
      SetReplacement(byte, name);
    } else {
      // A one-byte entry equal to the byte clears its replaces_ flag, undoing any entity set by an
      // earlier full conversion.
      SetReplacement(byte, std::string_view(reinterpret_cast<const char*>(&byte), 1));
    }
  }
}

void ReplacementTable::UseFullConversion() {
  for (const auto& [byte, name] : kNamedReferences) SetReplacement(byte, name);
}

EscapedText ReplacementTable::EscapeText(std::string_view text) const {
  EscapedText result;
  result.text.reserve(text.size());
  // Blankness is judged on the input text, before any entity is added.
  result.allBlanks = AppendEscaped(result.text, text);
  return result;
}

bool ReplacementTable::AppendEscaped(std::string& out, std::string_view text) const {
  const bool allBlanks = AllBlanks(text);
  std::size_t pos = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // With '<' mapped to "&lt;", the text "a<b" copies "a", appends "&lt;" at the stop, then copies
  // "b" on the next pass.
  while (pos < text.size()) {
    std::size_t stop = pos;
    // Four bytes a step while none of them stops: most text is copied as it is. The look-ups
    // are added, not joined by ||, so that no branch comes between them.
    while (stop + 4 <= text.size() && stops_[bytes[stop]] + stops_[bytes[stop + 1]] +
                                              stops_[bytes[stop + 2]] + stops_[bytes[stop + 3]] ==
                                          0) {
      stop += 4;
    }
    while (stop < text.size() && !stops_[bytes[stop]]) ++stop;
    out.append(text.data() + pos, stop - pos);
    if (stop == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[stop]);
    // Here a stop byte below 0x80, or any stop byte in Cp1252 mode, is a replacing byte, so its
    // entry is written in its place.
    if (byte < 0x80 || encoding_ == Encoding::Cp1252) {
      out += entries_[byte];
      pos = stop + 1;
      continue;
    }
    // In UTF-8 mode a high byte starts a sequence that is handled as one unit, and the scan
    // resumes after its last byte.
    const std::size_t length = Utf8SequenceLength(text, stop);
    AppendCharacter(out, text, stop, length);
    pos = stop + length;
  }
  return allBlanks;
}

void ReplacementTable::AppendCharacter(std::string& out, std::string_view text, std::size_t pos,
                                       std::size_t length) const {
  // A one-byte sequence is not mapped and is copied unchanged.
  if (length > 1) {
    const int byte = UnicodeToCp1252(DecodeUtf8(text, pos, length));
    // A negative result means no Cp1252 byte; then, or when that byte's entry replaces nothing,
    // the original UTF-8 bytes are kept.
    if (byte >= 0 && replaces_[byte]) {
      out += entries_[byte];
      return;
    }
  }
  out.append(text.substr(pos, length));
}

}  // namespace tessaly
