#pragma once

namespace engine {

// Key codes the game reacts to. Back is the Android back key and Escape.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    F11 = 57,
};

} // namespace engine
