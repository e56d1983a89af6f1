// A background run of one feature. The routine gets a context through which
// it checks for cancellation and hands work to the user-interface thread;
// widgets are touched only there. Restarting a worker cancels the earlier run
// and discards whatever that run still delivers.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace langhe::ui {

namespace detail {
struct WorkerRun;
}

class WorkerContext {
  public:
    explicit WorkerContext(std::shared_ptr<detail::WorkerRun> run) : run_(std::move(run)) {}

    // True once the run was cancelled (restart, stop or the owner's end).
    bool cancelled() const;
    // The same cancellation as a token for core runs, which stop within one
    // step of their loop once it is requested.
    std::stop_token stopToken() const;
    // Queues fn for the user-interface thread. It runs there, in the order
    // posted, unless the run was cancelled before it got its turn.
    void post(std::function<void()> fn) const;
    // Progress for the owner's progressChanged signal (same rules as post).
    void progress(int value, int maximum) const;
    // Sleeps, waking early on cancellation; false when cancelled.
    bool sleepFor(int milliseconds) const;

  private:
    std::shared_ptr<detail::WorkerRun> run_;
};

class Worker : public QObject {
    Q_OBJECT
  public:
    using Routine = std::function<void(WorkerContext&)>;

    explicit Worker(QObject* parent = nullptr);
    ~Worker() override;

    // Cancels the run in progress (without waiting) and starts routine.
    void restart(Routine routine);
    // True from restart until stop: the slot holds a run, finished or not.
    bool isCreated() const { return current_ != nullptr; }
    // True while the current run's routine has not returned.
    bool isRunning() const;
    // Cancels every run of this worker, waits up to timeoutMs for their
    // threads and releases the slot. False when a thread is still running.
    bool stop(int timeoutMs = 3000);

  signals:
    void progressChanged(int value, int maximum);
    // The current run's routine returned (not emitted for cancelled runs).
    void finished();

  private:
    std::shared_ptr<detail::WorkerRun> current_;
    std::vector<std::shared_ptr<detail::WorkerRun>> runs_;
};

}  // namespace langhe::ui
