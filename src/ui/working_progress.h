// The one "Working..." dialog of a window. Long work often comes in steps that follow or
// overlap each other (a conversion beside the window, then the filling of a pane; a rich view
// that fills while the page converts the same file): they all report to this dialog, so that
// the user sees one bar that only moves forward and one Cancel that stops every step.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <functional>
#include <map>

class QWidget;

namespace tessaly {

class WorkingProgress : public QObject {
  Q_OBJECT

 public:
  using StepId = int;

  // The progress of the window that holds `widget`, made on first use.
  static WorkingProgress& Of(QWidget* widget);

  // Starts a step; `cancel` stops it when the user cancels. Steps that begin while others
  // run, or in the same moment as the last one ends, belong to the same run of the dialog.
  StepId Begin(std::function<void()> cancel);
  // The share of the step that is done, from 0 to 1. A step that never reports counts as
  // not started until it ends.
  void Report(StepId step, double done);
  // Ends a step, done or stopped; ending a step that is not running does nothing.
  void End(StepId step);

  // The dialog, while it is shown; null otherwise.
  QProgressDialog* Dialog() const { return dialog_; }

 private:
  explicit WorkingProgress(QWidget* window);

  struct Step {
    double done = 0;
    bool running = true;
    std::function<void()> cancel;
  };

  void Refresh();
  int Percent() const;
  bool AnyRunning() const;
  void EndRun();
  void CancelRun();

  QWidget* window_;
  // The steps of the current run, the ended ones too: they count as done.
  std::map<StepId, Step> steps_;
  StepId nextStep_ = 0;
  QElapsedTimer clock_;
  QTimer tick_;
  QPointer<QProgressDialog> dialog_;
  int shown_ = 0;
};

// A step of the "Working..." dialog of a window for as long as it lives.
class WorkingStep {
 public:
  // `cancel` runs when the user cancels; the step then ends on its own.
  WorkingStep(QWidget* widget, std::function<void()> cancel);
  ~WorkingStep();
  WorkingStep(const WorkingStep&) = delete;
  WorkingStep& operator=(const WorkingStep&) = delete;

  void Report(double done);

 private:
  // The window, with its dialog, may go first.
  QPointer<WorkingProgress> progress_;
  WorkingProgress::StepId id_;
};

}  // namespace tessaly
