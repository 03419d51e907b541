/*
 * Routes scene changes, game time, the play observer and the last game's record through the one
 * managerState() object. A scene request goes to the installed factory, and the director then
 * replaces the running scene with what it made. Until a factory is installed, each request is
 * logged and dropped. The clock and the observer have fallbacks, so callers need no check of their
 * own.
 */
#include "services/Manager.h"
#include "services/ManagerState.h"
#include "services/PlayObserver.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <string>
#include <utility>

void Manager::setSceneFactory(SceneFactory factory) { managerState().sceneFactory = std::move(factory); }

void Manager::goScene(TsvSceneManage scene) {
    const SceneFactory& factory = managerState().sceneFactory;
    engine::Scene* next = factory ? factory(scene) : nullptr;
    if (!next) {
        engine::log("Manager",
                    "scene " + std::to_string(static_cast<int>(scene)) + " is not available; staying where we are");
        return;
    }
    engine::Director::getInstance().replaceScene(next);
}

void Manager::goGameScene(int level) {
    // Stored before the request, so the new scene can read it while it is being made; it stays set
    // even if no scene comes.
    managerState().gameLevel = level;
    goScene(TsvSceneManage::Game);
}

int Manager::getGameLevel() { return managerState().gameLevel; }

namespace {

double wallClockSeconds() {
    using namespace std::chrono;
    auto sinceEpoch = system_clock::now().time_since_epoch();
    auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    // Cut to whole milliseconds below: 12.345678 s leaves 345678 here, 345 after the integer
    // division, and 12.345 is returned.
    auto micros = duration_cast<microseconds>(sinceEpoch - wholeSeconds).count();
    return static_cast<double>(wholeSeconds.count()) + static_cast<double>(micros / 1000) / 1000.0;
}

} // namespace

double Manager::getCurrentTime() {
    const auto& source = managerState().currentTimeSource;
    return source ? source() : wallClockSeconds();
}

void Manager::setCurrentTimeSource(std::function<double()> source) {
    managerState().currentTimeSource = std::move(source);
}

// Not owned: the observer must stay alive until another one, or null, is set.
void Manager::setPlayObserver(PlayObserver* observer) { managerState().playObserver = observer; }

PlayObserver& Manager::getPlayObserver() {
    // Its calls do nothing, so the returned reference is valid even with no observer set.
    static PlayObserver nobody;
    PlayObserver* observer = managerState().playObserver;
    return observer ? *observer : nobody;
}

void Manager::setEndData(int level, int fullScore, int score, int highestCombo, int perfectNum, int goodNum, int badNum,
                         int missNum) {
    setEndData(EndData{level, fullScore, score, highestCombo, perfectNum, goodNum, badNum, missNum});
}

void Manager::setEndData(const EndData& record) { managerState().endData = record; }

const EndData& Manager::getEndData() { return managerState().endData; }
