#include "engine/animation/ArmatureDataManager.h"

#include "engine/animation/ArmatureFileParser.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

void ArmatureDataManager::resetInstance() {
    ArmatureDataManager& manager = getInstance();
    manager.stopLoader();
    std::lock_guard lock(manager.mutex_);
    manager.requests_.clear();
    manager.completed_.clear();
    manager.armatures_.clear();
    manager.pending_ = 0;
}

ArmatureDataManager::~ArmatureDataManager() { stopLoader(); }

ArmatureDataManager::Parsed ArmatureDataManager::readAndParse(const std::string& file) {
    Parsed parsed;
    parsed.file = file;
    const FileUtils& files = FileUtils::getInstance();
    if (files.fullPathForFilename(file).empty()) {
        parsed.problems.push_back(file + ": armature file not found");
        return parsed;
    }
    ArmatureParseResult result = parseArmatureFile(files.getStringFromFile(file), file);
    parsed.data = std::move(result.data);
    parsed.problems = std::move(result.problems);
    return parsed;
}

bool ArmatureDataManager::registerParsed(Parsed& parsed) {
    for (const std::string& line : parsed.problems) log("armature", line);
    if (!parsed.data) return false;
    const std::string name = parsed.data->name;
    armatures_[name] = std::make_shared<const ArmatureData>(std::move(*parsed.data));
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    Parsed parsed = readAndParse(file);
    return registerParsed(parsed);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback callback) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(file, std::move(callback));
        if (!loader_.joinable()) loader_ = std::thread([this] { loaderLoop(); });
    }
    wake_.notify_one();
}

void ArmatureDataManager::processCompletedLoads() {
    std::vector<Parsed> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(completed_);
    }
    for (Parsed& parsed : done) {
        registerParsed(parsed);
        if (pending_ > 0) --pending_;
        if (parsed.callback) parsed.callback(1.0f);
    }
}

void ArmatureDataManager::waitForLoads() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (requests_.empty() && !busy_); });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::stopLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    busy_ = false;
}

void ArmatureDataManager::loaderLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        auto [file, callback] = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        lock.unlock();
        Parsed parsed = readAndParse(file);
        parsed.callback = std::move(callback);
        lock.lock();
        completed_.push_back(std::move(parsed));
        busy_ = false;
        if (requests_.empty()) idle_.notify_all();
    }
}

} // namespace engine
