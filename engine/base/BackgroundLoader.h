#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Runs slow work (decoding, reading, parsing) away from the main thread and
// hands each result back on the main thread, in deliverCompleted.
//
// A job runs on a worker and returns its finish step, which runs on the main
// thread. Workers touch nothing shared: they log nothing and put any error in
// what they return, for the finish step to report.
//
// Threads: `threadCount` workers start with the first job and end in
// stopWorkers or the destructor. With 0 there are none (builds without
// threads, such as the browser's): each deliverCompleted runs the oldest
// queued job inline and finishes it, so loads spread one per frame. A build
// defining TESSAVO_LOADER_INLINE (CMake option TESSAVO_LOADER_THREADS=OFF)
// makes every loader inline whatever count it is given. Workers run
// `kWorkerNiceness` steps nicer than the rest of the process (Linux).
class BackgroundLoader {
public:
    static constexpr int kWorkerNiceness = 10;

    using Finish = std::function<void()>;
    using Job = std::function<Finish()>;

    // `onWorkerExit` runs on each worker as it ends (per-thread clean-up).
    explicit BackgroundLoader(int threadCount, std::function<void()> onWorkerExit = {});
    ~BackgroundLoader();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    // Queues a job; main thread.
    void submit(Job job);
    // A finish step with no work: it runs at the next deliverCompleted, in
    // order with the jobs. Main thread.
    void post(Finish finish);
    // Finishes what the workers have done, in the order the jobs were
    // submitted; a finish step may submit more (run at a later call). Inline,
    // runs and finishes one queued job. Main thread only.
    void deliverCompleted();
    // Blocks until every job submitted so far has run; their finish steps
    // still wait for deliverCompleted. Inline, runs them all now.
    void waitForIdle();
    // Joins the workers and forgets queued work and unfinished results.
    void stopWorkers();

    // Submitted jobs whose finish step has not run yet.
    std::size_t getPendingCount() const { return pending_; }
    int getThreadCount() const { return threadCount_; }
    bool isInline() const { return threadCount_ == 0; }

private:
    struct Queued {
        std::uint64_t order = 0;
        Job job;
    };
    struct Done {
        std::uint64_t order;
        Finish finish;
    };
    void workerLoop();
    // Runs the oldest queued job on this thread; false when none is queued.
    bool runNextInline();

    const int threadCount_;
    std::function<void()> onWorkerExit_;
    std::size_t pending_ = 0;     // main thread only
    std::uint64_t nextOrder_ = 0; // main thread only

    std::mutex mutex_; // guards everything below
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> queue_; // oldest first
    std::vector<Done> done_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
