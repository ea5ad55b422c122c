// Feeds arbitrary syntax definitions and text to the definition reader, the grammar and the
// lexer. The input is a definition, a NUL byte and the text to scan with it; without a NUL
// the definition's own text is scanned. The definition is written into a folder of its own
// beside a copy of the installed def.lang, so that references to the shared styles and
// contexts resolve; every token must lie in its line, in order.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "langdef/definition_lexer.h"

namespace {

class CheckingSink final : public tessaly::TokenSink {
 public:
  explicit CheckingSink(std::size_t lineSize) : lineSize_(lineSize) {}
  void Take(std::span<const tessaly::Token> tokens) override {
    for (const tessaly::Token& token : tokens) {
      if (token.start < end_ || token.start + token.length > lineSize_) std::abort();
      end_ = token.start + token.length;
    }
  }

 private:
  std::size_t lineSize_;
  std::size_t end_ = 0;
};

std::string MakeFolder() {
  char path[] = "/tmp/tessaly-definition-fuzz-XXXXXX";
  if (::mkdtemp(path) == nullptr) std::abort();
  std::error_code error;
  std::filesystem::copy_file("/usr/share/gtksourceview-5/language-specs/def.lang",
                             std::string(path) + "/def.lang", error);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = MakeFolder();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string definition = input.substr(0, nul);
  const std::string_view text =
      nul == std::string::npos ? std::string_view(input) : std::string_view(input).substr(nul + 1);
  const std::string file = folder + "/t.lang";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << definition;
  try {
    const std::string id = tessaly::langdef::ReadDefinitionHeader(file).id;
    tessaly::langdef::DefinitionCatalog catalog({folder});
    const tessaly::langdef::DefinitionLexer lexer(catalog, id);
    tessaly::LexState state = lexer.InitialState();
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view line = text.substr(start, end - start);
      CheckingSink sink(line.size());
      state = lexer.ScanLine(line, state, tessaly::Encoding::Utf8, sink);
      start = end + 1;
    }
  } catch (const tessaly::langdef::DefinitionError&) {
    // A definition that cannot be used is refused with its reason: what the program does.
  }
  return 0;
}
