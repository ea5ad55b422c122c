#include "ui/working_progress.h"

#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tessaly {
namespace {

// How long work may run before the dialog offers to cancel it.
constexpr qint64 kProgressAfterMs = 500;
// Often enough for a smooth bar, seldom enough to cost nothing beside the work.
constexpr int kTickMs = 50;

// The "Working..." dialog with its Cancel button, shown at once.
QProgressDialog* ShowWorkingDialog(QWidget* parent) {
  auto* dialog = new QProgressDialog("Please, wait...", "Cancel", 0, 100, parent);
  dialog->setObjectName("WorkingProgress");
  dialog->setWindowTitle("Working...");
  dialog->setMinimumDuration(0);
  dialog->setAutoReset(false);
  dialog->setAutoClose(false);
  dialog->show();
  return dialog;
}

}  // namespace

WorkingProgress& WorkingProgress::Of(QWidget* widget) {
  QWidget* window = widget->window();
  auto* progress = window->findChild<WorkingProgress*>(QString(), Qt::FindDirectChildrenOnly);
  if (!progress) progress = new WorkingProgress(window);
  return *progress;
}

WorkingProgress::WorkingProgress(QWidget* window) : QObject(window), window_(window) {
  setObjectName("WorkingProgress");
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, &WorkingProgress::Refresh);
}

WorkingProgress::StepId WorkingProgress::Begin(std::function<void()> cancel) {
  if (!AnyRunning()) {
    // A step that begins as the last one ends carries that run on: its ending is only
    // noticed on the next tick.
    if (!tick_.isActive()) {
      steps_.clear();
      shown_ = 0;
      clock_.start();
    }
    tick_.start();
  }
  const StepId id = nextStep_++;
  steps_[id].cancel = std::move(cancel);
  return id;
}

void WorkingProgress::Report(StepId step, double done) {
  const auto found = steps_.find(step);
  if (found == steps_.end() || !found->second.running) return;
  found->second.done = std::clamp(done, 0.0, 1.0);
}

void WorkingProgress::End(StepId step) {
  const auto found = steps_.find(step);
  if (found == steps_.end()) return;
  found->second.running = false;
  found->second.done = 1;
  found->second.cancel = nullptr;
}

bool WorkingProgress::AnyRunning() const {
  return std::any_of(steps_.begin(), steps_.end(),
                     [](const auto& entry) { return entry.second.running; });
}

int WorkingProgress::Percent() const {
  if (steps_.empty()) return 0;
  double sum = 0;
  for (const auto& entry : steps_) sum += entry.second.done;
  return static_cast<int>(sum * 100 / static_cast<double>(steps_.size()));
}

void WorkingProgress::Refresh() {
  if (!AnyRunning()) {
    EndRun();
    return;
  }
  // A step that begins later adds to the whole and would pull the share back: the bar
  // waits until the work has caught up with it instead.
  shown_ = std::max(shown_, Percent());
  if (!dialog_) {
    if (clock_.elapsed() < kProgressAfterMs) return;
    dialog_ = ShowWorkingDialog(window_);
    connect(dialog_, &QProgressDialog::canceled, this, &WorkingProgress::CancelRun);
  }
  // Until some step tells how far it is, a busy bar says more than an empty one.
  if (shown_ == 0) {
    dialog_->setRange(0, 0);
  } else {
    dialog_->setRange(0, 100);
    dialog_->setValue(shown_);
  }
}

void WorkingProgress::EndRun() {
  tick_.stop();
  steps_.clear();
  shown_ = 0;
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
}

void WorkingProgress::CancelRun() {
  std::vector<std::function<void()>> cancels;
  for (auto& entry : steps_) {
    if (entry.second.running && entry.second.cancel) cancels.push_back(entry.second.cancel);
  }
  EndRun();
  // A cancel may end its step, or start other work; the run is settled before.
  for (const auto& cancel : cancels) cancel();
}

WorkingStep::WorkingStep(QWidget* widget, std::function<void()> cancel)
    : progress_(&WorkingProgress::Of(widget)), id_(progress_->Begin(std::move(cancel))) {}

WorkingStep::~WorkingStep() {
  if (progress_) progress_->End(id_);
}

void WorkingStep::Report(double done) {
  if (progress_) progress_->Report(id_, done);
}

}  // namespace tessaly
