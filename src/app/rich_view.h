// What the page logic needs of a rich text view: show an RTF document formatted, or nothing.
#pragma once

#include <string>

namespace tessaly {

class RichView {
 public:
  virtual ~RichView() = default;
  // Shows the RTF file; throws FileError when it cannot be read.
  virtual void LoadRtfFile(const std::string& fileName) = 0;
  virtual void Clear() = 0;
};

}  // namespace tessaly
