// A naming run's progress shown on a progress bar from a worker thread.
#pragma once

#include <QProgressBar>

#include "naming/run_control.h"
#include "shell/worker.h"

namespace langhe::ui {

// Start shows the bar at 0 of maximum, Advance moves it, Finish fills and
// hides it.
inline void applyProgress(QProgressBar* bar, naming::ProgressStep step, int position, int maximum) {
    bar->setMaximum(maximum);
    bar->setValue(position);
    if (step == naming::ProgressStep::Start) bar->show();
    if (step == naming::ProgressStep::Finish) bar->hide();
}

// Run control for a core run on a worker: its progress reaches bar on the
// user-interface thread, and cancelling the worker stops the run.
inline naming::RunControl workerRunControl(const WorkerContext& context, QProgressBar* bar) {
    naming::RunControl control;
    control.stop = context.stopToken();
    control.progress = [context, bar](naming::ProgressStep step, int position, int maximum) {
        context.post(
            [bar, step, position, maximum] { applyProgress(bar, step, position, maximum); });
    };
    return control;
}

}  // namespace langhe::ui
