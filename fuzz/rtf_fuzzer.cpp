// Feeds arbitrary bytes to the RTF engine. The first byte chooses the options; the page must
// always come out closed.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

#include "rtf/r2hconv.h"

namespace {

// Keeps only the end of the page: enough to check that it is closed, without holding it.
class TailBuffer : public std::streambuf {
 public:
  const std::string& tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = static_cast<char>(c);
      Keep(std::string_view(&byte, 1));
    }
    return c;
  }
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    Keep(std::string_view(data, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  void Keep(std::string_view bytes) {
    tail_ += bytes;
    if (tail_.size() > 64) tail_.erase(0, tail_.size() - 64);
  }
  std::string tail_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tessaly::rtf::RtfOptions options;
  options.optimize = (data[0] & 1) != 0;
  options.onlyDefiniteOpt = (data[0] & 2) != 0;
  options.noFonts = (data[0] & 4) != 0;
  options.encoding = (data[0] & 8) != 0 ? tessaly::Encoding::Cp1252 : tessaly::Encoding::Utf8;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  TailBuffer sink;
  std::ostream out(&sink);
  tessaly::rtf::ConvertRtfToHtml(in, out, "fuzz.rtf", options);
  if (!sink.tail().ends_with("</BODY>\r\n</HTML>\r\n")) std::abort();
  return 0;
}
