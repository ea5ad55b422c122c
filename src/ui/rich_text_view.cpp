#include "ui/rich_text_view.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <atomic>
#include <exception>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <thread>

#include "app/html_pieces.h"
#include "app/rtf_page.h"
#include "core/file_io.h"
#include "ui/working_progress.h"

namespace tessaly {
namespace {

// Documents up to this size are converted and shown in one step, as they take well under a
// tenth of a second. Larger ones would keep the window frozen: a 5 MB export took 19 s,
// mostly because the converter's lines, joined by line breaks, make one huge paragraph.
constexpr std::size_t kDirectBytes = 64 * 1024;
// About 15-25 ms of parsing and layout per piece on a slow machine.
constexpr std::size_t kPieceBytes = 16 * 1024;
constexpr qint64 kFillSliceMs = 25;
constexpr int kConversionPollMs = 20;
// The progress bar's share for the conversion; the rest is for filling the view.
constexpr double kConversionShare = 0.2;

// Gives the converter a text to read, and an early end of it once asked to stop, so that a
// conversion on another thread can be given up at once.
class StoppableInput : public std::streambuf {
 public:
  StoppableInput(const std::string& text, const std::atomic<bool>& stop,
                 std::atomic<std::size_t>& read)
      : text_(text), stop_(stop), read_(read) {}

 protected:
  int_type underflow() override {
    const std::size_t at = read_.load(std::memory_order_relaxed);
    if (stop_.load(std::memory_order_relaxed) || at >= text_.size()) return traits_type::eof();
    const std::size_t count = std::min(kChunk, text_.size() - at);
    char* begin = const_cast<char*>(text_.data()) + at;  // read only: setg wants char*
    setg(begin, begin, begin + count);
    read_.store(at + count, std::memory_order_relaxed);
    return traits_type::to_int_type(*begin);
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  const std::string& text_;
  const std::atomic<bool>& stop_;
  std::atomic<std::size_t>& read_;
};

// A piece that starts with a table or a list gets a block of its own from the view; any
// other must be given one, or its first line would join the last line shown.
bool OpensOwnBlock(const std::string& piece) {
  for (const std::string_view tag : {"<TABLE", "<UL", "<OL"}) {
    if (piece.size() > tag.size() &&
        std::equal(tag.begin(), tag.end(), piece.begin(),
                   [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); })) {
      return true;
    }
  }
  return false;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

struct RichTextView::Fill {
  // Owned by the worker until `converted` is set.
  std::string rtf;
  std::string html;
  std::atomic<bool> stop{false};
  std::atomic<bool> converted{false};
  std::atomic<std::size_t> read{0};
  std::thread worker;

  std::unique_ptr<HtmlPageCutter> cutter;
  std::optional<WorkingStep> step;

  ~Fill() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

RichTextView::RichTextView(const QString& objectName, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(objectName);
  setReadOnly(true);
  setOpenLinks(false);
  // Tab leaves the view, as it leaves every pane, instead of walking the document's links:
  // the view follows none of them. The keyboard still moves, selects and copies.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Nobody edits the view; an undo record of a large document only costs memory.
  document()->setUndoRedoEnabled(false);
  fillTimer_.setSingleShot(true);
  connect(&fillTimer_, &QTimer::timeout, this, &RichTextView::FillSlice);
}

RichTextView::~RichTextView() { StopFill(); }

void RichTextView::LoadRtfFile(const std::string& fileName) { ShowRtf(ReadFileBytes(fileName)); }

void RichTextView::ShowRtf(const std::string& rtf) {
  StopFill();
  rtf_ = rtf;
  if (rtf.size() <= kDirectBytes) {
    std::istringstream in(rtf);
    setHtml(FromUtf8(RtfDocumentPage(in)));
    return;
  }
  clear();
  fill_ = std::make_unique<Fill>();
  fill_->rtf = rtf;
  fill_->step.emplace(this, [this] { CancelFill(); });
  Fill* fill = fill_.get();
  fill_->worker = std::thread([fill] {
    try {
      StoppableInput buffer(fill->rtf, fill->stop, fill->read);
      std::istream in(&buffer);
      fill->html = RtfDocumentPage(in);
    } catch (const std::exception&) {
      // Only memory can run out on in-memory streams; the view then stays empty.
      fill->html.clear();
    }
    fill->converted.store(true, std::memory_order_release);
  });
  fillTimer_.start(kConversionPollMs);
}

void RichTextView::FillSlice() {
  if (!fill_) return;
  if (!fill_->cutter && !TakeConvertedPage()) {
    ReportFillProgress();
    fillTimer_.start(kConversionPollMs);
    return;
  }
  QElapsedTimer slice;
  slice.start();
  do {
    AppendPiece(fill_->cutter->NextPiece(kPieceBytes));
  } while (!fill_->cutter->AtEnd() && slice.elapsed() < kFillSliceMs);
  if (fill_->cutter->AtEnd()) {
    StopFill();
    return;
  }
  ReportFillProgress();
  fillTimer_.start(0);
}

// Once the worker is done, shows the page's first piece with the page's own opening, so
// that the view takes the body's colours as for a small document.
bool RichTextView::TakeConvertedPage() {
  if (!fill_->converted.load(std::memory_order_acquire)) return false;
  fill_->worker.join();
  fill_->cutter = std::make_unique<HtmlPageCutter>(std::move(fill_->html));
  const std::string first = fill_->cutter->NextPiece(kPieceBytes);
  std::string page(fill_->cutter->Opening());
  page += first;
  page += "</BODY></HTML>";
  setHtml(FromUtf8(page));
  return true;
}

void RichTextView::AppendPiece(const std::string& piece) {
  if (piece.empty()) return;
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (!OpensOwnBlock(piece)) cursor.insertBlock();
  cursor.insertHtml(FromUtf8(piece));
}

void RichTextView::ReportFillProgress() {
  double done = 0;
  if (const HtmlPageCutter* cutter = fill_->cutter.get()) {
    const std::size_t size = std::max<std::size_t>(cutter->BodySize(), 1);
    done = kConversionShare + (1 - kConversionShare) * static_cast<double>(cutter->BodyDone()) /
                                  static_cast<double>(size);
  } else {
    done = kConversionShare * static_cast<double>(fill_->read.load()) /
           static_cast<double>(fill_->rtf.size());
  }
  fill_->step->Report(done);
}

void RichTextView::StopFill() {
  if (!fill_) return;
  fillTimer_.stop();
  fill_.reset();
}

void RichTextView::CancelFill() {
  StopFill();
  emit fillCancelled();
}

void RichTextView::Clear() {
  StopFill();
  clear();
  rtf_.clear();
}

}  // namespace tessaly
