#include "engine/animation/ArmatureDataManager.h"

#include "engine/animation/ArmatureFileParser.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

void ArmatureDataManager::resetInstance() {
    ArmatureDataManager& manager = getInstance();
    manager.loader_.stopWorkers();
    if (Director::hasInstance()) Director::getInstance().removeFramePump(&manager);
    manager.armatures_.clear();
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
    const std::string name = parsed.data->name;
    armatures_[name] = std::make_shared<const ArmatureData>(std::move(*parsed.data));
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    Parsed parsed = readAndParse(file, FileUtils::getInstance().fullPathForFilename(file));
    return registerParsed(parsed);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback callback) {
    Director::getInstance().setFramePump(this, [this] { processCompletedLoads(); });
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    loader_.submit([this, file, fullPath, callback = std::move(callback)]() -> BackgroundLoader::Finish {
        auto parsed = std::make_shared<Parsed>(readAndParse(file, fullPath));
        return [this, parsed, callback] {
            registerParsed(*parsed);
            if (callback) callback(1.0f);
        };
    });
}

void ArmatureDataManager::processCompletedLoads() { loader_.deliverCompleted(); }

void ArmatureDataManager::waitForLoads() { loader_.waitForIdle(); }

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

} // namespace engine
