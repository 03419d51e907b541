#pragma once

// Scene identifiers for Manager::goScene.
enum class TsvSceneManage : int {
    Home = 0,
    Game = 1,
    LevelSelect = 2,
    Help = 3,
    End = 4,
};
