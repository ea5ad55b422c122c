// A 10 ms timer that stands for the window: the longest time between two of its ticks is the
// longest time the window could not react.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace tessaly::test {

// Bounds on stalls hold for the build users get; under AddressSanitizer the same work takes
// about three times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerSlowdown = 3;
#else
constexpr qint64 kSanitizerSlowdown = 1;
#endif

// The longest time the event loop went without serving a 10 ms timer, both on the wall
// clock and in processor time of the GUI thread. Other work on a shared machine stretches
// the first; the second is what the window itself spent in one step, and what is judged.
class StallWatch {
 public:
  struct Gaps {
    qint64 wallMs = 0;
    qint64 processorMs = 0;
  };

  StallWatch() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    clock_.start();
    lastWall_ = 0;
    lastProcessor_ = ProcessorMs();
    longest_ = {};
    timer_.start();
  }
  Gaps Stop() {
    Tick();
    timer_.stop();
    return longest_;
  }

 private:
  static qint64 ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  }
  void Tick() {
    const qint64 wall = clock_.elapsed();
    const qint64 processor = ProcessorMs();
    longest_.wallMs = std::max(longest_.wallMs, wall - lastWall_);
    longest_.processorMs = std::max(longest_.processorMs, processor - lastProcessor_);
    lastWall_ = wall;
    lastProcessor_ = processor;
  }

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastWall_ = 0;
  qint64 lastProcessor_ = 0;
  Gaps longest_;
};

// Runs the step from the event loop, as a click would, and waits until `done` holds while
// the watch records how long the loop was blocked at most; gives that processor time, or
// the timeout when the step did not finish within it.
inline qint64 MeasureStep(StallWatch& watch, const char* what, const std::function<void()>& step,
                          const std::function<bool()>& done, qint64 timeoutMs) {
  QElapsedTimer total;
  total.start();
  watch.Start();
  qint64 stepMs = 0;
  QTimer::singleShot(0, [&] {
    QElapsedTimer clock;
    clock.start();
    step();
    stepMs = clock.elapsed();
  });
  QTest::qWait(1);
  bool finished = false;
  while (!(finished = done()) && total.elapsed() < timeoutMs) QTest::qWait(10);
  const StallWatch::Gaps longest = watch.Stop();
  qInfo("%s: %lld ms in all, the click itself %lld ms; longest stall %lld ms, of which %lld ms "
        "processor time", what, total.elapsed(), stepMs, longest.wallMs, longest.processorMs);
  if (!finished) qWarning("%s did not finish", what);
  return finished ? longest.processorMs : timeoutMs;
}

}  // namespace tessaly::test
