// Checks that a highlighter scans real files soundly, shared by the per-language corpus tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_list.h"
#include "highlight/lexer.h"

namespace tessaly::test {

// The folder of a corpus assembled by tools/corpus/<name>.sh: $TESSALY_CORPUS_DIR/<name>
// when that variable is set, else <build>/corpus/<name>.
std::string CorpusFolder(const std::string& name);

// Whether the environment marks a CI run (CI=true). CI assembles every corpus before the
// tests, so there a missing corpus is a fault, not a reason to skip.
bool CorporaRequired();

// Ends a corpus test whose corpus is missing: skipped on a developer's machine, failed in CI.
#define TESSALY_CORPUS_MISSING(message)                              \
  do {                                                               \
    if (::tessaly::test::CorporaRequired()) FAIL() << message;       \
    GTEST_SKIP() << message;                                         \
  } while (false)

// Every regular file under the folder, recursively, sorted; empty when the folder is absent.
std::vector<std::string> CorpusFiles(const std::string& folder);

// Reads a corpus file as the program reads input: UTF-8, or Windows-1252 converted.
LineList ReadCorpusFile(const std::string& path);

// Scans the lines from the initial state, carrying it, and checks each line: the tokens
// follow one another without gap or overlap and cover the line exactly, no scan stalls (more
// tokens than a line can need), no token starts inside a UTF-8 character, and every token
// has a style (or none, for a lexer that leaves plain text unstyled, as the syntax
// definitions do). Gives "" when all holds, else what failed and where.
enum class Unstyled { kFault, kAllowed };
std::string CheckScan(const Lexer& lexer, const LineList& lines,
                      Unstyled unstyled = Unstyled::kFault);

}  // namespace tessaly::test
