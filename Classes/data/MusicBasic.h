#pragma once

#include <string>
#include <utility>

// A song's basic information, as its chart gives it.
struct MusicBasic {
    MusicBasic() = default;
    MusicBasic(int intervalValue, std::string name, float speedValue)
        : interval(intervalValue), musicName(std::move(name)), speed(speedValue) {}

    int interval = 0;      // tempo in events per minute; one event lasts 60 / interval s
    std::string musicName; // display name
    float speed = 0.0f;    // scanner speed factor; a full sweep takes 2 / speed s

    friend bool operator==(const MusicBasic&, const MusicBasic&) = default;
};
