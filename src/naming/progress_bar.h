// Internal: drives a run's progress callback the way the bars expect.
#pragma once

#include "naming/run_control.h"

namespace langhe::naming::detail {

// Start on construction, Finish on destruction; Advance only when the
// position changes, since a run may test tens of thousands of names while
// keeping a few hundred.
class ProgressBar {
  public:
    ProgressBar(const ProgressFn& fn, int maximum) : fn_(fn), maximum_(maximum) {
        if (fn_) fn_(ProgressStep::Start, 0, maximum_);
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    void at(int position) {
        if (fn_ && position != last_) fn_(ProgressStep::Advance, position, maximum_);
        last_ = position;
    }
    ~ProgressBar() {
        if (fn_) fn_(ProgressStep::Finish, maximum_, maximum_);
    }

  private:
    const ProgressFn& fn_;
    int maximum_;
    int last_ = 0;
};

}  // namespace langhe::naming::detail
