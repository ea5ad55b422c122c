/*
 * Unit tests for the conversion from HTML to script. ConvertHtmlToScript wraps each HTML line in a
 * print statement of the target language, AppendScriptString escapes one line for that target's
 * string literal, and the targets are looked up by their command-line id. The helpers run the
 * conversion on plain line vectors, so each case states only its input lines and the expected
 * program.
 */
#include "convert/html_to_script.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// The input is marked as not LF-only, and only the output lines are returned for comparison.
Lines Convert(const Lines& html, ScriptTarget target) {
  return ConvertHtmlToScript(LineList{html, false}, target).lines;
}

// Escapes into an empty string, so the result is the escaped text alone, without the quotes a full
// statement adds.
std::string Escaped(std::string_view line, ScriptTarget target) {
  std::string out;
  AppendScriptString(out, line, target);
  return out;
}

TEST(ConvertHtmlToScript, FrameOfEveryTarget) {
  struct Case {
    ScriptTarget target;
    Lines empty;     // the program for an empty input
    Lines twoLines;  // the program for the lines "<p>" and ""
  };
  // For an empty input Perl gives no lines at all, PHP only its tags and JavaScript only its
  // frame, while ASP and JSP still emit one empty write. In the two-line program, ASP and JSP
  // likewise add one more empty write after the input's lines.
  const Case cases[] = {
      {ScriptTarget::Asp,
       {"<%", "Response.Write \"\"", "%>"},
       {"<%", "Response.Write \"<p>\" & vbCrLf", "Response.Write \"\" & vbCrLf",
        "Response.Write \"\"", "%>"}},
      {ScriptTarget::Perl, {}, {"print \"<p>\\n\";", "print \"\\n\";"}},
      {ScriptTarget::Php, {"<?php", "?>"}, {"<?php", "echo \"<p>\\n\";", "echo \"\\n\";", "?>"}},
      {ScriptTarget::Jsp,
       {"<%", "out.println(\"\");", "%>"},
       {"<%", "out.println(\"<p>\");", "out.println(\"\");", "out.println(\"\");", "%>"}},
      {ScriptTarget::JavaScript,
       {"<script language=\"JavaScript\">", "<!--", "//-->", "</script>"},
       {"<script language=\"JavaScript\">", "<!--", "document.writeln(\"<p>\");",
        "document.writeln(\"\");", "//-->", "</script>"}},
  };
  for (const Case& c : cases) {
    const std::string_view name = InfoOf(c.target).name;
    EXPECT_EQ(Convert({}, c.target), c.empty) << name;
    EXPECT_EQ(Convert({"<p>", ""}, c.target), c.twoLines) << name;
  }
}

TEST(ConvertHtmlToScript, EscapesWhatTheTargetWouldReadAsCode) {
  struct Case {
    ScriptTarget target;
    std::string line;
    std::string escaped;
  };
  const std::string untouched = "a'b`c#d{e}f;g<h>i?j%k&l";
  // Each target escapes only what its own string syntax or page would read. ASP doubles quotes and
  // breaks %> and CR with string concatenation. Perl escapes backslash, quote, $ and @ but leaves
  // CR raw. PHP escapes backslash, quote and $ but not @. JSP escapes backslash and quote, writes
  // CR as \r and breaks %> as %\>. JavaScript turns every "</" into "<\/", whatever follows.
  const Case cases[] = {
      {ScriptTarget::Asp, "\"", "\"\""},
      {ScriptTarget::Asp, "a%>b %%> %", "a%\" & \">b %%\" & \"> %"},
      {ScriptTarget::Asp, "\\ $x @y ?> </script>", "\\ $x @y ?> </script>"},
      {ScriptTarget::Asp, "a\rb", "a\" & vbCr & \"b"},
      {ScriptTarget::Perl, "\\ \" $x @y", "\\\\ \\\" \\$x \\@y"},
      {ScriptTarget::Perl, "%> ?> </script> C:\\", "%> ?> </script> C:\\\\"},
      {ScriptTarget::Perl, "a\rb", "a\rb"},
      {ScriptTarget::Php, "\\ \" $x {$y} @z", "\\\\ \\\" \\$x {\\$y} @z"},
      {ScriptTarget::Php, "%> ?> </script>", "%> ?> </script>"},
      {ScriptTarget::Jsp, "\\ \" $x @y", "\\\\ \\\" $x @y"},
      {ScriptTarget::Jsp, "a%>b %%> ?> </script>", "a%\\>b %%\\> ?> </script>"},
      {ScriptTarget::Jsp, "\\u0022 a\rb", "\\\\u0022 a\\rb"},
      {ScriptTarget::JavaScript, "\\ \" $x @y %>", "\\\\ \\\" $x @y %>"},
      {ScriptTarget::JavaScript, "</script> </SCRIPT> <<//", "<\\/script> <\\/SCRIPT> <<\\//"},
      {ScriptTarget::JavaScript, "a\rb", "a\\rb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Escaped(c.line, c.target), c.escaped)
        << InfoOf(c.target).name << ": " << testing::PrintToString(c.line);
  }
  // Characters no target treats specially, and multi-byte UTF-8 text, pass through every target
  // unchanged.
  for (const ScriptTargetInfo& info : ScriptTargets()) {
    EXPECT_EQ(Escaped(untouched, info.target), untouched) << info.name;
    EXPECT_EQ(Escaped("caf\xC3\xA9 \xE2\x84\xA2", info.target), "caf\xC3\xA9 \xE2\x84\xA2")
        << info.name;
  }
}

TEST(ConvertHtmlToScript, EveryQuoteOnEveryLineIsEscapedOnce) {
  // A line with several quotes has each quote escaped exactly once, whether it is the only line or
  // the third.
  const std::string anchor = "<a href=\"x.html\" title=\"x\">x</a>";
  EXPECT_EQ(Convert({anchor}, ScriptTarget::Php),
            (Lines{"<?php", "echo \"<a href=\\\"x.html\\\" title=\\\"x\\\">x</a>\\n\";", "?>"}));
  const Lines several = Convert({"one", "two", anchor}, ScriptTarget::Php);
  ASSERT_EQ(several.size(), 5u);
  EXPECT_EQ(several[3], "echo \"<a href=\\\"x.html\\\" title=\\\"x\\\">x</a>\\n\";");
  // ASP doubles a quote inside its literal, so one quote in the input gives four quote marks in
  // the output.
  EXPECT_EQ(Convert({"\""}, ScriptTarget::Asp)[1], "Response.Write \"\"\"\" & vbCrLf");
}

TEST(ConvertHtmlToScript, KeepsTheBreakStyleOfItsInput) {
  // The output copies its input's break-style flag, whatever the target.
  EXPECT_TRUE(ConvertHtmlToScript(LineList{{"x"}, true}, ScriptTarget::Perl).writeLfOnly);
  EXPECT_FALSE(ConvertHtmlToScript(LineList{{"x"}, false}, ScriptTarget::Asp).writeLfOnly);
}

TEST(ScriptTargets, FoundByCommandLineId) {
  // Lookup ignores case; the target's full name and the empty id both give null.
  ASSERT_NE(FindScriptTarget("js"), nullptr);
  EXPECT_EQ(FindScriptTarget("js")->target, ScriptTarget::JavaScript);
  EXPECT_EQ(FindScriptTarget("PHP")->target, ScriptTarget::Php);
  EXPECT_EQ(FindScriptTarget("perl")->extension, "pl");
  EXPECT_EQ(FindScriptTarget("javascript"), nullptr);
  EXPECT_EQ(FindScriptTarget(""), nullptr);
  // InfoOf returns the very entry held in ScriptTargets, compared by address, for each target.
  for (const ScriptTargetInfo& info : ScriptTargets()) EXPECT_EQ(&InfoOf(info.target), &info);
}

}  // namespace
}  // namespace tessaly
