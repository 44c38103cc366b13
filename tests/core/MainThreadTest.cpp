/*
 * Exercises StaticHelper::ForceInvokeOnMainThread from the main thread and from worker threads.
 * Without waiting, blocks are queued and run later, in call order, once the main event loop is
 * pumped, also inside a nested QEventLoop. With waiting, the call returns only after the block has
 * run, and directly when called on the main thread. A block that throws does not stop the blocks
 * queued after it.
 */
#include "core/MainThread.h"
#include "TestSupport.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace StaticHelper = zuvo::StaticHelper;
using namespace zuvo::test;

TEST(ForceInvokeOnMainThread, WithoutWaitingOnMainRunsLaterAndInOrder)
{
    std::vector<int> order;
    StaticHelper::ForceInvokeOnMainThread(false, [&] { order.push_back(1); });
    StaticHelper::ForceInvokeOnMainThread(false, [&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ForceInvokeOnMainThread, WaitingOnMainRunsInsideTheCall)
{
    bool ran = false;
    StaticHelper::ForceInvokeOnMainThread(true, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(ForceInvokeOnMainThread, QueuedBlocksRunInsideANestedModalLoop)
{
    QEventLoop modal;
    bool ran = false;
    // The zero timer fires only once modal.exec() runs, so the block is queued from inside the
    // nested loop.
    QTimer::singleShot(0, [&] {
        // Queued while the nested loop runs, as a window action would.
        StaticHelper::ForceInvokeOnMainThread(false, [&] {
            ran = true;
            modal.quit();
        });
    });
    // Ends the nested loop after five seconds, so a block that never runs fails the test instead
    // of hanging it.
    QTimer::singleShot(5000, &modal, &QEventLoop::quit);
    modal.exec();
    EXPECT_TRUE(ran);
}

TEST(ForceInvokeOnMainThread, WaitingFromAnotherThreadBlocksUntilDone)
{
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> returned{false};
    QThread* mainThread = QThread::currentThread();
    std::thread worker([&] {
        StaticHelper::ForceInvokeOnMainThread(true, [&] {
            ranOnMain = QThread::currentThread() == mainThread;
        });
        // The block has run by the time the call returns.
        returned = ranOnMain.load();
    });
    // The worker's call can only finish when this thread pumps events and runs the block, so
    // pumping must come before join.
    ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST(ForceInvokeOnMainThread, WithoutWaitingFromAnotherThreadKeepsOrder)
{
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            StaticHelper::ForceInvokeOnMainThread(false, [&order, i] { order.push_back(i); });
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 50; }));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(ForceInvokeOnMainThread, AThrowingBlockDoesNotEscapeIntoTheLoop)
{
    bool after = false;
    StaticHelper::ForceInvokeOnMainThread(false, [] { throw std::runtime_error("boom"); });
    StaticHelper::ForceInvokeOnMainThread(false, [&] { after = true; });
    EXPECT_TRUE(PumpUntil([&] { return after; }));
}
