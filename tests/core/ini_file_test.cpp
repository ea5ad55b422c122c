/*
 * Unit tests for IniFile, which parses INI text, finds sections and keys without regard to case,
 * and writes values back while keeping the rest of the text, its byte order mark and its line
 * breaks. Parse and Text work in memory, while Load and Save go through the file system. Load
 * treats a missing file as empty and throws FileError for a directory.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

TEST(IniFile, ReadsNamesWithoutRegardToCase) {
  // Spaces around names and values are trimmed. Lines without "=" and lines starting with ";" are
  // not keys, and a key above the first section is not found under a named section.
  const IniFile file = IniFile::Parse(
      "; a comment line = not a key\n"
      "top=outside any section\n"
      "[Reserved Word]\n"
      "  Background = 12 \n"
      "not a key line\n"
      "FOREground=-5\n"
      "\n"
      "[reserved word]\n"
      "Style=7\n");
  EXPECT_TRUE(file.HasSection("RESERVED WORD"));
  EXPECT_FALSE(file.HasSection("Reserved"));
  EXPECT_EQ(file.ReadString("reserved word", "background"), "12");
  EXPECT_EQ(file.ReadString("Reserved Word", "Foreground"), "-5");
  // The first of two sections of one name is the one that counts.
  EXPECT_EQ(file.ReadString("Reserved Word", "Style"), std::nullopt);
  // Key names come back in file order and in the file's own spelling, whatever case the section is
  // asked for in.
  EXPECT_EQ(file.KeyNames("RESERVED word"), (std::vector<std::string>{"Background", "FOREground"}));
  EXPECT_TRUE(file.KeyNames("absent").empty());
  EXPECT_EQ(file.ReadString("absent", "top"), std::nullopt);
}

TEST(IniFile, ByteOrderMarkDoesNotHideFirstSection) {
  // The byte order mark is skipped when reading names and written back unchanged, along with the
  // CR LF breaks.
  IniFile file = IniFile::Parse("\xEF\xBB\xBF[Asp]\r\nStyle=1\r\n");
  EXPECT_EQ(file.ReadString("Asp", "Style"), "1");
  file.WriteString("Asp", "Style", "2");
  EXPECT_EQ(file.Text(), "\xEF\xBB\xBF[Asp]\r\nStyle=2\r\n");
}

TEST(IniFile, WritingReplacesInPlaceAndKeepsOtherContent) {
  IniFile file = IniFile::Parse(
      "; kept\n"
      "[One]\n"
      "a=1\n"
      "extra line\n"
      "B = 2\n"
      "\n"
      "[Two]\n"
      "c=3\n");
  file.WriteString("one", "b", "20");   // replaced where it stands, in the caller's spelling
  file.WriteString("ONE", "new", "x");  // appended to its section, before the blank line
  file.WriteString("Three", "d", "4");  // a new section at the end
  file.WriteString("Three", "e", "5");
  // A new section at the end is set off from the one before it by one empty line.
  EXPECT_EQ(file.Text(),
            "; kept\n"
            "[One]\n"
            "a=1\n"
            "extra line\n"
            "b=20\n"
            "new=x\n"
            "\n"
            "[Two]\n"
            "c=3\n"
            "\n"
            "[Three]\n"
            "d=4\n"
            "e=5\n");
}

TEST(IniFile, KeepsTheLineBreaksOfTheFile) {
  IniFile crlf = IniFile::Parse("[A]\r\nx=1\r\n");
  crlf.WriteString("B", "y", "2");
  // The empty line and the new section use the file's CR LF; a file with no breaks to copy gets
  // LF.
  EXPECT_EQ(crlf.Text(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  IniFile fresh;
  fresh.WriteString("A", "x", "1");
  EXPECT_EQ(fresh.Text(), "[A]\nx=1\n");
}

TEST(IniFile, LoadAndSave) {
  test::TempDir dir;
  // A missing file loads as empty text rather than throwing.
  EXPECT_EQ(IniFile::Load(dir.File("missing.ini")).Text(), "");
  EXPECT_THROW(IniFile::Load(dir.path()), FileError);
  IniFile file;
  file.WriteString("S", "k", "v");
  file.Save(dir.File("a.ini"));
  EXPECT_EQ(IniFile::Load(dir.File("a.ini")).ReadString("s", "K"), "v");
}

}  // namespace
}  // namespace tessaly
