#include "ui/background_work.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kPollMs = 20;

}  // namespace

BackgroundWork::BackgroundWork(QWidget* page) : page_(page) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &BackgroundWork::Poll);
}

BackgroundWork::~BackgroundWork() {
  for (const auto& job : jobs_) job->stop.request_stop();
  for (const auto& job : jobs_) job->thread.join();
}

void BackgroundWork::Run(Work work, std::function<void()> done) {
  if (latest_) latest_->stop.request_stop();
  auto job = std::make_unique<Job>();
  Job* running = job.get();
  job->thread = std::thread([running, work = std::move(work), stop = job->stop.get_token()] {
    try {
      work(stop);
    } catch (...) {
      // The work reports its own failures; nothing may escape a thread.
    }
    running->finished.store(true, std::memory_order_release);
  });
  latest_ = running;
  done_ = std::move(done);
  // Newer work replaces the older in the same step.
  if (!step_) step_.emplace(page_, [this] { Cancel(); });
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
  if (!latestFinished) return;
  latest_ = nullptr;
  // The ending may start new work, such as the filling of a pane, which carries the
  // dialog on where this step ends; so it runs once the list is settled.
  step_.reset();
  const std::function<void()> done = std::move(done_);
  done_ = nullptr;
  done();
}

// The work is asked to stop; what it made by then is dropped.
void BackgroundWork::Cancel() {
  if (latest_) latest_->stop.request_stop();
  step_.reset();
  latest_ = nullptr;
  done_ = nullptr;
}

}  // namespace tessaly
