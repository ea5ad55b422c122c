// Behaviour of the SQL lexer: its attribute table, the keyword lists of all eight dialects,
// what each dialect scans differently, and golden dumps of the Oracle and MySQL dialects (the
// registry builds only the Sybase lexer, whose golden the shared harness scans).
#include "highlight/sql_lexer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "highlight/language_registry.h"
#include "highlight/sql_word_lists.h"
#include "highlight/token_dump.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

constexpr SqlDialect kDialects[] = {
    SqlDialect::kStandard, SqlDialect::kInterbase6, SqlDialect::kMsSql7, SqlDialect::kMySql,
    SqlDialect::kOracle,   SqlDialect::kSybase,     SqlDialect::kIngres, SqlDialect::kMsSql2000,
};

std::string Dump(const SqlLexer& lexer, std::string_view line, LexState state = SqlLexer::kNormal,
                 Encoding encoding = Encoding::Utf8) {
  std::string out;
  AppendLineTokens(lexer, line, 1, state, encoding, out);
  return out;
}

std::string Dump(std::string_view line, LexState state = SqlLexer::kNormal,
                 Encoding encoding = Encoding::Utf8) {
  return Dump(SqlLexer(), line, state, encoding);
}

// The words of a list as a dialect reads them: "@" belongs to a word only in the Microsoft
// dialects and separates words elsewhere.
std::vector<std::string> ListWords(std::string_view list, SqlDialect dialect) {
  const bool at = dialect == SqlDialect::kMsSql7 || dialect == SqlDialect::kMsSql2000;
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(list) + ",") {
    if (c == ',' || (c == '@' && !at)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

TEST(SqlLexer, AttributeTableInOrderWithTheLanguageLook) {
  const struct {
    const char* name;
    FontStyles style;
  } expected[] = {
      {"Comment", kItalic},
      {"Data type", kBold},
      {"Default packages", kBold},
      {"Exception", kItalic},
      {"Function", kBold},
      {"Identifier", 0},
      {"Number", 0},
      {"Reserved word", kBold},
      {"Reserved word (PL/SQL)", kBold},
      {"Space", 0},
      {"SQL*Plus command", kBold},
      {"String", 0},
      {"Symbol", 0},
      {"Variable", 0},
  };
  const std::span<const StyleSpec> styles = SqlLexer().Styles();
  ASSERT_EQ(styles.size(), std::size(expected));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
  const LanguageInfo* language = FindLanguage("SQL");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csSQL");
  const auto* sql = dynamic_cast<const SqlLexer*>(&language->lexer());
  ASSERT_NE(sql, nullptr);
  EXPECT_EQ(sql->dialect(), SqlDialect::kEveryDialect);
}

// The Code Exporter's SQL keeps the Sybase list it always had: every word of it must be a
// reserved word, in any letter case, and near misses must not be.
TEST(SqlLexer, SybaseWordsStayReservedWordsInAnyCase) {
  const std::vector<std::string> words =
      ListWords(SqlWordLists(SqlDialect::kSybase)[0].words, SqlDialect::kSybase);
  EXPECT_EQ(words.size(), 373u);
  for (const std::string& word : words) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& form : {word, upper}) {
      EXPECT_EQ(Dump(form), "1:0 tkKey [Reserved word] \"" + form + "\"\n1 range 0\n");
    }
  }
  for (const char* word : {"selectx", "my_table", "sel", "selec", "zones", "e5"}) {
    EXPECT_EQ(Dump(word),
              "1:0 tkIdentifier [Identifier] \"" + std::string(word) + "\"\n1 range 0\n");
  }
}

// Each dialect gives each list's words their kind; a word of another kind's list must not
// shadow it.
TEST(SqlLexer, EveryDialectGivesEachListsWordsTheirKind) {
  for (const SqlDialect dialect : kDialects) {
    const SqlLexer lexer(dialect);
    EXPECT_EQ(lexer.dialect(), dialect);
    for (const SqlWordList& list : SqlWordLists(dialect)) {
      for (const std::string& word : ListWords(list.words, dialect)) {
        const std::string dump = Dump(lexer, word);
        // SQL Server 2000 scans "@@" names as variables, list or not.
        const bool variable = dialect == SqlDialect::kMsSql2000 && word.front() == '@';
        const std::string kind(lexer.KindName(variable ? SqlLexer::kVariable : list.kind));
        EXPECT_TRUE(dump.starts_with("1:0 " + kind + " ["))
            << static_cast<int>(dialect) << ": " << dump;
        EXPECT_NE(dump.find("] \"" + word), std::string::npos) << dump;
      }
    }
  }
}

// The other dialects' words join Sybase's with their kinds; their functions stay names, as
// they are as often columns.
TEST(SqlLexer, CodeExporterKnowsEveryDialectsWords) {
  const struct {
    const char* word;
    const char* kind;
  } cases[] = {
      {"FUNCTION", "tkKey [Reserved word]"},
      {"select", "tkKey [Reserved word]"},
      {"varchar2", "tkDatatype [Data type]"},
      {"dbms_output", "tkDefaultPackage [Default packages]"},
      {"no_data_found", "tkException [Exception]"},
      {"count", "tkKey [Reserved word]"},
      {"user_id", "tkIdentifier [Identifier]"},
      {"rem", "tkIdentifier [Identifier]"},
      {"spool", "tkIdentifier [Identifier]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dump(c.word), "1:0 " + std::string(c.kind) + " \"" + c.word + "\"\n1 range 0\n")
        << c.word;
  }
}

TEST(SqlLexer, NumbersOfEveryForm) {
  EXPECT_EQ(Dump("1.5e-3+.5-0x1F*2"),
            "1:0 tkNumber [Number] \"1.5e-3\"\n1:6 tkSymbol [Symbol] \"+\"\n"
            "1:7 tkNumber [Number] \".5\"\n1:9 tkSymbol [Symbol] \"-\"\n"
            "1:10 tkNumber [Number] \"0x1F\"\n1:14 tkSymbol [Symbol] \"*\"\n"
            "1:15 tkNumber [Number] \"2\"\n1 range 0\n");
}

// A backslash escapes the quote after it when the string goes on after that quote (MySQL's
// 'can\'t'), and never ends a string that ends with it ('C:\'); E'...' escapes always.
TEST(SqlLexer, BackslashesInStrings) {
  EXPECT_EQ(Dump("'can\\'t' 'C:\\', E'a\\'b'"),
            "1:0 tkString [String] \"'can\\\\'t'\"\n1:8 tkSpace [Space] \" \"\n"
            "1:9 tkString [String] \"'C:\\\\'\"\n1:14 tkSymbol [Symbol] \",\"\n"
            "1:15 tkSpace [Space] \" \"\n1:16 tkIdentifier [Identifier] \"E\"\n"
            "1:17 tkString [String] \"'a\\\\'b'\"\n1 range 0\n");
  // Other dialects keep the standard rule: a backslash is text.
  EXPECT_EQ(Dump(SqlLexer(SqlDialect::kSybase), "'a\\'b'"),
            "1:0 tkString [String] \"'a\\\\'\"\n1:4 tkIdentifier [Identifier] \"b\"\n"
            "1:5 tkString [String] \"'\"\n1 range 2\n");
}

// A $tag$ body is code that only the same tag closes; a quote inside it cannot run past a
// tag.
TEST(SqlLexer, DollarQuotedBodies) {
  const std::string dump =
      DumpTokens(SqlLexer(), SplitLines("AS $body$\nRETURN $$it's$$ || $1;\nSELECT 'x\n"
                                        "y$body$ LANGUAGE sql;\n"));
  const LexState body = 699226880;  // kDollarBody and the hash of $body$
  ASSERT_NE(body & SqlLexer::kDollarBody, 0u);
  EXPECT_EQ(dump,
            "1:0 tkKey [Reserved word] \"AS\"\n1:2 tkSpace [Space] \" \"\n"
            "1:3 tkString [String] \"$body$\"\n1 range " +
                std::to_string(body) +
                "\n"
                "2:0 tkKey [Reserved word] \"RETURN\"\n2:6 tkSpace [Space] \" \"\n"
                "2:7 tkString [String] \"$$\"\n2:9 tkIdentifier [Identifier] \"it\"\n"
                "2:11 tkString [String] \"'s\"\n2:13 tkString [String] \"$$\"\n"
                "2:15 tkSpace [Space] \" \"\n"
                "2:16 tkSymbol [Symbol] \"||\"\n2:18 tkSpace [Space] \" \"\n"
                "2:19 tkVariable [Variable] \"$1\"\n2:21 tkSymbol [Symbol] \";\"\n"
                "2 range " +
                std::to_string(body) +
                "\n"
                "3:0 tkKey [Reserved word] \"SELECT\"\n3:6 tkSpace [Space] \" \"\n"
                "3:7 tkString [String] \"'x\"\n3 range " +
                std::to_string(body | SqlLexer::kSingleQuoted) +
                "\n"
                "4:0 tkString [String] \"y\"\n4:1 tkString [String] \"$body$\"\n"
                "4:7 tkSpace [Space] \" \"\n4:8 tkKey [Reserved word] \"LANGUAGE\"\n"
                "4:16 tkSpace [Space] \" \"\n4:17 tkKey [Reserved word] \"sql\"\n"
                "4:20 tkSymbol [Symbol] \";\"\n4 range 0\n");
}

TEST(SqlLexer, DialectsScanVariablesAndCommentsTheirOwnWay) {
  const SqlLexer msSql7(SqlDialect::kMsSql7);
  EXPECT_EQ(Dump(msSql7, "@@ROWCOUNT @@nosuch @v@w"),
            "1:0 tkFunction [Function] \"@@ROWCOUNT\"\n"
            "1:10 tkSpace [Space] \" \"\n"
            "1:11 tkIdentifier [Identifier] \"@@nosuch\"\n"
            "1:19 tkSpace [Space] \" \"\n"
            "1:20 tkVariable [Variable] \"@v@w\"\n1 range 0\n");
  const SqlLexer msSql2000(SqlDialect::kMsSql2000);
  EXPECT_EQ(Dump(msSql2000, "@@rowcount getutcdate()"),
            "1:0 tkVariable [Variable] \"@@rowcount\"\n"
            "1:10 tkSpace [Space] \" \"\n"
            "1:11 tkFunction [Function] \"getutcdate\"\n"
            "1:21 tkSymbol [Symbol] \"(\"\n"
            "1:22 tkSymbol [Symbol] \")\"\n1 range 0\n");
  const SqlLexer ingres(SqlDialect::kIngres);
  EXPECT_EQ(Dump(ingres, ":host @v"),
            "1:0 tkVariable [Variable] \":host\"\n"
            "1:5 tkSpace [Space] \" \"\n"
            "1:6 tkVariable [Variable] \"@v\"\n1 range 0\n");
  const SqlLexer oracle(SqlDialect::kOracle);
  EXPECT_EQ(Dump(oracle, "REMA x := @"), "1:0 tkComment [Comment] \"REMA x := @\"\n1 range 0\n");
  const SqlLexer mySql(SqlDialect::kMySql);
  EXPECT_EQ(Dump(mySql, "# c"), "1:0 tkComment [Comment] \"# c\"\n1 range 0\n");
  EXPECT_EQ(Dump(mySql, "'a\\'b' #"),
            "1:0 tkString [String] \"'a\\\\'b'\"\n1:6 tkSpace [Space] \" \"\n"
            "1:7 tkUnknown [Identifier] \"#\"\n1 range 0\n");
}

TEST(SqlLexer, BytesInsideALine) {
  const struct {
    std::string_view line;
    LexState state;
    const char* dump;
  } cases[] = {
      // A NUL inside the line is a character like any other, not the line's end.
      {std::string_view("a\0b", 3), SqlLexer::kNormal,
       "1:0 tkIdentifier [Identifier] \"a\"\n"
       "1:1 tkUnknown [Identifier] \"\\x00\"\n"
       "1:2 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {std::string_view("'a\0b'", 5), SqlLexer::kNormal,
       "1:0 tkString [String] \"'a\\x00b'\"\n1 range 0\n"},
      // A CR left inside a line ends the open string's token and is white space; the string
      // goes on after it.
      {"'a\rb' c", SqlLexer::kNormal,
       "1:0 tkString [String] \"'a\"\n"
       "1:2 tkSpace [Space] \"\\r\"\n"
       "1:3 tkString [String] \"b'\"\n"
       "1:5 tkSpace [Space] \" \"\n"
       "1:6 tkIdentifier [Identifier] \"c\"\n1 range 0\n"},
      {"\r\n'", SqlLexer::kSingleQuoted,
       "1:0 tkSpace [Space] \"\\r\\n\"\n"
       "1:2 tkString [String] \"'\"\n1 range 0\n"},
      {"-- a\rb", SqlLexer::kNormal,
       "1:0 tkComment [Comment] \"-- a\"\n"
       "1:4 tkSpace [Space] \"\\r\"\n"
       "1:5 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      // A line that opens with a quote inside a string closes it with that quote alone.
      {"'x", SqlLexer::kSingleQuoted,
       "1:0 tkString [String] \"'\"\n"
       "1:1 tkIdentifier [Identifier] \"x\"\n1 range 0\n"},
      {"", SqlLexer::kBlockComment, "1 range 1\n"},
      {"*/ x", SqlLexer::kBlockComment,
       "1:0 tkComment [Comment] \"*/\"\n1:2 tkSpace [Space] \" \"\n"
       "1:3 tkIdentifier [Identifier] \"x\"\n1 range 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line, c.state), c.dump) << c.dump;
}

TEST(SqlLexer, HighBytesAreWholeCharactersOnlyInUtf8) {
  EXPECT_EQ(Dump("\xE2\x82\xAC"), "1:0 tkUnknown [Identifier] \"\xE2\x82\xAC\"\n1 range 0\n");
  EXPECT_EQ(Dump("\xC3\xA9", SqlLexer::kNormal, Encoding::Cp1252),
            "1:0 tkUnknown [Identifier] \"\xC3\"\n"
            "1:1 tkUnknown [Identifier] \"\xA9\"\n1 range 0\n");
}

// Names such as "SQL*Plus command" and "Reserved word (PL/SQL)" are section names of the
// scheme file: they must come back from it unchanged.
TEST(SqlLexer, SchemeFileLoadsBackIntoAChangedStyleTable) {
  test::TempDir dir;
  const std::string path = dir.File("mine.csSQL");
  StyleTable saved = FindLanguage("sql")->defaultStyles();
  saved.Named("Reserved word (PL/SQL)").foreground = kRed;
  saved.Named("SQL*Plus command").background = kWindowColor;
  saved.Named("Variable").fontStyle = kUnderline | kStrikeOut;
  saved.SaveToFile(path);

  StyleTable loaded = saved;
  for (int i = 0; i < loaded.Count(); ++i)
    loaded[i] = Style{loaded[i].name, kLime, kLime, kBold | kItalic};
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(loaded, saved);
}

// Dialect goldens: tests/data/sql_dialects/<dialect>.sql, scanned whole, line by line with
// the state carried, and with CR LF line ends.
class SqlDialectGolden : public testing::TestWithParam<std::pair<const char*, SqlDialect>> {};

TEST_P(SqlDialectGolden, ScansAgreeWithDump) {
  const auto& [name, dialect] = GetParam();
  const std::string input = test::DataPath("sql_dialects/" + std::string(name) + ".sql");
  const SqlLexer lexer(dialect);
  const LineList lines = SplitLines(test::ReadFile(input));

  const std::string whole = DumpTokens(lexer, lines);
  test::ExpectMatchesGolden(std::filesystem::path(input).replace_extension(".tokens").string(),
                            whole);

  std::string lineByLine;
  LexState state = lexer.InitialState();
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    state = AppendLineTokens(lexer, lines.lines[i], static_cast<int>(i + 1), state, Encoding::Utf8,
                             lineByLine);
  }
  EXPECT_EQ(lineByLine, whole) << "line by line";

  std::string crlf;
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(lexer, SplitLines(crlf)), whole) << "CR LF";
}

INSTANTIATE_TEST_SUITE_P(Dialects, SqlDialectGolden,
                         testing::Values(std::pair{"oracle", SqlDialect::kOracle},
                                         std::pair{"mysql", SqlDialect::kMySql}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace tessaly
