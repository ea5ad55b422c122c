#include "ui/background_work.h"

#include <algorithm>

#include "ui/widgets.h"

namespace tessaly {
namespace {

constexpr int kPollMs = 20;

}  // namespace

BackgroundWork::BackgroundWork(QWidget* dialogParent)
    : dialogParent_(dialogParent) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &BackgroundWork::Poll);
}

BackgroundWork::~BackgroundWork() {
  CloseProgress();
  for (const auto& job : jobs_) job->thread.join();
}

void BackgroundWork::Run(std::function<void()> work, std::function<void()> done) {
  auto job = std::make_unique<Job>();
  Job* running = job.get();
  job->thread = std::thread([running, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      // The work reports its own failures; nothing may escape a thread.
    }
    running->finished.store(true, std::memory_order_release);
  });
  latest_ = running;
  done_ = std::move(done);
  clock_.start();
  jobs_.push_back(std::move(job));
  poll_.start();
}

void BackgroundWork::Poll() {
  bool latestFinished = false;
  std::erase_if(jobs_, [&](const std::unique_ptr<Job>& job) {
    if (!job->finished.load(std::memory_order_acquire)) return false;
    job->thread.join();
    if (job.get() == latest_) latestFinished = true;
    return true;
  });
  if (jobs_.empty()) poll_.stop();
  if (!latestFinished) {
    if (latest_) ShowProgress();
    return;
  }
  CloseProgress();
  latest_ = nullptr;
  // The ending may start new work, so it runs once the list is settled.
  const std::function<void()> done = std::move(done_);
  done_ = nullptr;
  done();
}

void BackgroundWork::ShowProgress() {
  if (progress_ || clock_.elapsed() < kProgressAfterMs) return;
  // No steps to count: the dialog shows a busy bar.
  progress_ = ShowWorkingDialog("BackgroundWorkProgress", 0, dialogParent_);
  connect(progress_, &QProgressDialog::canceled, this, &BackgroundWork::Cancel);
}

void BackgroundWork::CloseProgress() {
  if (progress_) progress_->deleteLater();
  progress_ = nullptr;
}

// The work itself cannot be interrupted; it ends on its thread and its result is dropped.
void BackgroundWork::Cancel() {
  CloseProgress();
  latest_ = nullptr;
  done_ = nullptr;
}

}  // namespace tessaly
