// What the page logic needs of a rich text view: show an RTF document formatted, or nothing.
#pragma once

#include <string>

namespace tessaly {

class RichView {
 public:
  virtual ~RichView() = default;
  // Shows the RTF file; throws FileError when it cannot be read.
  virtual void LoadRtfFile(const std::string& fileName) = 0;
  // Shows RTF held in memory.
  virtual void ShowRtf(const std::string& rtf) = 0;
  // The RTF last shown, as it was given; empty after Clear.
  virtual std::string Rtf() const = 0;
  virtual void Clear() = 0;
};

}  // namespace tessaly
