// The reader's events for small documents, written down by a writer that only records them:
// what the reader finds, apart from any output format.
#include "rtf/document_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessaly::rtf {
namespace {

// One line per event; a look is written as the letters of its features.
class RecordingWriter final : public DocumentWriter {
 public:
  // Every writer call appends one line here in call order, so a test that compares the whole
  // vector fails on any event that is missing, doubled or out of place.
  std::vector<std::string> events;

  void StartDocument(std::string_view title) override { Add("start " + std::string(title)); }
  void DeclareFont(std::string_view face, int slot) override {
    Add("font " + std::to_string(slot) + " " + std::string(face));
  }
  void DeclareColor(std::int32_t color) override { Add("color " + std::to_string(color)); }
  void EndDocument() override { Add("end"); }
  void ChangeLook() override { Add("look"); }
  void EndLook() override { Add("endlook"); }
  // The first character and the rest of a run are joined by "|", so the tests also see where the
  // reader split the run: "a<b " comes as "a|<b ", and a run of one character ends in "|".
  void Text(const Look& look, std::string_view character, std::string_view more) override {
    Add("text" + Features(look) + " " + std::string(character) + "|" + std::string(more));
  }
  // The code is written in decimal; with code page 1252 the test below expects 228 for \'e4 and 0
  // for \'C4.
  void CodedCharacter(const Look& look, std::string_view text, char32_t latinCode) override {
    Add("coded" + Features(look) + " " + std::string(text) + " " + std::to_string(latinCode));
  }
  void UnencodableCharacter(const Look& look, char32_t code) override {
    Add("unencodable" + Features(look) + " " + std::to_string(code));
  }
  // The kind is written as its enum's integer, which the tests expect as 0 for \tab and 1 for \~.
  void Special(const Look& look, SpecialCharacter character) override {
    Add("special" + Features(look) + " " + std::to_string(static_cast<int>(character)));
  }
  void Picture(const Look& look) override { Add("picture" + Features(look)); }
  void LineBreak() override { Add("br"); }
  void PageBreak() override { Add("page"); }
  void EndParagraph(const Look& look, bool listItem) override {
    Add("par" + Features(look) + (listItem ? " item" : ""));
  }
  void EndText(const Look& look) override { Add("endtext" + Features(look)); }
  void OpenLevels(int count) override { Add("open " + std::to_string(count)); }
  void CloseLevels(int count) override { Add("close " + std::to_string(count)); }
  void StartBulletList() override { Add("bullets"); }
  void StartListItem() override { Add("item"); }
  void ListMarker(const Look& look, std::string_view marker) override {
    Add("marker" + Features(look) + " " + std::string(marker));
  }
  // std::to_string of the bool writes 0 or 1, so "endlists 0 3" reads as no item open and three
  // levels.
  void EndLists(bool itemOpen, int levels) override {
    Add("endlists " + std::to_string(itemOpen) + " " + std::to_string(levels));
  }
  // The bookmark is appended only when it is not empty, so "link 1-1" is a contents link that
  // names no bookmark.
  void StartContentsLink(int level, int count, std::string_view bookmark) override {
    Add("link " + std::to_string(level) + "-" + std::to_string(count) +
        (bookmark.empty() ? "" : " " + std::string(bookmark)));
  }
  void EndLink() override { Add("endlink"); }
  void HeadingAnchor(int level, int count) override {
    Add("anchor " + std::to_string(level) + "-" + std::to_string(count));
  }
  void Bookmark() override { Add("bookmark"); }
  void StartTable() override { Add("table"); }
  void StartRow() override { Add("row"); }
  void EndCell() override { Add("endcell"); }
  void EndRow() override { Add("endrow"); }
  void EndTable(bool complete) override { Add(complete ? "endtable" : "endtable open"); }
  void EndNestedCell() override { Add("nestcell"); }
  void EndNestedRow() override { Add("nestrow"); }
  // Both anchor kinds begin with "anchor", and both link kinds with "link" and "endlink"; a test
  // tells them apart by what follows, a level-count pair or a name.
  void BookmarkAnchor(std::string_view name) override { Add("anchor " + std::string(name)); }
  void StartHyperlink(const Look&, std::string_view target) override {
    Add("link " + std::string(target));
  }
  void EndHyperlink() override { Add("endlink"); }
  void StartNote(const Look& look, NoteKind kind) override {
    Add((kind == NoteKind::Endnote ? "endnote" : "footnote") + Features(look));
  }
  void EndNote(const Look& look) override { Add("/note" + Features(look)); }

 private:
  void Add(std::string event) { events.push_back(std::move(event)); }

  // Flags come in a fixed order (hidden, bold, italic, centred), then colour, face and size, each
  // only when set; a negative colour or size counts as unset. Bold red Arial at \fs24 gives
  // "[b#16711680@Arial/12]", and a plain look gives the empty string, so plain events carry no
  // brackets.
  static std::string Features(const Look& look) {
    std::string features;
    if (look.hidden) features += 'v';
    if (look.bold) features += 'b';
    if (look.italic) features += 'i';
    if (look.alignCenter) features += 'c';
    if (look.color >= 0) features += "#" + std::to_string(look.color);
    if (look.hasFace) features += "@" + std::string(look.face);
    if (look.fontSize >= 0) features += "/" + std::to_string(look.fontSize);
    return features.empty() ? "" : "[" + features + "]";
  }
};

// Runs the reader over an in-memory document titled "t.rtf", calling Read and then Finish, and
// returns what the writer recorded from both calls.
std::vector<std::string> Read(const std::string& rtf, const RtfOptions& options = {}) {
  std::istringstream in(rtf);
  LineReader input(in);
  RecordingWriter writer;
  DocumentReader reader(input, writer, options);
  reader.Read("t.rtf");
  reader.Finish();
  return writer.events;
}

using Events = std::vector<std::string>;

TEST(DocumentReader, GivesTextUnescapedWithItsLookAndTheTablesAsDeclared) {
  // The colour is 255 * 65536 = 16711680, with red in the high byte, and \fs24 gives size 12; the
  // bold red look holds only inside its group, so the paragraph mark is Arial/12 again.
  EXPECT_EQ(Read("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                 "\\f0\\fs24 a<b {\\b\\cf1 c&d}\\par}"),
            (Events{"start t.rtf", "font 0 Arial", "color 16711680", "look", "look",
                    "text[@Arial/12] a|<b ", "look", "look", "text[b#16711680@Arial/12] c|&d",
                    "endlook", "look", "par[@Arial/12]", "endlook", "look", "endtext", "end"}));
}

// The text read past a row end is given inside the table and, once a second paragraph reset
// (or the end of the document) shows that the table ended, given again after it.
TEST(DocumentReader, GivesTableRowsAndCellsAndTheTextReadAheadAgain) {
  // Here "z" is read before the table is known to end, so "text z|" comes before "endtable" and
  // once more after it, while "w" comes only once.
  EXPECT_EQ(Read("{\\rtf1\\trowd\\cellx100\\pard\\intbl x\\cell y\\cell\\row\\pard z\\pard w}"),
            (Events{"start t.rtf", "endlook", "table", "text x|", "endcell", "look", "text y|",
                    "endcell", "look", "endrow", "look", "text z|", "endtable", "text z|",
                    "text w|", "endtext", "end"}));
  // The document has neither its closing brace nor a second \pard, so the table ends at the
  // document's end as "endtable open", and "b" is given on both sides of it.
  EXPECT_EQ(Read("{\\rtf1\\trowd a\\cell\\row b"),
            (Events{"start t.rtf", "endlook", "table", "text a|", "endcell", "look", "endrow",
                    "look", "text b|", "endtable open", "text b|", "endtext", "end"}));
}

TEST(DocumentReader, GivesContentsLinksAndHeadingAnchorsWithTheirCounts) {
  const std::string styles = "{\\stylesheet{\\s1 heading 1;}{\\s2 toc 1;}}";
  // The "toc 1" style makes the first paragraph a contents link and "heading 1" makes the second a
  // heading anchor; both are numbered 1-1, the first of level 1.
  EXPECT_EQ(Read("{\\rtf1" + styles + "\\pard\\s2 Intro\\par\\pard\\s1 Intro\\par}"),
            (Events{"start t.rtf", "link 1-1", "text I|ntro", "endlink", "par", "anchor 1-1",
                    "text I|ntro", "par", "endtext", "end"}));
}

// Word's contents entries name their heading's bookmark in their page number field, after
// their text; an entry whose field is too far on, or in its next paragraph, names none.
TEST(DocumentReader, GivesTheBookmarkOfAContentsEntrysPageNumber) {
  const std::string styles = "{\\stylesheet{\\s1 heading 1;}{\\s2 toc 1;}}";
  const std::string field = "{\\field{\\*\\fldinst {PAGEREF\n_Toc12 \\\\h}}{\\fldrslt 1}}";
  // The PAGEREF instruction, split over a line, names _Toc12, which becomes the link's bookmark
  // even though the field comes after the entry's text and \tab.
  EXPECT_EQ(Read("{\\rtf1" + styles + "\\pard\\s2 {Intro\\tab}\n" + field + "\\par}"),
            (Events{"start t.rtf", "link 1-1 _Toc12", "text I|ntro", "endlink", "special 0",
                    "text 1|", "par", "endtext", "end"}));
  // Index 1 is the event after "start": the field stands after \par, in the next paragraph, so the
  // link names no bookmark.
  EXPECT_EQ(Read("{\\rtf1" + styles + "\\pard\\s2 A\\par " + field + "}")[1], "link 1-1");
  // After entries that named theirs, one that names none links nowhere.
  EXPECT_EQ(Read("{\\rtf1" + styles + "\\pard\\s2 A" + field + "\\par B\\par}"),
            (Events{"start t.rtf", "link 1-1 _Toc12", "text A|", "endlink", "text 1|", "par",
                    "text B|", "par", "endtext", "end"}));
  // Five thousand spaces put the field too far from the entry, so again no bookmark is named.
  EXPECT_EQ(Read("{\\rtf1" + styles + "\\pard\\s2 A" + std::string(5000, ' ') + field + "}")[1],
            "link 1-1");
}

TEST(DocumentReader, GivesListsAsLevelsItemsAndMarkers) {
  // \pnlvlblt starts a bullet list; each \par ends an item and the next text opens one, until
  // \pard closes the single level before "three".
  const Events bullets = Read("{\\rtf1{\\*\\pn\\pnlvlblt}one\\par two\\par\\pard three}");
  EXPECT_EQ(bullets, (Events{"start t.rtf", "bullets", "text o|ne", "par item", "item", "text t|wo",
                             "par item", "close 1", "text t|hree", "endtext", "end"}));
  // With \pndec, \pnstart3 and the \pntxta text ".", the markers count up from "3." to "4."; the
  // levels are opened at once and are closed only by "endlists" after the text ends.
  const Events numbers =
      Read("{\\rtf1\\li720{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta .}}one\\par two}");
  EXPECT_EQ(numbers, (Events{"start t.rtf", "open 3", "marker 3.", "text o|ne", "par", "marker 4.",
                             "text t|wo", "endtext", "endlists 0 3", "end"}));
}

// A note's paragraphs are its lines: the list and indent of the paragraph it stands in go on
// after it as they were, and its pictures are given as its text.
TEST(DocumentReader, GivesNotesWhereTheyStandWithTheirParagraphsAsLines) {
  // The note's group is bold, so its start and end carry [b]; its two paragraphs come as text,
  // "br" and text, and after "/note" the list item goes on with "two" and its next marker "4.".
  EXPECT_EQ(
      Read("{\\rtf1\\li720{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta .}}one{\\b\\chftn"
           "{\\footnote\\pard\\plain\\li1440{\\super\\chftn} A\\par B\\par}}two\\par x}"),
      (Events{"start t.rtf",  "open 3",    "marker 3.", "text o|ne", "look",     "footnote[b]",
              "look",         "endlook",   "look",      "endlook",   "look",     "text  |A",
              "br",           "text B|",   "endlook",   "look",      "/note[b]", "endlook",
              "look",         "text t|wo", "par",       "marker 4.", "text x|",  "endtext",
              "endlists 0 3", "end"}));
  // \ftnalt gives an endnote and \ftnaltx a footnote; the last note has no closing brace, yet
  // still ends with "/note" before the text ends.
  EXPECT_EQ(Read("{\\rtf1 a{\\footnote\\ftnalt b}{\\footnote\\ftnaltx c}{\\footnote d"),
            (Events{"start t.rtf", "text a|", "endnote", "text b|", "/note", "footnote", "text c|",
                    "/note", "footnote", "text d|", "/note", "endtext", "end"}));
  // In a cell, and from a cell's paragraph marks on.
  EXPECT_EQ(
      Read("{\\rtf1\\trowd\\pard\\intbl a{\\footnote b\\par c}\\cell\\row\\pard\\pard}"),
      (Events{"start t.rtf", "endlook", "table", "text a|", "footnote", "text b|", "br", "text c|",
              "/note", "endcell", "look", "endrow", "look", "endtable", "endtext", "end"}));
}

// A drawing object's picture is in its instructions' picture property; its result, which
// shows the picture again to other readers, is then passed over. A text box's result is its
// text.
TEST(DocumentReader, GivesADrawingObjectsPictureOnce) {
  // Picture shape: its pib property holds a \pict, and its \shprslt holds another picture, which
  // must not be given.
  const std::string picture =
      "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip "
      "89}}}}{\\shprslt{\\pict\\wmetafile8 01}}}";
  // Text box: its \shprslt text "out" is given, but its \shptxt text "in" and its pibName picture
  // are not.
  const std::string textBox =
      "{\\shp{\\*\\shpinst{\\sp{\\sn pibName}{\\sv {\\pict 01}}}{\\shptxt in}}"
      "{\\shprslt out}}";
  EXPECT_EQ(Read("{\\rtf1 a" + picture + textBox + "}"),
            (Events{"start t.rtf", "text a|", "picture", "text o|ut", "endtext", "end"}));
  // Inside a cell, the shape's picture is given between "table" and "endcell", as it is in running
  // text.
  EXPECT_EQ(Read("{\\rtf1\\trowd\\pard\\intbl " + picture + "\\cell\\row\\pard\\pard}"),
            (Events{"start t.rtf", "endlook", "table", "picture", "endcell", "look", "endrow",
                    "look", "endtable", "endtext", "end"}));
}

TEST(DocumentReader, GivesCharactersByTheirKind) {
  const Events events = Read("{\\rtf1\\'e4\\'C4\\tab\\~{\\v hidden}\\line\\page\\u8364?}",
                             RtfOptions{.encoding = Encoding::Cp1252});
  // Hidden text is given character by character, without its characters.
  EXPECT_EQ(events,
            (Events{"start t.rtf", "coded \xE4 228", "coded \xC4 0", "special 0", "special 1",
                    "text[v] |", "text[v] |", "text[v] |", "text[v] |", "text[v] |", "text[v] |",
                    "endlook", "look", "br", "page", "text \x80|", "endtext", "end"}));
  EXPECT_EQ(Read("{\\rtf1\\u8364?}", RtfOptions{.encoding = Encoding::Cp1252})[1], "text \x80|");
  // Code 1046 has no byte in code page 1252, so it is given as unencodable with its code.
  EXPECT_EQ(Read("{\\rtf1\\u1046?}", RtfOptions{.encoding = Encoding::Cp1252})[1],
            "unencodable 1046");
}

}  // namespace
}  // namespace tessaly::rtf
