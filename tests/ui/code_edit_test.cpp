// The code editor with large texts: filled a slice at a time, coloured a slice at a time,
// and still giving the whole text and the right colours.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "app/highlighter_instances.h"
#include "ui/code_edit.h"

namespace tessaly {
namespace {

constexpr int kSettleMs = 300000;

// Markup whose comments, scripts and tags run over several lines, so that a wrong range
// handed from one slice to the next shows up in the block states.
LineList MultiLineMarkup(std::size_t repeats) {
  const char* page[] = {"<html><!-- a comment", "  over two lines -->",
                        "<script type=\"text/javascript\">", "  var a = \"x\"; /* open",
                        "  still open */ a += 1;", "</script>", "<p class=\"x\"", "   id=\"y\">",
                        "caf\xC3\xA9 &amp; more</p>", "<style>", "  p { color: red; }",
                        "</style>", "</html>"};
  LineList list;
  for (std::size_t i = 0; i < repeats; ++i) list.lines.insert(list.lines.end(), std::begin(page), std::end(page));
  return list;
}

// The block states a straight scan from the top gives: the state after each line, plus one.
std::vector<int> ExpectedStates(const Highlighter& highlighter, const LineList& list) {
  struct Ignore final : TokenSink {
    void Take(std::span<const Token>) override {}
  } ignore;
  std::vector<int> states;
  const Lexer& lexer = highlighter.lexer();
  LexState state = lexer.InitialState();
  for (const std::string& line : list.lines) {
    state = lexer.ScanLine(line, state, highlighter.encoding(), ignore);
    states.push_back(static_cast<int>(state + 1));
  }
  return states;
}

std::vector<int> BlockStates(const CodeEdit& pane) {
  std::vector<int> states;
  for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
    states.push_back(block.userState());
  }
  return states;
}

bool Settled(const CodeEdit& pane) { return !pane.Filling() && !pane.Colouring(); }

class CodeEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Highlighter> html_ = MakeHighlighter("html");

 private slots:
  void largeTextIsWholeAtOnceAndColouredToTheEnd() {
    CodeEdit pane("CodeEdit1", /*gutter=*/true);
    pane.resize(600, 400);
    pane.show();
    pane.SetHighlighter(html_.get());
    QSignalSpy edits(&pane, &CodeEdit::edited);
    LineList list = MultiLineMarkup(3000);
    list.writeLfOnly = true;
    pane.SetLines(list);
    QVERIFY(pane.Filling());
    QVERIFY(pane.isReadOnly());
    QCOMPARE(pane.Lines().lines, list.lines);
    QVERIFY(pane.Lines().writeLfOnly);
    QTRY_VERIFY_WITH_TIMEOUT(Settled(pane), kSettleMs);
    QVERIFY(!pane.isReadOnly());
    QCOMPARE(pane.blockCount(), static_cast<int>(list.lines.size()));
    QCOMPARE(pane.Lines().lines, list.lines);
    QCOMPARE(BlockStates(pane), ExpectedStates(*html_, list));
    QCOMPARE(edits.count(), 0);
    QVERIFY(!pane.document()->isUndoAvailable());

    // An edit at the top that opens a comment changes the range of every line below it.
    pane.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&pane, "<!--");
    QCOMPARE(edits.count(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(Settled(pane), kSettleMs);
    list.lines.front().insert(0, "<!--");
    QCOMPARE(pane.Lines().lines, list.lines);
    QVERIFY(pane.Lines().writeLfOnly);  // an edit keeps the line ends of the text it changes
    QCOMPARE(BlockStates(pane), ExpectedStates(*html_, list));
  }

  // A pane keeps the line ends of the file it shows through edits; once emptied, what is
  // typed saves with the platform's LF.
  void editsKeepTheLineEndsOfTheFileShown() {
    CodeEdit pane("CodeEdit3");
    pane.show();
    pane.SetLines(LineList{{"one"}, false});  // a file read with CR LF
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, "x");
    QCOMPARE(pane.Lines().lines, std::vector<std::string>{"onex"});
    QVERIFY(!pane.Lines().writeLfOnly);
    pane.Clear();
    QTest::keyClicks(&pane, "typed");
    QVERIFY(pane.Lines().writeLfOnly);
  }

  void newTextReplacesAFillInProgress() {
    CodeEdit pane("CodeEdit2");
    pane.SetLines(MultiLineMarkup(3000));
    QVERIFY(pane.Filling());
    const LineList small{{"one", "two"}, false};
    pane.SetLines(small);
    QVERIFY(!pane.Filling());
    QVERIFY(!pane.isReadOnly());
    QCOMPARE(pane.toPlainText(), QString("one\ntwo"));
    pane.SetLines(MultiLineMarkup(3000));
    pane.Clear();
    QVERIFY(!pane.Filling());
    QVERIFY(pane.Lines().lines.empty());
    QTest::qWait(50);
    QVERIFY(pane.document()->isEmpty());
  }

  void cancellingTheProgressEmptiesThePane() {
    CodeEdit pane("CodeEdit4");
    pane.resize(600, 400);
    pane.show();
    QSignalSpy cancelled(&pane, &CodeEdit::fillCancelled);
    LineList list;
    list.lines.assign(400000, "a short line");
    pane.SetLines(list);
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (progress = pane.findChild<QProgressDialog*>()) != nullptr || !pane.Filling(),
        kSettleMs);
    if (!progress) QSKIP("this machine showed 400000 lines in less than half a second");
    QCOMPARE(progress->windowTitle(), QString("Working..."));
    QCOMPARE(progress->labelText(), QString("Please, wait..."));
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!pane.Filling());
    QVERIFY(!pane.isReadOnly());
    QVERIFY(pane.Lines().lines.empty());
    QTest::qWait(50);
    QVERIFY(pane.document()->isEmpty());
    QVERIFY(pane.findChild<QProgressDialog*>() == nullptr);
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::CodeEditTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "code_edit_test.moc"
