// How the page logic has long work run beside the window: the window gives the pages a runner
// that runs `work` on a thread of its own and then `done` in the window's thread, or drops
// `done` when the user cancels or newer work replaces it. Then it also asks the work to stop
// through its stop token: work that heeds the token ends early, and what it made is dropped.
#pragma once

#include <functional>
#include <stop_token>
#include <utility>

namespace tessaly {

using Work = std::function<void(std::stop_token)>;
using WorkRunner = std::function<void(Work work, std::function<void()> done)>;

// Runs the work and its ending with the runner, or both at once when there is none. `work`
// must touch no page state.
inline void RunWork(const WorkRunner& runner, Work work, std::function<void()> done) {
  if (runner) {
    runner(std::move(work), std::move(done));
    return;
  }
  work(std::stop_token());
  done();
}

}  // namespace tessaly
