#pragma once

#include "data/EndData.h"
#include "data/SoundOrganization.h"
#include "services/Manager.h"

#include <functional>
#include <vector>

class PlayObserver;

// The manager's process-wide state: the only state that survives a change of
// scene besides the progress store.
struct ManagerState {
    int gameLevel = 0;                            // level being played; 0 until a song is chosen
    EndData endData;                              // last game's end-of-game record, all 0 at start
    std::vector<SoundOrganization> clickSequence; // one entry per button click
    int clickIndex = 0;                           // entry the next click plays
    std::function<double()> currentTimeSource;    // seconds; none: the wall clock
    Manager::SceneFactory sceneFactory;           // none until the application installs it
    PlayObserver* playObserver = nullptr;         // not owned; none: nobody watches
};

ManagerState& managerState();
