#pragma once

#include <array>

// Resource folders in search order, after the resource root: a bare name is
// found in the first of them that holds it.
inline constexpr std::array<const char*, 10> kResourceSearchFolders = {
    "res",       "res/pianoEffect", "res/txt", "res/texture", "res/fonts",
    "res/music", "res/particle",    "res/csb", "res/plist",   "res/armature",
};
