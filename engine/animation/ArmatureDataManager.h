#pragma once

#include "engine/animation/ArmatureData.h"
#include "engine/base/BackgroundLoader.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Armature data by armature name, read from our armature files
// (docs/animation-format.md). Asynchronous loads read and parse on a loader
// thread; the data is registered, problems are logged and the callback runs
// on the main thread, in processCompletedLoads (registered as a frame pump
// with the director, which runs it at the start of each frame).
class ArmatureDataManager {
public:
    // Gets the progress, 1 when the file is done (even when it failed: the
    // failure is logged, and counting loads still reaches its total).
    using LoadCallback = std::function<void(float progress)>;

    static ArmatureDataManager& getInstance();
    // Waits for the loader thread; forgets pending callbacks and all data.
    static void resetInstance();

    // Reads and registers the file now. False (logged) when it is missing or
    // holds no armature.
    bool addArmatureFileInfo(const std::string& file);
    // Reads and parses on the loader thread; see processCompletedLoads.
    void addArmatureFileInfoAsync(const std::string& file, LoadCallback callback);
    // Reads and parses the file on the loader thread before anyone asks for
    // it (the platform does so before the window opens): the next
    // addArmatureFileInfoAsync of the same file takes that result instead of
    // reading the file again, and once it is parsed its callback runs at the
    // next frame. Nothing happens where loads run inline (no threads).
    void prefetchArmatureFileInfo(const std::string& file);
    // Registers what the loader finished and runs its callbacks; main thread only.
    void processCompletedLoads();
    // Blocks until the loader thread has parsed everything asked so far
    // (tests, shutdown); the callbacks still wait for processCompletedLoads.
    void waitForLoads();
    // Files asked for asynchronously whose callbacks have not run yet.
    std::size_t getPendingLoadCount() const { return loader_.getPendingCount(); }

    // None for an unknown name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;
    ~ArmatureDataManager();

private:
    struct Parsed {
        std::string file;
        std::optional<ArmatureData> data;
        std::vector<std::string> problems;
    };

    using ParsedResult = std::shared_future<std::shared_ptr<Parsed>>;

    ArmatureDataManager() : loader_(1) {}
    // Touches nothing shared: safe on the loader thread.
    static Parsed readAndParse(const std::string& file, const std::string& fullPath);
    bool registerParsed(Parsed& parsed);

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_; // main thread only
    std::map<std::string, ParsedResult> prefetched_;                       // not yet asked for; main thread only
    BackgroundLoader loader_;
};

} // namespace engine
