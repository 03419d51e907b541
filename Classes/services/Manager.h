#pragma once

#include "data/ChartEvents.h"
#include "data/EndData.h"
#include "data/MusicBasic.h"
#include "data/Record.h"
#include "data/SoundOrganization.h"
#include "services/TsvSceneManage.h"
#include "services/TsvSoundEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class PlayObserver;

// Static operations over the game's process-wide state; never instantiated.
// Routing lives in ManagerRouting.cpp, sound in ManagerAudio.cpp, progress and
// charts in ManagerProgress.cpp.
class Manager {
public:
    Manager() = delete;

    // --- Scene routing and the state that travels between scenes ---
    // A new scene for a route; none for an identifier without one.
    using SceneFactory = std::function<engine::Scene*(TsvSceneManage)>;
    // Installed by the application at start-up, so that routing names no
    // scene; overwrites the previous one. Until then every route stays put.
    static void setSceneFactory(SceneFactory factory);
    static void goScene(TsvSceneManage scene);
    static void goGameScene(int level);
    static int getGameLevel();
    // Seconds with millisecond resolution; only differences mean anything.
    // The wall clock unless a time source is set.
    static double getCurrentTime();
    // Overwrites where getCurrentTime reads; none restores the wall clock. A
    // headless run hands in its frame clock, so its results count the same
    // on every run.
    static void setCurrentTimeSource(std::function<double()> source);
    // Overwrites who watches the play; none (nullptr) for nobody. Not owned:
    // it must outlive the games it watches or be unset first.
    static void setPlayObserver(PlayObserver* observer);
    // The one set, or one that ignores everything.
    static PlayObserver& getPlayObserver();
    static void setEndData(int level, int fullScore, int score, int highestCombo, int perfectNum, int goodNum,
                           int badNum, int missNum);
    static void setEndData(const EndData& record);
    static const EndData& getEndData();

    // --- Sound effects and the click melody ---
    static unsigned playSoundEffect(TsvSoundEffect effect);
    static unsigned playSoundEffect(TsvSoundEffect effect, bool loop);
    static unsigned playSoundEffect(const std::string& file, bool loop, int pitch);
    static void preloadEffect(const std::string& file);
    static void initButtonClickEffect();
    static void playButtonClickEffect();

    // --- Charts, read and parsed afresh on every call ---
    static MusicBasic getMusicBasic(int level);
    static ChartEvents getMusicSoundOrganization(int level);

    // --- Player progress in the key-value store ---
    static int getPlayerLevel();
    static void setPlayerLevel(int level);
    static float getEXP();
    static void setEXP(float exp);
    static void addEXP(float exp);
    static int getNotesNumber();
    static void setNotesNumber(int number);
    static void addNotesNumber(int number);
    static bool getIsUnlockLevel(int level);
    static void unlockLevel(int level);
    static Record getRecord(int level);
    static void setRecord(int level, Record record);
    static bool getIsFirstStartGame();
    static void setIsNotFirstStartGame();

    // Forgets the process-wide state (game level, end record, click melody),
    // as a fresh process would have it, but keeps the installed scene
    // factory (wiring, not state). For tests and the headless driver.
    static void resetProcessState();
};
