#pragma once

#include <string>
#include <utility>

// One row of the level table.
struct LevelData {
    LevelData(std::string chart, std::string image, int stars)
        : chartFile(std::move(chart)), imageFile(std::move(image)), starNumber(stars) {}

    std::string chartFile; // chart name, found through the search folder "res/txt"
    std::string imageFile; // the song card's sprite frame
    int starNumber = 1;    // difficulty 1 to 5, drawn as stars on the card
};
