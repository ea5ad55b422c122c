// The options of one RTF conversion.
#pragma once

#include <string>
#include <vector>

#include "core/encoding.h"

namespace tessaly::rtf {

struct RtfOptions {
  // Font faces are ignored: no FONT FACE tag is written.
  bool noFonts = false;
  // Redundant tag pairs and the collected size, colour and face patterns are removed.
  bool optimize = false;
  // With optimize, only removals that never change the meaning are made.
  bool onlyDefiniteOpt = false;
  // An HTML5 page with CSS and semantic elements instead of the classic tags; the optimizing
  // options belong to the classic tags and change nothing here.
  bool html5 = false;
  // UTF-8 writes every character as UTF-8 and declares the charset; cp1252 keeps the bytes.
  Encoding encoding = Encoding::Utf8;
};

// Turns on each option whose word ("noFonts", "optimize", "onlyDefiniteOpt") is in the list;
// other words are ignored.
RtfOptions ParseOptionWords(const std::vector<std::string>& words,
                            Encoding encoding = Encoding::Utf8);

}  // namespace tessaly::rtf
