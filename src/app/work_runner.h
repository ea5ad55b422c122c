// How the page logic has long work run beside the window: the window gives the pages a runner
// that runs `work` on a thread of its own and then `done` in the window's thread, or drops
// `done` when the user cancels or newer work replaces it.
#pragma once

#include <functional>
#include <utility>

namespace tessaly {

using WorkRunner = std::function<void(std::function<void()> work, std::function<void()> done)>;

// Runs the work and its ending with the runner, or both at once when there is none. `work`
// must touch no page state.
inline void RunWork(const WorkRunner& runner, std::function<void()> work,
                    std::function<void()> done) {
  if (runner) {
    runner(std::move(work), std::move(done));
    return;
  }
  work();
  done();
}

}  // namespace tessaly
