#include "shell/worker.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "ui_test_support.h"

using langhe::test::waitUntil;
using langhe::ui::Worker;
using langhe::ui::WorkerContext;

namespace {

TEST(Worker, DeliversPostsAndProgressOnTheUiThreadInOrder) {
    Worker worker;
    std::vector<int> seen;
    std::vector<std::pair<int, int>> progress;
    bool allOnUiThread = true;
    QObject::connect(&worker, &Worker::progressChanged, [&](int v, int m) {
        progress.emplace_back(v, m);
        allOnUiThread &= QThread::currentThread() == qApp->thread();
    });
    bool finished = false;
    QObject::connect(&worker, &Worker::finished, [&] { finished = true; });
    std::atomic<bool> ranOffUiThread{false};
    worker.restart([&](WorkerContext& ctx) {
        ranOffUiThread = QThread::currentThread() != qApp->thread();
        for (int i = 1; i <= 3; ++i) {
            ctx.progress(i, 3);
            ctx.post([&, i] {
                seen.push_back(i);
                allOnUiThread &= QThread::currentThread() == qApp->thread();
            });
        }
    });
    EXPECT_TRUE(worker.isCreated());
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(ranOffUiThread);
    EXPECT_TRUE(allOnUiThread);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(progress.back(), std::make_pair(3, 3));
    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(worker.isCreated());  // until released
    EXPECT_TRUE(worker.stop());
    EXPECT_FALSE(worker.isCreated());
}

TEST(Worker, RestartCancelsTheEarlierRunAndDropsWhatItStillDelivers) {
    Worker worker;
    std::vector<int> delivered;
    std::atomic<bool> firstSawCancel{false};
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> release{false};
    worker.restart([&](WorkerContext& ctx) {
        firstStarted = true;
        while (!release) QThread::msleep(1);  // ignores cancellation for a while
        ctx.post([&] { delivered.push_back(1); });
        firstSawCancel = ctx.cancelled();
    });
    ASSERT_TRUE(waitUntil([&] { return firstStarted.load(); }));
    bool finished = false;
    QObject::connect(&worker, &Worker::finished, [&] { finished = true; });
    worker.restart([&](WorkerContext& ctx) { ctx.post([&] { delivered.push_back(2); }); });
    release = true;
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    ASSERT_TRUE(waitUntil([&] { return firstSawCancel.load(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, std::vector<int>{2});
    EXPECT_TRUE(worker.stop());
}

// Core runs only see a stop token: restarting the worker must request it.
TEST(Worker, RestartRequestsTheStopOfTheEarlierRunsToken) {
    Worker worker;
    std::atomic<bool> firstEnded{false};
    std::atomic<bool> started{false};
    worker.restart([&](WorkerContext& ctx) {
        const std::stop_token token = ctx.stopToken();
        started = true;
        while (!token.stop_requested()) QThread::msleep(1);
        firstEnded = true;
    });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    EXPECT_FALSE(firstEnded.load());
    std::stop_token second;
    worker.restart([&](WorkerContext& ctx) { second = ctx.stopToken(); });
    EXPECT_TRUE(waitUntil([&] { return firstEnded.load(); }));
    EXPECT_TRUE(worker.stop());
    EXPECT_TRUE(second.stop_requested());
}

TEST(Worker, StopWakesASleepingRunAndWaitsForIt) {
    Worker worker;
    std::atomic<bool> woke{false};
    bool delivered = false;
    worker.restart([&](WorkerContext& ctx) {
        const bool slept = ctx.sleepFor(60000);
        woke = true;
        ctx.post([&] { delivered = true; });
        (void)slept;
    });
    QThread::msleep(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(worker.stop(2000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(woke);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(worker.isCreated());
}

TEST(Worker, StopGivesUpOnARunThatNeverChecks) {
    // Shared, not on this frame: the run outlives its worker by design.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread releaser;
    {
        Worker worker;
        worker.restart([release, ended](WorkerContext&) {
            while (!*release) QThread::msleep(1);
            *ended = true;
        });
        EXPECT_FALSE(worker.stop(50));
        EXPECT_FALSE(*ended);
        // The owner goes away while the thread still runs; let it end soon.
        releaser = std::thread([release] {
            QThread::msleep(50);
            *release = true;
        });
    }
    releaser.join();
    for (int i = 0; i < 2000 && !*ended; ++i) QThread::msleep(1);
    EXPECT_TRUE(*ended);
    QCoreApplication::processEvents();
}

}  // namespace
