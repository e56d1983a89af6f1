// What a naming run needs from its caller besides its inputs: where to report
// progress, when to stop early, and how to seed the shuffle. Runs never touch
// the UI; a worker forwards the progress to its bar.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

namespace langhe::naming {

enum class ProgressStep {
    Start,    // show the bar at position 0 of maximum
    Advance,  // move the bar to position
    Finish,   // position = maximum, hide the bar
};

using ProgressFn = std::function<void(ProgressStep step, int position, int maximum)>;

struct RunControl {
    ProgressFn progress;                // may be empty
    std::stop_token stop;               // a requested stop ends the run with what it kept
    std::optional<std::uint64_t> seed;  // shuffle seed; the clock when absent
};

}  // namespace langhe::naming
