#include "rtf/html_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/replace_all.h"

namespace tessaly::rtf {
namespace {

// The writer's lines, by the plain algorithm: optimize the whole pending text again on every
// call, then cut. The incremental writer must write exactly the same.
class ReferenceWriter {
 public:
  explicit ReferenceWriter(bool optimize) : optimize_(optimize) {}

  void AddPattern(const std::string& pattern) {
    if (optimize_) patterns_.insert(patterns_.begin(), pattern);
  }

  void EmitHtml(const std::string& html) {
    if (html.empty()) return;
    pending_ += html;
    std::string t = Optimize(pending_);
    std::size_t cut = FindCut(t);
    if (cut == std::string::npos && t.size() <= 100) return;
    while (cut != std::string::npos) {
      WriteLine(t.substr(0, cut));
      t.erase(0, cut);
      cut = FindCut(t);
    }
    pending_ = t;
    if (t.size() > 100 && t.back() == '>' && t[t.size() - 2] != 'L' && t[t.size() - 2] != 'A') {
      // Where text touches the tags at the end, the break goes before the last ">".
      const std::size_t cut = LastShownChar(t) == ' ' ? t.size() : t.size() - 1;
      WriteLine(t.substr(0, cut));
      pending_ = t.substr(cut);
    }
  }

  std::string Finish() { return out_ + pending_ + "\r\n"; }

 private:
  void WriteLine(const std::string& line) { out_ += line + "\r\n"; }

  // The last character of `t` outside tags, or NUL when there is none.
  static char LastShownChar(const std::string& t) {
    char shown = '\0';
    bool inTag = false;
    bool quoted = false;
    for (const char c : t) {
      if (!inTag) {
        if (c == '<') {
          inTag = true;
        } else {
          shown = c;
        }
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == '>' && !quoted) {
        inTag = false;
      }
    }
    return shown;
  }

  static std::size_t FindCut(const std::string& t) {
    const std::size_t paragraph = t.find("<P>");
    if (paragraph != std::string::npos) return paragraph + 3;
    const std::size_t lineBreak = t.find("<BR>");
    return lineBreak == std::string::npos ? lineBreak : lineBreak + 4;
  }

  std::string Optimize(std::string t) const {
    const std::vector<std::vector<std::string>> lists = {
        {"<B></B>", "<I></I>", "<U></U>", "</B><B>", "</I><I>", "</U><U>"},
        {"<SUP></SUP>", "<SUB></SUB>", "<S></S>", "</SUP><SUP>", "</SUB><SUB>", "</S><S>"},
        {"<CENTER></CENTER>", "</CENTER><CENTER>", "<DIV ALIGN=right></DIV>",
         "</DIV><DIV ALIGN=right>"}};
    for (;;) {
      const std::string before = t;
      if (optimize_) {
        for (const auto& list : lists) {
          for (const std::string& pair : list) t = ReplaceAll(pair, "", t);
        }
      }
      for (const char* pair : {"<UL></UL>", "</UL><UL>"}) t = ReplaceAll(pair, "", t);
      for (const std::string& pattern : patterns_) t = ReplaceAll(pattern, "", t);
      if (t == before) return t;
    }
  }

  bool optimize_;
  std::vector<std::string> patterns_;
  std::string pending_;
  std::string out_;
};

struct Written {
  std::ostringstream stream;
  HtmlLines writer;
  explicit Written(bool optimize) : writer(stream, optimize) {}
  std::string Text() {
    writer.Flush();
    return stream.str();
  }
};

// A text with a link around an address, as the writer hands it over: the link's tags marked.
struct Linked {
  std::string html;
  std::vector<TagExtent> tags;

  Linked& Text(std::string_view text) {
    html += text;
    return *this;
  }
  Linked& Tag(std::string_view tag) {
    tags.push_back({html.size(), html.size() + tag.size(), tag[1] == '/'});
    html += tag;
    return *this;
  }
  Linked& Link(std::string_view address) {
    const std::string open = "<A HREF=\"" + std::string(address) + "\">";
    tags.push_back({html.size(), html.size() + open.size(), false, true});
    html += open;
    html += address;
    tags.push_back({html.size(), html.size() + 4, true, true});
    html += "</A>";
    return *this;
  }
};

// The link tags stand where the writer put them but count in no line's length: 80 characters
// and an address of 8 stay one line, as they would without the link.
TEST(HtmlLines, PlacesLinkTagsOutsideTheLineLength) {
  Written w(true);
  Linked piece;
  piece.Text(std::string(80, 'x')).Link("http://a").Tag("</B>");
  w.writer.EmitHtml(piece.html, piece.tags);
  EXPECT_EQ(w.Text(), "");
  w.writer.EmitHtml("<BR>");
  EXPECT_EQ(w.Text(), std::string(80, 'x') + "<A HREF=\"http://a\">http://a</A></B><BR>\r\n");
}

// The rest line at the end of the document has always gone out without links, kept raw or
// not.
TEST(HtmlLines, WritesTheRestLineWithoutLinks) {
  for (const std::size_t length : {10, 200}) {
    Written w(true);
    Linked piece;
    piece.Text(std::string(length, 'x')).Link("http://a").Text(" ").Tag("</B>").Tag("<B>");
    w.writer.EmitHtml(piece.html, piece.tags);
    w.writer.FinishRest();
    const std::string rest = length < 100 ? "http://a </B><B>" : "http://a ";
    EXPECT_EQ(w.Text(), std::string(length, 'x') + rest + "\r\n") << length;
  }
}

TEST(HtmlLines, CutsLinesAtParagraphMarksAndLineBreaks) {
  Written w(false);
  w.writer.EmitHtml("one<BR>");
  EXPECT_EQ(w.Text(), "one<BR>\r\n");
  // A paragraph mark wins over a line break that comes before it.
  w.writer.EmitHtml("a<BR>b<P>c<BR>d");
  EXPECT_EQ(w.Text(), "one<BR>\r\na<BR>b<P>\r\nc<BR>\r\n");
  w.writer.FinishRest();
  EXPECT_EQ(w.Text(), "one<BR>\r\na<BR>b<P>\r\nc<BR>\r\nd\r\n");
}

TEST(HtmlLines, WritesALongTextAtATagEndButNotAfterListsOrLinks) {
  const std::string text(116, 'x');
  Written bold(false);
  bold.writer.EmitHtml(text + " </B>");
  EXPECT_EQ(bold.Text(), text + " </B>\r\n");
  Written list(false);
  list.writer.EmitHtml(text + "</UL>");
  list.writer.EmitHtml(text + "</A>");
  EXPECT_EQ(list.Text(), "");
  list.writer.EmitHtml("<BR>");
  EXPECT_EQ(list.Text(), text + "</UL>" + text + "</A><BR>\r\n");
}

// A line break between two pieces of a word would show as a space in the browser, so a long
// text that ends in a word is broken inside its last tag.
TEST(HtmlLines, BreaksALongLineInsideTheTagWhenAWordGoesOn) {
  const std::string text(116, 'x');
  Written w(false);
  w.writer.EmitHtml(text + "</B><I>");
  w.writer.EmitHtml("yz<BR>");
  EXPECT_EQ(w.Text(), text + "</B><I\r\n>yz<BR>\r\n");
}

TEST(HtmlLines, RemovesPairsAsTheOptionsSay) {
  const struct {
    bool optimize;
    const char* html;
    const char* line;
  } cases[] = {
      {false, "<B></B>x</UL><UL><BR>", "<B></B>x<BR>"},
      {true, "<B></B>x</UL><UL><BR>", "x<BR>"},
      {true, "<B><I>x</I></B><B><I>y<BR>", "<B><I>xy<BR>"},
      {true, "<CENTER></CENTER><DIV ALIGN=right>z</DIV><DIV ALIGN=right><BR>",
       "<DIV ALIGN=right>z<BR>"},
      {true, "<UL><UL><UL>a<BR>", "<UL><UL><UL>a<BR>"},
  };
  for (const auto& c : cases) {
    Written w(c.optimize);
    w.writer.EmitHtml(c.html);
    EXPECT_EQ(w.Text(), std::string(c.line) + "\r\n") << c.html;
  }
}

TEST(HtmlLines, RemovesPairsThatArriveInSeparateCalls) {
  Written w(true);
  for (const char* piece : {"x", "</I>", "</B>", "<B>", "<I>", "y<BR>"}) w.writer.EmitHtml(piece);
  EXPECT_EQ(w.Text(), "xy<BR>\r\n");
}

// The rest line at the end of the document is written as the writer kept it, which is the
// unoptimized text when the last call left it short.
TEST(HtmlLines, WritesTheKeptRestLineUnoptimized) {
  Written w(true);
  w.writer.EmitHtml("<UL><UL>");
  w.writer.EmitHtml("</UL></UL>");
  w.writer.FinishRest();
  EXPECT_EQ(w.Text(), "<UL><UL></UL></UL>\r\n");
}

// The close-and-reopen face patterns overlap the empty-pair patterns; the pattern added last
// is tried first.
TEST(HtmlLines, ResolvesOverlappingPatternsInListOrder) {
  Written w(true);
  w.writer.AddPattern("<FONT SIZE=+0></FONT>");
  w.writer.AddPattern("<FONT FACE=\"A\"></FONT>");
  w.writer.AddPattern("</FONT><FONT FACE=\"A\">");
  w.writer.AddPattern("<FONT COLOR=\"#FF0000\"></FONT>");
  w.writer.EmitHtml("<FONT SIZE=+0></FONT><FONT FACE=\"A\">x<BR>");
  w.writer.EmitHtml("<FONT COLOR=\"#FF0000\"></FONT><FONT FACE=\"A\">y<BR>");
  EXPECT_EQ(w.Text(), "<FONT SIZE=+0>x<BR>\r\n<FONT FACE=\"A\">y<BR>\r\n");
}

// Written in part before its end, an endless paragraph still has each link whole.
TEST(HtmlLines, KeepsAnEndlessParagraphOutOfMemoryButWritesItWhole) {
  Written w(true);
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    Linked piece;
    if (i % 7 == 0) {
      piece.Tag("<B>").Text("w").Tag("</B>").Text(" ").Link("http://x.y/" + std::to_string(i));
      piece.Text(" ");
    } else {
      piece.Text("word ");
    }
    w.writer.EmitHtml(piece.html, piece.tags);
    expected += piece.html;
  }
  w.writer.EmitHtml("<BR>");
  EXPECT_EQ(w.Text(), expected + "<BR>\r\n");
}

// Random sequences of the tags the engine writes, compared with the plain algorithm.
TEST(HtmlLines, WritesWhatOptimizingEverythingOnEveryCallWrites) {
  const std::vector<std::string> vocabulary = {"<B>",
                                               "</B>",
                                               "<I>",
                                               "</I>",
                                               "<U>",
                                               "</U>",
                                               "<UL>",
                                               "</UL>",
                                               "<CENTER>",
                                               "</CENTER>",
                                               "<FONT SIZE=+0>",
                                               "<FONT SIZE=-1>",
                                               "<FONT COLOR=\"#FF0000\">",
                                               "<FONT FACE=\"A\">",
                                               "<FONT FACE=\"B>\">",
                                               "</FONT>",
                                               "x",
                                               "yyyyyyyyyyyyyyyyyyyy",
                                               "<BR>",
                                               "<P>",
                                               "</A>",
                                               "<LI type=disc>",
                                               "http://s.t/u",
                                               ",",
                                               " ",
                                               "<A HREF=\"#1-1\">"};
  for (const bool definite : {false, true}) {
    std::mt19937 random(definite ? 7 : 11);
    for (int run = 0; run < 1500; ++run) {
      Written w(true);
      ReferenceWriter reference(true);
      const auto both = [&](const std::string& pattern) {
        w.writer.AddPattern(pattern);
        reference.AddPattern(pattern);
      };
      for (const char* size : {"<FONT SIZE=-1></FONT>", "<FONT SIZE=+0></FONT>"}) both(size);
      for (const char* face : {"A", "B>"}) {
        both(std::string("<FONT FACE=\"") + face + "\"></FONT>");
        if (!definite) both(std::string("</FONT><FONT FACE=\"") + face + "\">");
      }
      both("<FONT COLOR=\"#FF0000\"></FONT>");
      std::string log;
      const int calls = static_cast<int>(random() % 60);
      for (int call = 0; call < calls; ++call) {
        std::string html;
        for (int n = static_cast<int>(random() % 3) + 1; n > 0; --n) {
          html += vocabulary[random() % vocabulary.size()];
        }
        log += "[" + html + "]";
        w.writer.EmitHtml(html);
        reference.EmitHtml(html);
      }
      w.writer.FinishRest();
      ASSERT_EQ(w.Text(), reference.Finish()) << (definite ? "definite " : "") << log;
    }
  }
}

}  // namespace
}  // namespace tessaly::rtf
