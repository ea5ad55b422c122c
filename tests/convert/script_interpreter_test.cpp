// The generated Perl, PHP and JavaScript programs are run by the real interpreters: what they
// print must be the HTML they were made from, byte for byte.
#include <gtest/gtest.h>

#include "convert/html_to_script.h"
#include "core/file_io.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

// A browser's document, enough for the generated program.
constexpr std::string_view kDocumentShim =
    "const document = {\n"
    "  writeln: (text) => process.stdout.write(text + \"\\n\"),\n"
    "};\n";

struct Interpreter {
  ScriptTarget target;
  const char* program;
  const char* fileName;
};

constexpr Interpreter kInterpreters[] = {
    {ScriptTarget::Perl, "perl", "page.pl"},
    {ScriptTarget::Php, "php", "page.php"},
    {ScriptTarget::JavaScript, "node", "page.js"},
};

// The program text an interpreter runs. For JavaScript that is the content of the script
// element, as a browser would run it.
std::string ProgramText(const Interpreter& interpreter, const LineList& html) {
  LineList script = ConvertHtmlToScript(html, interpreter.target);
  script.writeLfOnly = true;
  if (interpreter.target != ScriptTarget::JavaScript) return JoinLines(script);
  script.lines.erase(script.lines.begin());
  script.lines.pop_back();
  return std::string(kDocumentShim) + JoinLines(script);
}

void ExpectPrintsItsInput(const LineList& html, const std::string& label) {
  const std::string expected = JoinLines(LineList{html.lines, true});
  for (const Interpreter& interpreter : kInterpreters) {
    test::TempDir dir;
    const std::string file = dir.File(interpreter.fileName);
    test::WriteFile(file, ProgramText(interpreter, html));
    const test::CommandResult run = test::RunProgram({interpreter.program, file});
    ASSERT_NE(run.exitCode, -1) << interpreter.program
                                << " is not installed; tools/install-deps.sh installs it";
    EXPECT_EQ(run.exitCode, 0) << interpreter.program << " on " << label << ": " << run.err;
    EXPECT_EQ(run.out, expected) << interpreter.program << " on " << label;
  }
}

TEST(ScriptInterpreters, PrintTheHtmlExactly) {
  const std::string path = test::DataPath("convert/printable.html");
  ExpectPrintsItsInput(ReadLineListFile(path, Encoding::Utf8), path);
}

TEST(ScriptInterpreters, EdgeLines) {
  ExpectPrintsItsInput(LineList{{}, true}, "no lines");
  ExpectPrintsItsInput(LineList{{"", "a\rb", "\\", "$", "@", "\"", "</", "%>"}, true},
                       "edge lines");
}

}  // namespace
}  // namespace tessaly
