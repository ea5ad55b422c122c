// The named entities of the document's punctuation marks, which both HTML writers write: every
// character set of a page can carry them.
#pragma once

#include <string_view>

#include "rtf/document_events.h"

namespace tessaly::rtf {

// The entity of a dash, a quote or a bullet; empty for the blanks, which each writer spells
// in its own way.
constexpr std::string_view PunctuationEntity(SpecialCharacter character) {
  switch (character) {
    case SpecialCharacter::EmDash:
      return "&mdash;";
    case SpecialCharacter::EnDash:
      return "&ndash;";
    case SpecialCharacter::LeftQuote:
      return "&lsquo;";
    case SpecialCharacter::RightQuote:
      return "&rsquo;";
    case SpecialCharacter::LeftDoubleQuote:
      return "&ldquo;";
    case SpecialCharacter::RightDoubleQuote:
      return "&rdquo;";
    case SpecialCharacter::Bullet:
      return "&bull;";
    case SpecialCharacter::Tab:
    case SpecialCharacter::NonBreakingSpace:
    case SpecialCharacter::EmSpace:
    case SpecialCharacter::EnSpace:
      break;
  }
  return {};
}

}  // namespace tessaly::rtf
