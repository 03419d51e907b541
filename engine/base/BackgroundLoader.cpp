/*
 * Runs jobs on worker threads, or on the calling thread when there are none, and keeps their
 * finish steps for deliverCompleted(). A job goes from queue_ to a thread, and its finish step
 * lands in done_ under the job's order number. The mutex guards both lists but is released while
 * jobs and finish steps run, so slow work holds up neither side.
 */
#include "engine/base/BackgroundLoader.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>

#include <cerrno>
#endif

namespace engine {
namespace {

int effectiveThreadCount(int asked) {
#if defined(TESSAVO_LOADER_INLINE) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
    (void)asked;
    return 0;
#else
    return std::max(asked, 0);
#endif
}

// Loads yield to the threads that draw: where cores are few, the frames, the
// window and the GL driver's loading come first and the loads fill the gaps.
// On Linux a thread's niceness is its own, so this changes only the caller.
void lowerThisThreadsPriority() {
#ifdef __linux__
    // getpriority() can return -1 as a real niceness, so only errno tells a failure, and it must
    // be cleared first. The new value stops at 19: 12 + 10 gives 19, not 22.
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) setpriority(PRIO_PROCESS, 0, std::min(niceness + BackgroundLoader::kWorkerNiceness, 19));
#endif
}

} // namespace

BackgroundLoader::BackgroundLoader(int threadCount, std::function<void()> onWorkerExit)
    : threadCount_(effectiveThreadCount(threadCount)), onWorkerExit_(std::move(onWorkerExit)) {}

BackgroundLoader::~BackgroundLoader() { stopWorkers(); }

void BackgroundLoader::submit(Job job) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({nextOrder_++, std::move(job)});
        // stopWorkers() empties workers_, so a submit after it starts a fresh set of threads here.
        if (!isInline() && workers_.empty()) {
            for (int i = 0; i < threadCount_; ++i) workers_.emplace_back([this] { workerLoop(); });
        }
    }
    if (!isInline()) wake_.notify_one();
}

void BackgroundLoader::post(Finish finish) {
    ++pending_;
    std::lock_guard lock(mutex_);
    done_.push_back({nextOrder_++, std::move(finish)});
}

void BackgroundLoader::workerLoop() {
    lowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping wins over queued work: jobs not yet begun are dropped.
        if (stopping_) break;
        Queued queued = std::move(queue_.front());
        queue_.pop_front();
        // Counted before the lock is released; otherwise waitForIdle() could see an empty queue
        // and return while this job still runs.
        ++running_;
        lock.unlock();
        // An empty job still leaves an entry in done_, so that pending_ comes down for it.
        Finish finish = queued.job ? queued.job() : Finish{};
        lock.lock();
        done_.push_back({queued.order, std::move(finish)});
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
    lock.unlock();
    if (onWorkerExit_) onWorkerExit_();
}

void BackgroundLoader::deliverCompleted() {
    if (pending_ == 0) return;
    if (isInline()) {
        bool nothingDone = false;
        {
            std::lock_guard lock(mutex_);
            nothingDone = done_.empty();
        }
        // Steps already waiting, from post() or waitForIdle(), go out first, and the next job is
        // left for a later call.
        if (nothingDone) runNextInline();
    }
    std::vector<Done> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out lets finish steps call submit() or post(), which lock the same
        // mutex. The sort below orders this batch only: if job 2 is done while job 1 still runs, 2
        // is delivered first.
        batch.swap(done_);
    }
    // Workers finish out of order; results keep the order they were asked in.
    std::sort(batch.begin(), batch.end(), [](const Done& a, const Done& b) { return a.order < b.order; });
    for (Done& done : batch) {
        // A finish step may call stopWorkers(), which zeroes the count while this batch goes on;
        // the test keeps it from wrapping below 0.
        if (pending_ > 0) --pending_;
        if (done.finish) done.finish();
    }
}

void BackgroundLoader::waitForIdle() {
    if (isInline()) {
        while (runNextInline()) {
        }
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && running_ == 0); });
}

bool BackgroundLoader::runNextInline() {
    Queued queued;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        queued = std::move(queue_.front());
        queue_.pop_front();
    }
    Finish finish = queued.job ? queued.job() : Finish{};
    std::lock_guard lock(mutex_);
    done_.push_back({queued.order, std::move(finish)});
    return true;
}

void BackgroundLoader::stopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    // Joined without holding the mutex, because a worker needs it to wake up or to store its last
    // result; holding it here would deadlock.
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    std::lock_guard lock(mutex_);
    workers_.clear();
    queue_.clear();
    done_.clear();
    running_ = 0;
    stopping_ = false;
    pending_ = 0;
}

} // namespace engine
