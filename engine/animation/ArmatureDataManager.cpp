/*
 * Loads armature files either at once or through a background loader, and keeps the results by
 * armature name. Reading and parsing produce a Parsed value that is independent of the manager;
 * registerParsed then logs its problems and stores its data. A prefetched file waits as a future
 * until an asynchronous load asks for it.
 */
#include "engine/animation/ArmatureDataManager.h"

#include "engine/animation/ArmatureFileParser.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <chrono>

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

void ArmatureDataManager::resetInstance() {
    ArmatureDataManager& manager = getInstance();
    // The workers stop first, so no job is still running while the maps are cleared.
    manager.loader_.stopWorkers();
    if (Director::hasInstance()) Director::getInstance().removeFramePump(&manager);
    manager.armatures_.clear();
    manager.prefetched_.clear();
}

ArmatureDataManager::~ArmatureDataManager() { loader_.stopWorkers(); }

ArmatureDataManager::Parsed ArmatureDataManager::readAndParse(const std::string& file, const std::string& fullPath) {
    Parsed parsed;
    parsed.file = file;
    if (fullPath.empty()) {
        parsed.problems.push_back(file + ": armature file not found");
        return parsed;
    }
    std::string text;
    std::string error;
    if (!FileUtils::readFileAt(fullPath, text, error)) {
        parsed.problems.push_back(file + ": " + error);
        return parsed;
    }
    ArmatureParseResult result = parseArmatureFile(text, file);
    parsed.data = std::move(result.data);
    parsed.problems = std::move(result.problems);
    return parsed;
}

bool ArmatureDataManager::registerParsed(Parsed& parsed) {
    for (const std::string& line : parsed.problems) log("armature", line);
    if (!parsed.data) return false;
    // Copied before the data is moved from in the next statement.
    const std::string name = parsed.data->name;
    // A second file with the same armature name replaces the entry; armatures already built keep
    // the old data through their own shared pointer.
    armatures_[name] = std::make_shared<const ArmatureData>(std::move(*parsed.data));
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    Parsed parsed = readAndParse(file, FileUtils::getInstance().fullPathForFilename(file));
    return registerParsed(parsed);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback callback) {
    // Registered under this pointer, the key that resetInstance uses to remove it.
    Director::getInstance().setFramePump(this, [this] { processCompletedLoads(); });
    // Wraps a parsed file into the step that registers it and then calls the callback, so data is
    // available by the time the callback runs.
    auto finishWith = [this,
                       callback = std::move(callback)](std::shared_ptr<Parsed> parsed) -> BackgroundLoader::Finish {
        return [this, parsed, callback] {
            registerParsed(*parsed);
            if (callback) callback(1.0f);
        };
    };
    if (auto it = prefetched_.find(file); it != prefetched_.end()) {
        ParsedResult parsed = it->second;
        // Each prefetched result serves one load, because registerParsed moves the data out of it;
        // a later load of the same file reads it again.
        prefetched_.erase(it);
        // Parsed already: handed over at the next frame, with no trip through the loader thread.
        if (parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            loader_.post(finishWith(parsed.get()));
        } else {
            // Still being parsed: the wait happens inside a loader job, so the caller is not
            // blocked.
            loader_.submit([parsed, finishWith] { return finishWith(parsed.get()); });
        }
        return;
    }
    // The path is resolved before the job is submitted, which keeps the FileUtils instance out of
    // the job.
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    loader_.submit(
        [file, fullPath, finishWith] { return finishWith(std::make_shared<Parsed>(readAndParse(file, fullPath))); });
}

void ArmatureDataManager::prefetchArmatureFileInfo(const std::string& file) {
    if (loader_.isInline() || prefetched_.contains(file)) return;
    Director::getInstance().setFramePump(this, [this] { processCompletedLoads(); });
    // A promise can't be copied; the shared pointer lets a copyable lambda hold it.
    auto parsed = std::make_shared<std::promise<std::shared_ptr<Parsed>>>();
    // Stored before the job is submitted, so a load asked for right after this call finds it.
    prefetched_.emplace(file, parsed->get_future().share());
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    loader_.submit([file, fullPath, parsed]() -> BackgroundLoader::Finish {
        parsed->set_value(std::make_shared<Parsed>(readAndParse(file, fullPath)));
        // No finishing step: a prefetch registers nothing until the file is asked for.
        return {};
    });
}

void ArmatureDataManager::processCompletedLoads() { loader_.deliverCompleted(); }

void ArmatureDataManager::waitForLoads() { loader_.waitForIdle(); }

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

} // namespace engine
