// Runs long work of the page logic on a thread of its own and hands its ending back to the
// window's thread, so that the window keeps reacting meanwhile. The work is a step of the
// window's "Working..." dialog, whose Cancel drops the work's ending and asks the work to stop.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "app/work_runner.h"
#include "ui/working_progress.h"

namespace tessaly {

class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  // The work reports to the "Working..." dialog of the window that holds `page`.
  explicit BackgroundWork(QWidget* page);
  // Asks work still running to stop and waits for it; its endings are not run.
  ~BackgroundWork() override;

  // `work` must touch nothing the window's thread uses. Only the ending of the latest work
  // is run: newer work replaces what older work was for, and the older is asked to stop.
  void Run(Work work, std::function<void()> done);
  // Run, as the runner that the page logic takes.
  WorkRunner Runner() {
    return [this](Work work, std::function<void()> done) { Run(std::move(work), std::move(done)); };
  }

 private:
  struct Job {
    std::stop_source stop;
    std::thread thread;
    std::atomic<bool> finished{false};
  };

  void Poll();
  void Cancel();

  std::vector<std::unique_ptr<Job>> jobs_;
  Job* latest_ = nullptr;
  std::function<void()> done_;
  QWidget* page_;
  // The dialog's step for the latest work, while there is any.
  std::optional<WorkingStep> step_;
  QTimer poll_;
};

}  // namespace tessaly
