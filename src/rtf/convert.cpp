#include "rtf/convert.h"

#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>

#include "core/file_io.h"
#include "rtf/document_reader.h"
#include "rtf/html5_writer.h"
#include "rtf/html_writer.h"
#include "rtf/line_reader.h"

namespace tessaly::rtf {
namespace {

// No document needs a page of more than this many times its size: a page of tabs, the most
// output per byte that real text gives, is twelve times. Font names, number texts and styles
// are written again and again, each within its own limit, but together a small document could
// still ask for gigabytes; such a page is stopped instead of filling the disk or the memory of
// whoever opens it.
constexpr std::uint64_t kMaxPageFactor = 64;
constexpr std::uint64_t kPageAllowance = 1 << 20;

// Passes the page on while it stays within its allowance; the write that would go beyond it
// throws instead. Once stopped, the page may still be closed.
class BoundedPage : public std::streambuf {
 public:
  BoundedPage(std::ostream& out, const LineReader& reader, const std::string& inputName)
      : out_(out), reader_(reader), inputName_(inputName) {}

  void Release() { released_ = true; }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    written_ += static_cast<std::uint64_t>(size);
    if (!released_ && written_ > kMaxPageFactor * reader_.bytesRead() + kPageAllowance) {
      throw FileError("convert", inputName_,
                      "the page would grow beyond " + std::to_string(kMaxPageFactor) +
                          " times the size of the document");
    }
    // A failed output is reported by the caller from the stream's state.
    out_.write(data, size);
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    out_.flush();
    return 0;
  }

 private:
  std::ostream& out_;
  const LineReader& reader_;
  const std::string& inputName_;
  std::uint64_t written_ = 0;
  bool released_ = false;
};

std::unique_ptr<DocumentWriter> MakeWriter(std::ostream& page, const RtfOptions& options) {
  if (options.html5) return std::make_unique<Html5Writer>(page, options);
  return std::make_unique<HtmlWriter>(page, options);
}

}  // namespace

void ConvertToHtml(std::istream& rtf, std::ostream& html, std::string_view title,
                   const RtfOptions& options, const std::string& inputName,
                   const std::string& outputName) {
  LineReader reader(rtf);
  BoundedPage bounded(html, reader, inputName);
  std::ostream page(&bounded);
  page.exceptions(std::ios::badbit);
  const std::unique_ptr<DocumentWriter> writer = MakeWriter(page, options);
  DocumentReader document(reader, *writer, options);
  try {
    document.Read(title);
  } catch (...) {
    // A document that fails to read or outgrows its page still gets a closed page; an output
    // that failed takes nothing more, and its own error is the one to report.
    if (html.good()) {
      bounded.Release();
      page.clear();
      document.Finish();
    }
    throw;
  }
  document.Finish();
  if (reader.failed()) throw FileError("read", inputName, "input/output error");
  if (!html) throw FileError("write", outputName, "input/output error");
}

}  // namespace tessaly::rtf
