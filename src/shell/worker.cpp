#include "shell/worker.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace langhe::ui {
namespace detail {

struct WorkerRun {
    std::mutex mutex;
    std::condition_variable wake;
    bool cancel = false;         // guarded by mutex
    Worker* receiver = nullptr;  // guarded by mutex; null once the owner let go
    std::atomic<bool> done{false};
    std::stop_source stop;

    void cancelRun() {
        {
            std::lock_guard lock(mutex);
            cancel = true;
            receiver = nullptr;
        }
        stop.request_stop();
        wake.notify_all();
    }
    bool isCancelled() {
        std::lock_guard lock(mutex);
        return cancel;
    }
};

}  // namespace detail

using detail::WorkerRun;

bool WorkerContext::cancelled() const {
    return run_->isCancelled();
}

std::stop_token WorkerContext::stopToken() const {
    return run_->stop.get_token();
}

void WorkerContext::post(std::function<void()> fn) const {
    // The lock keeps the receiver alive while the call is queued: the owner
    // clears it under the same lock before it goes away.
    std::lock_guard lock(run_->mutex);
    if (run_->cancel || !run_->receiver) return;
    std::shared_ptr<WorkerRun> run = run_;
    QMetaObject::invokeMethod(
        run_->receiver,
        [run, fn = std::move(fn)] {
            if (!run->isCancelled()) fn();
        },
        Qt::QueuedConnection);
}

void WorkerContext::progress(int value, int maximum) const {
    std::shared_ptr<WorkerRun> run = run_;
    Worker* receiver = nullptr;
    {
        std::lock_guard lock(run_->mutex);
        receiver = run_->receiver;
    }
    if (!receiver) return;
    post([receiver, value, maximum] { emit receiver->progressChanged(value, maximum); });
}

bool WorkerContext::sleepFor(int milliseconds) const {
    std::unique_lock lock(run_->mutex);
    return !run_->wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                [this] { return run_->cancel; });
}

Worker::Worker(QObject* parent) : QObject(parent) {}

Worker::~Worker() {
    // Threads that outlive their owner finish on their own and deliver nothing.
    stop(2000);
}

bool Worker::isRunning() const {
    return current_ && !current_->done.load();
}

void Worker::restart(Routine routine) {
    if (current_) current_->cancelRun();
    // Forget runs whose threads have ended.
    std::erase_if(runs_, [](const std::shared_ptr<WorkerRun>& r) { return r->done.load(); });

    auto run = std::make_shared<WorkerRun>();
    run->receiver = this;
    QThread* thread = QThread::create([run, routine = std::move(routine)] {
        WorkerContext context(run);
        routine(context);
        // Done before the finished call is queued, so that a slot connected to
        // finished() already sees the worker as not running.
        run->done = true;
        Worker* receiver = nullptr;
        {
            std::lock_guard lock(run->mutex);
            receiver = run->receiver;
        }
        if (receiver) context.post([receiver] { emit receiver->finished(); });
    });
    // The thread object deletes itself once it has ended, even when the
    // worker is gone by then.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    current_ = run;
    runs_.push_back(run);
    thread->start();
}

bool Worker::stop(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    bool allEnded = true;
    for (const auto& run : runs_) run->cancelRun();
    for (const auto& run : runs_) {
        if (run->done.load()) continue;
        // Wait on the flag, not the QThread: the thread object may already be
        // queued for deletion.
        while (!run->done.load() && !deadline.hasExpired()) QThread::msleep(2);
        if (!run->done.load()) allEnded = false;
    }
    runs_.clear();
    current_.reset();
    return allEnded;
}

}  // namespace langhe::ui
