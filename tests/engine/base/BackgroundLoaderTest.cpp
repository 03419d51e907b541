/*
 * Checks a loader that splits work in two: a submitted job runs on a worker, or on the calling
 * thread when there are no workers, and returns a finish step. deliverCompleted then runs the
 * finish steps on the thread that calls it, in the order of submission. waitForIdle gets the jobs
 * done but leaves their finish steps for the next delivery. The parameterised tests hold the same
 * behaviour for zero, one and four threads, and the rest cover inline pacing, worker exit and
 * priority.
 */
#include "engine/base/BackgroundLoader.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include <algorithm>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::BackgroundLoader;

namespace {

struct Mode {
    const char* name;
    int threads;
};

class BackgroundLoaderModes : public ::testing::TestWithParam<Mode> {};

// A job that does real work of a size chosen per job, so that workers finish
// out of order, and records where it ran and where it finished.
struct Journal {
    std::vector<std::string> finished;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread::id> finishedOn;
};

// The outer lambda is the job and the inner one its finish step. The journal is written only in
// the finish step, so it needs no lock, but it must outlive the delivery.
BackgroundLoader::Job countingJob(Journal& journal, int index, int work) {
    return [&journal, index, work]() -> BackgroundLoader::Finish {
        // Volatile keeps the compiler from removing the loop, whose result is not used.
        volatile unsigned sum = 0;
        for (int i = 0; i < work; ++i) sum = sum + static_cast<unsigned>(i);
        std::thread::id ranOn = std::this_thread::get_id();
        return [&journal, index, ranOn] {
            journal.finished.push_back(std::to_string(index));
            journal.ranOn.push_back(ranOn);
            journal.finishedOn.push_back(std::this_thread::get_id());
        };
    };
}

TEST_P(BackgroundLoaderModes, ResultsFinishOnTheMainThreadInTheOrderTheyWereAsked) {
    BackgroundLoader loader(GetParam().threads);
    Journal journal;
    // Long jobs stand before short ones, so with several workers job 1 will likely be done well
    // before job 0, yet must be delivered after it.
    const std::vector<int> work = {400000, 10, 200000, 0, 300000, 5, 100000, 1};
    for (std::size_t i = 0; i < work.size(); ++i) loader.submit(countingJob(journal, static_cast<int>(i), work[i]));
    EXPECT_EQ(loader.getPendingCount(), work.size());
    // Without workers this call runs the queued jobs itself, which is why a single delivery
    // afterwards brings all eight results in each mode.
    loader.waitForIdle();
    EXPECT_TRUE(journal.finished.empty()) << "finish steps wait for the delivery";
    loader.deliverCompleted();
    EXPECT_EQ(journal.finished, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(loader.getPendingCount(), 0u);
    const auto main = std::this_thread::get_id();
    for (std::size_t i = 0; i < journal.finished.size(); ++i) {
        EXPECT_EQ(journal.finishedOn[i], main) << "result " << i;
        EXPECT_EQ(journal.ranOn[i] == main, loader.isInline()) << "job " << i;
    }
}

TEST_P(BackgroundLoaderModes, APostedResultKeepsItsPlaceAmongTheJobs) {
    BackgroundLoader loader(GetParam().threads);
    std::vector<std::string> order;
    loader.submit([&order]() -> BackgroundLoader::Finish { return [&order] { order.push_back("decoded"); }; });
    // A posted step has no job to wait for, but must not overtake the result submitted before it.
    loader.post([&order] { order.push_back("cached"); });
    loader.submit([&order]() -> BackgroundLoader::Finish { return [&order] { order.push_back("decoded again"); }; });
    loader.waitForIdle();
    loader.deliverCompleted();
    EXPECT_EQ(order, (std::vector<std::string>{"decoded", "cached", "decoded again"}));
}

TEST_P(BackgroundLoaderModes, AFinishStepMaySubmitMoreWhichFinishesAtALaterDelivery) {
    BackgroundLoader loader(GetParam().threads);
    int chained = 0;
    loader.submit([&]() -> BackgroundLoader::Finish {
        // The inner submit happens during a delivery. Its result has to wait for the next one, so
        // the count is still 0 after the first delivery and one item is pending.
        return [&] { loader.submit([&]() -> BackgroundLoader::Finish { return [&] { ++chained; }; }); };
    });
    loader.waitForIdle();
    loader.deliverCompleted();
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(loader.getPendingCount(), 1u);
    loader.waitForIdle();
    loader.deliverCompleted();
    EXPECT_EQ(chained, 1);
}

TEST_P(BackgroundLoaderModes, StoppingForgetsQueuedWorkAndTheLoaderCanBeUsedAgain) {
    BackgroundLoader loader(GetParam().threads);
    int finished = 0;
    for (int i = 0; i < 20; ++i) {
        loader.submit([&finished]() -> BackgroundLoader::Finish { return [&finished] { ++finished; }; });
    }
    // Some jobs may already have run by now; their undelivered finish steps are dropped along with
    // the queued jobs.
    loader.stopWorkers();
    EXPECT_EQ(loader.getPendingCount(), 0u);
    loader.deliverCompleted();
    EXPECT_EQ(finished, 0);
    loader.submit([&finished]() -> BackgroundLoader::Finish { return [&finished] { ++finished; }; });
    loader.waitForIdle();
    loader.deliverCompleted();
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(ThreadCounts, BackgroundLoaderModes,
                         ::testing::Values(Mode{"Inline", 0}, Mode{"OneThread", 1}, Mode{"FourThreads", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BackgroundLoader, WithoutThreadsEachDeliveryRunsOneJobSoLoadsSpreadOverFrames) {
    BackgroundLoader loader(0);
    ASSERT_TRUE(loader.isInline());
    std::vector<int> finished;
    for (int i = 0; i < 3; ++i) {
        loader.submit(
            [&finished, i]() -> BackgroundLoader::Finish { return [&finished, i] { finished.push_back(i); }; });
    }
    // waitForIdle is left out on purpose, as it would run all three jobs at once. Each delivery
    // runs one job and its finish step, so the count equals the frame number.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        loader.deliverCompleted();
        EXPECT_EQ(finished.size(), frame);
    }
    // With nothing left, a further delivery changes nothing.
    loader.deliverCompleted();
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(loader.getPendingCount(), 0u);
}

TEST(BackgroundLoader, EachWorkerRunsTheExitHookOnItsOwnThreadWhenStopped) {
    // The mutex and the list are declared before the loader, so they outlive it and its hook.
    std::mutex mutex;
    std::vector<std::thread::id> exited;
    BackgroundLoader loader(3, [&] {
        // Several workers may leave at the same time, so the list is locked while it grows.
        std::lock_guard lock(mutex);
        exited.push_back(std::this_thread::get_id());
    });
    loader.submit([]() -> BackgroundLoader::Finish { return {}; });
    loader.waitForIdle();
    loader.stopWorkers();
    // Three hooks ran for a single job, so idle workers run theirs too. The list is read without
    // the lock because stopWorkers has already ended the threads.
    ASSERT_EQ(exited.size(), 3u);
    for (auto id : exited) EXPECT_NE(id, std::this_thread::get_id());
}

#ifdef __linux__
TEST(BackgroundLoader, WorkersRunNicerThanTheThreadThatAsksWhichKeepsItsOwnPriority) {
    // On Linux the nice value belongs to the thread, and 0 means the calling one, so the same call
    // inside the job reads the worker's own value.
    const int asking = getpriority(PRIO_PROCESS, 0);
    int worker = asking;
    BackgroundLoader loader(2);
    loader.submit([&worker]() -> BackgroundLoader::Finish {
        worker = getpriority(PRIO_PROCESS, 0);
        return {};
    });
    loader.waitForIdle();
    // 19 is the highest nice value, so a test run started at 19 expects its workers at 19 as well.
    EXPECT_EQ(worker, std::min(asking + BackgroundLoader::kWorkerNiceness, 19));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), asking);
}
#endif

} // namespace
