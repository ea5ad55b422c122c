// Behaviour of the SQL highlighter: its attributes and fixed texts, the keyword lists of all
// eight dialects, the dialect switch, and golden dumps of the Oracle and MySQL dialects (the
// registry builds only the Sybase instance, whose golden the shared harness scans).
#include "highlight/sql_highlighter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "highlight/language_registry.h"
#include "highlight/sql_word_lists.h"
#include "highlight/legacy_token_dump.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::AppendLineTokens;
using test::DumpTokens;

std::string Dump(TSQLHighlighter& highlighter, std::string_view line,
                 std::uint32_t range = TSQLHighlighter::rsNormal) {
  std::string out;
  highlighter.SetRange(range);
  AppendLineTokens(highlighter, line, 1, out);
  return out;
}

// The attributes in AttributeAt order; none has a colour by default, and each style equals its
// default style.
TEST(SqlHighlighter, AttributesInListOrderWithTheirDefaults) {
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
  const TSQLHighlighter highlighter;
  // The count must match first so that indexing expected inside the loop stays in bounds.
  ASSERT_EQ(highlighter.AttributeCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < highlighter.AttributeCount(); ++i) {
    const THighlighterAttributes* attribute = highlighter.AttributeAt(i);
    EXPECT_EQ(attribute->Name(), expected[i].name);
    EXPECT_EQ(attribute->Foreground(), kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->Background(), kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->Style(), expected[i].style) << expected[i].name;
    EXPECT_EQ(attribute->DefaultStyle(), expected[i].style) << expected[i].name;
  }
}

TEST(SqlHighlighter, FixedTextsRolesAndRegistration) {
  const TSQLHighlighter highlighter;
  EXPECT_EQ(highlighter.LanguageName(), "SQL");
  EXPECT_EQ(highlighter.DefaultFilter(), "SQL Files (*.sql)|*.sql");
  EXPECT_EQ(highlighter.SQLDialect(), sqlSybase);
  // Each of the six default roles maps to its own attribute.
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultComment), highlighter.CommentAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultIdentifier), highlighter.IdentifierAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultKeyword), highlighter.KeyAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultString), highlighter.StringAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultWhitespace), highlighter.SpaceAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultSymbol), highlighter.SymbolAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(6), nullptr);

  // The registry knows the language as SQL and its scheme files by the csSQL extension.
  const LanguageInfo* language = FindLanguage("SQL");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csSQL");
}

TEST(SqlHighlighter, IdentifierCharsFollowTheDialect) {
  TSQLHighlighter highlighter;
  const auto has = [&](unsigned char c) { return highlighter.IdentifierChars().test(c); };
  // Digits, letters, underscore and the boundary bytes of the ranges C0–D6, D8–F6 and F8–FF are
  // identifier characters in the default Sybase dialect. D7, F7 and 80 fall outside those ranges
  // and are not, and neither are @, #, $, space or minus.
  for (const unsigned char c : std::string_view("09AZaz_\xC0\xD6\xD8\xF6\xF8\xFF")) {
    EXPECT_TRUE(has(c)) << int(c);
  }
  for (const unsigned char c : std::string_view("@#$ -\xD7\xF7\x80"))
    EXPECT_FALSE(has(c)) << int(c);
  // The set follows the dialect: SQL Server 7 adds @ without #, while Oracle adds # and $ but not
  // @.
  highlighter.SetSQLDialect(sqlMSSQL7);
  EXPECT_TRUE(has('@'));
  EXPECT_FALSE(has('#'));
  highlighter.SetSQLDialect(sqlOracle);
  EXPECT_FALSE(has('@'));
  EXPECT_TRUE(has('#'));
  EXPECT_TRUE(has('$'));
}

// The Sybase list is the one the program uses: every word of it must be a reserved word, in
// any letter case, and near misses must not be.
TEST(SqlHighlighter, SybaseWordsAreReservedWordsInAnyCase) {
  TSQLHighlighter highlighter;
  int words = 0;
  // Each word of the first Sybase list goes through SetLine both as listed and upper-cased, and
  // must come back as one tkKey token covering the whole text.
  EnumerateKeywords(TSQLHighlighter::tkKey, SqlWordLists(sqlSybase)[0].words,
                    highlighter.IdentifierChars(), [&](std::string_view word, int) {
                      ++words;
                      std::string upper(word);
                      for (char& c : upper) c = static_cast<char>(std::toupper(c));
                      for (const std::string& form : {std::string(word), upper}) {
                        highlighter.SetLine(form, 1);
                        EXPECT_EQ(highlighter.TokenKind(), TSQLHighlighter::tkKey) << form;
                        EXPECT_EQ(highlighter.TokenText(), form);
                      }
                    });
  // Pins the list's length, so a dropped or added word fails here.
  EXPECT_EQ(words, 373);
  // Words that extend, cut short or only resemble keywords must scan as identifiers, so matching
  // is on the whole word.
  for (const char* word : {"selectx", "my_table", "sel", "selec", "zones", "e5"}) {
    highlighter.SetLine(word, 1);
    EXPECT_EQ(highlighter.TokenKind(), TSQLHighlighter::tkIdentifier) << word;
  }
}

// Each dialect builds its keyword list without a duplicate and gives each list's words their
// kind; a word of another kind's list must not shadow it through the hash chains. IsKeyword
// finds the "@@" names of SQL Server 2000 even though its scanner takes them as variables.
TEST(SqlHighlighter, EveryDialectGivesEachListsWordsTheirKind) {
  TSQLHighlighter highlighter;
  // Walks every dialect value from sqlStandard through sqlMSSQL2K, switching one highlighter each
  // time so each list is checked against the tables that switch built.
  for (int d = sqlStandard; d <= sqlMSSQL2K; ++d) {
    const auto dialect = static_cast<TSQLDialect>(d);
    ASSERT_NO_THROW(highlighter.SetSQLDialect(dialect)) << d;
    EXPECT_EQ(highlighter.SQLDialect(), dialect);
    for (const SqlWordList& list : SqlWordLists(dialect)) {
      EnumerateKeywords(
          list.kind, list.words, highlighter.IdentifierChars(),
          [&](std::string_view word, int kind) {
            highlighter.SetLine(word, 1);
            EXPECT_EQ(highlighter.TokenText().substr(0, word.size()), word) << "dialect " << d;
            // SQL Server 2000 scans "@@" names as variables, list or not.
            const bool variable = dialect == sqlMSSQL2K && word.front() == '@';
            EXPECT_EQ(highlighter.TokenKind(), variable ? TSQLHighlighter::tkVariable : kind)
                << "dialect " << d << ": " << word;
          });
    }
  }
}

TEST(SqlHighlighter, IsKeywordLooksAtTheLeadingWord) {
  TSQLHighlighter highlighter;
  // Only the leading word counts: text after a keyword is ignored, while a longer word or an empty
  // text is no keyword.
  EXPECT_TRUE(highlighter.IsKeyword("select"));
  EXPECT_TRUE(highlighter.IsKeyword("SELECT * FROM t"));
  EXPECT_FALSE(highlighter.IsKeyword("selectx"));
  EXPECT_FALSE(highlighter.IsKeyword(""));
  highlighter.SetSQLDialect(sqlOracle);
  EXPECT_TRUE(highlighter.IsKeyword("varchar2"));
  EXPECT_TRUE(highlighter.IsKeyword("no_data_found"));
  EXPECT_TRUE(highlighter.IsKeyword("dbms_output"));
  EXPECT_TRUE(highlighter.IsKeyword("pragma"));
  // Under Oracle the words of several lists count, but rem and spool, per the notes a comment word
  // and a SQL*Plus command, do not.
  EXPECT_FALSE(highlighter.IsKeyword("rem"));    // a comment word
  EXPECT_FALSE(highlighter.IsKeyword("spool"));  // a SQL*Plus command
  highlighter.SetSQLDialect(sqlMSSQL2K);
  EXPECT_TRUE(highlighter.IsKeyword("@@rowcount"));
}

// Hook callback; the context is the int counter to bump.
void CountChange(void* context, TCustomHighlighter&) {
  ++*static_cast<int*>(context);
}

TEST(SqlHighlighter, DialectChangeNotifiesListenersOnlyWhenItChanges) {
  TSQLHighlighter highlighter;
  int changes = 0;
  highlighter.HookAttributeChange(&CountChange, &changes);
  // Setting the dialect already in force signals nothing.
  highlighter.SetSQLDialect(sqlSybase);
  EXPECT_EQ(changes, 0);
  highlighter.SetSQLDialect(sqlMySQL);
  EXPECT_EQ(changes, 1);
  // int is a data type under MySQL but a reserved word under Sybase, so the switch back must also
  // restore Sybase's word kinds.
  highlighter.SetLine("int", 1);
  EXPECT_EQ(highlighter.TokenKind(), TSQLHighlighter::tkDatatype);
  highlighter.SetSQLDialect(sqlSybase);
  EXPECT_EQ(changes, 2);
  highlighter.SetLine("int", 1);
  EXPECT_EQ(highlighter.TokenKind(), TSQLHighlighter::tkKey);
}

TEST(SqlHighlighter, AssignCopiesAttributesAndDialect) {
  TSQLHighlighter source;
  source.SetSQLDialect(sqlOracle);
  source.KeyAttri()->SetForeground(kRed);
  TSQLHighlighter target;
  // Assign carries the dialect along with the attribute colours.
  target.Assign(source);
  EXPECT_EQ(target.SQLDialect(), sqlOracle);
  EXPECT_EQ(target.KeyAttri()->Foreground(), kRed);
}

TEST(SqlHighlighter, MicrosoftDialectsScanSystemFunctionsAndVariables) {
  TSQLHighlighter highlighter;
  highlighter.SetSQLDialect(sqlMSSQL7);
  // Under SQL Server 7 a listed @@ name is a function and an unknown one an identifier; @v@w stays
  // one variable because @ is an identifier character there.
  EXPECT_EQ(Dump(highlighter, "@@ROWCOUNT @@nosuch @v@w"),
            "1:0 tkFunction [Function] \"@@ROWCOUNT\"\n"
            "1:10 tkSpace [Space] \" \"\n"
            "1:11 tkIdentifier [Identifier] \"@@nosuch\"\n"
            "1:19 tkSpace [Space] \" \"\n"
            "1:20 tkVariable [Variable] \"@v@w\"\n1 range 0\n");
  highlighter.SetSQLDialect(sqlMSSQL2K);
  // SQL Server 2000 makes every @@ name a variable and knows getutcdate as a function.
  EXPECT_EQ(Dump(highlighter, "@@rowcount getutcdate()"),
            "1:0 tkVariable [Variable] \"@@rowcount\"\n"
            "1:10 tkSpace [Space] \" \"\n"
            "1:11 tkFunction [Function] \"getutcdate\"\n"
            "1:21 tkSymbol [Symbol] \"(\"\n"
            "1:22 tkSymbol [Symbol] \")\"\n1 range 0\n");
  highlighter.SetSQLDialect(sqlIngres);
  // Ingres takes both :name and @name as variables.
  EXPECT_EQ(Dump(highlighter, ":host @v"),
            "1:0 tkVariable [Variable] \":host\"\n"
            "1:5 tkSpace [Space] \" \"\n"
            "1:6 tkVariable [Variable] \"@v\"\n1 range 0\n");
}

TEST(SqlHighlighter, BytesInsideALine) {
  const struct {
    std::string_view line;
    // The state the line starts in, such as inside a single-quoted string.
    std::uint32_t range;
    const char* dump;
  } cases[] = {
      // A NUL inside the line is a character like any other, not the line's end.
      {std::string_view("a\0b", 3), TSQLHighlighter::rsNormal,
       "1:0 tkIdentifier [Identifier] \"a\"\n"
       "1:1 tkUnknown [Identifier] \"\\x00\"\n"
       "1:2 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {std::string_view("'a\0b'", 5), TSQLHighlighter::rsNormal,
       "1:0 tkString [String] \"'a\\x00b'\"\n1 range 0\n"},
      // A CR left inside a line ends the open string's token and is white space; the string
      // goes on after it.
      {"'a\rb' c", TSQLHighlighter::rsNormal,
       "1:0 tkString [String] \"'a\"\n"
       "1:2 tkSpace [Space] \"\\r\"\n"
       "1:3 tkString [String] \"b'\"\n"
       "1:5 tkSpace [Space] \" \"\n"
       "1:6 tkIdentifier [Identifier] \"c\"\n1 range 0\n"},
      {"\r\n'", TSQLHighlighter::rsSingleQuoteString,
       "1:0 tkSpace [Space] \"\\r\\n\"\n"
       "1:2 tkString [String] \"'\"\n1 range 0\n"},
      {"-- a\rb", TSQLHighlighter::rsNormal,
       "1:0 tkComment [Comment] \"-- a\"\n"
       "1:4 tkSpace [Space] \"\\r\"\n"
       "1:5 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      // A line that opens with a quote inside a string closes it with that quote alone.
      {"'x", TSQLHighlighter::rsSingleQuoteString,
       "1:0 tkString [String] \"'\"\n"
       "1:1 tkIdentifier [Identifier] \"x\"\n1 range 0\n"},
  };
  TSQLHighlighter highlighter;
  // One highlighter serves every case; Dump sets each case's starting range, so no state carries
  // over.
  for (const auto& c : cases) EXPECT_EQ(Dump(highlighter, c.line, c.range), c.dump) << c.dump;
}

TEST(SqlHighlighter, HighBytesAreWholeCharactersOnlyInUtf8) {
  TSQLHighlighter highlighter;
  // In UTF-8 the three-byte sequence is a single unknown token; in Cp1252 each high byte becomes a
  // token of its own.
  EXPECT_EQ(Dump(highlighter, "\xE2\x82\xAC"),
            "1:0 tkUnknown [Identifier] \"\xE2\x82\xAC\"\n1 range 0\n");
  highlighter.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Dump(highlighter, "\xC3\xA9"),
            "1:0 tkUnknown [Identifier] \"\xC3\"\n"
            "1:1 tkUnknown [Identifier] \"\xA9\"\n1 range 0\n");
}

// Names such as "SQL*Plus command" and "Reserved word (PL/SQL)" are section names of the
// scheme file: they must come back from it unchanged.
TEST(SqlHighlighter, SchemeFileLoadsBackIntoAChangedHighlighter) {
  test::TempDir dir;
  const std::string path = dir.File("mine.csSQL");
  // Starts from the registry's default styles and changes a foreground, a background and a
  // two-flag style on entries whose names hold *, ( and /.
  StyleTable saved = FindLanguage("sql")->defaultStyles();
  saved.Named("Reserved word (PL/SQL)").foreground = kRed;
  saved.Named("SQL*Plus command").background = kWindowColor;
  saved.Named("Variable").fontStyle = kUnderline | kStrikeOut;
  saved.SaveToFile(path);

  StyleTable loaded = saved;
  // Overwrites every entry with lime colours and bold italic, so equality after loading proves
  // each field came from the file.
  for (int i = 0; i < loaded.Count(); ++i)
    loaded[i] = Style{loaded[i].name, kLime, kLime, kBold | kItalic};
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(loaded, saved);
}

// Dialect goldens: tests/data/sql_dialects/<dialect>.sql, scanned whole, line by line with
// the range carried, and with CR LF line ends.
class SqlDialectGolden : public testing::TestWithParam<std::pair<const char*, TSQLDialect>> {};

TEST_P(SqlDialectGolden, ScansAgreeWithDump) {
  // Each golden is checked three ways that must agree: a whole-file dump, the lines scanned one at
  // a time with the range carried between them, and the text rebuilt with CR LF ends.
  const auto& [name, dialect] = GetParam();
  const std::string input = test::DataPath("sql_dialects/" + std::string(name) + ".sql");
  TSQLHighlighter highlighter;
  highlighter.SetSQLDialect(dialect);
  const LineList lines = SplitLines(test::ReadFile(input));

  const std::string whole = DumpTokens(highlighter, lines);
  test::ExpectMatchesGolden(std::filesystem::path(input).replace_extension(".tokens").string(),
                            whole);

  std::string lineByLine;
  // Starts the line-by-line pass from the initial range, whatever state the whole-file dump left
  // behind.
  highlighter.ResetRange();
  std::uint32_t range = highlighter.GetRange();
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    highlighter.SetRange(range);
    AppendLineTokens(highlighter, lines.lines[i], static_cast<int>(i + 1), lineByLine);
    // Carrying each line's end range into the next is what lets strings and comments span lines.
    range = highlighter.GetRange();
  }
  EXPECT_EQ(lineByLine, whole) << "line by line";

  std::string crlf;
  // The CR LF text must split into the same lines, so its dump matches the LF one.
  for (const std::string& line : lines.lines) crlf += line + "\r\n";
  EXPECT_EQ(DumpTokens(highlighter, SplitLines(crlf)), whole) << "CR LF";
}

// Only Oracle and MySQL get goldens here; each test is named by the pair's first member.
INSTANTIATE_TEST_SUITE_P(Dialects, SqlDialectGolden,
                         testing::Values(std::pair{"oracle", sqlOracle},
                                         std::pair{"mysql", sqlMySQL}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace tessaly
