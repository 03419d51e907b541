/*
 * Holds the song list and finds a row by level number. The table is built on the first call to
 * levelTable() and shared by reference from then on, so a pointer from findLevelData refers to the
 * table's own row and is not the caller's to delete.
 */
#include "data/LevelTable.h"

#include "engine/base/Log.h"

#include <string>

const std::array<LevelData, kLevelCount>& levelTable() {
    // A row's position is its level number, so inserting a song renumbers those after it. The row
    // count must equal kLevelCount: LevelData has no default constructor, so a row too few fails
    // to compile, as does one too many.
    static const std::array<LevelData, kLevelCount> table = {{
        {"souvenirs_d'enfance.txt", "level_select_image_sd.png", 1},
        {"jasmine.txt", "level_select_image_jasmine.png", 1},
        {"little_star.txt", "level_select_image_ls.png", 1},
        {"the_girl_who_fell_from_the_sky.txt", "level_select_image_tgwffts.png", 1},
        {"secret_garden.txt", "level_select_image_sg.png", 1},
        {"braveheart.txt", "level_select_image_braveheart.png", 1},
        {"proud_of_you.txt", "level_select_image_poy.png", 2},
        {"annie's_wonder_land.txt", "level_select_image_awl.png", 2},
        {"always_with_me.txt", "level_select_image_awm.png", 2},
        {"like_you.txt", "level_select_image_ly.png", 2},
        {"full_house.txt", "level_select_image_fh.png", 2},
        {"sola-one_night.txt", "level_select_image_sn.png", 3},
        {"butterfly.txt", "level_select_image_butterfly.png", 3},
        {"snowdreams.txt", "level_select_image_snowdreams.png", 3},
        {"i_really_love_you.txt", "level_select_image_irly.png", 3},
        {"god_is_a_girl.txt", "level_select_image_giag.png", 3},
        {"for_elise.txt", "level_select_image_fe.png", 4},
        {"grande_valse_brillante.txt", "level_select_image_gvb.png", 4},
        {"canon.txt", "level_select_image_canon.png", 4},
        {"as_long_as_you_love_me.txt", "level_select_image_alaylm.png", 4},
        {"river_flows_in_you.txt", "level_select_image_rfiy.png", 4},
        {"summer.txt", "level_select_image_summer.png", 5},
        {"stepping_on_the_rainy_street.txt", "level_select_image_sotrs.png", 5},
        {"can_can.txt", "level_select_image_cc.png", 5},
        {"croatian_rhapsody.txt", "level_select_image_cr.png", 5},
    }};
    return table;
}

bool isLevelNumber(int level) { return level >= 1 && level <= kLevelCount; }

// Levels count from 1 and rows from 0, so level 1 gives row 0 and level 25 gives row 24. Levels 0
// and 26 are logged and give nullptr, which callers must check for.
const LevelData* findLevelData(int level) {
    if (!isLevelNumber(level)) {
        engine::log("level",
                    "no level " + std::to_string(level) + " (levels are 1 to " + std::to_string(kLevelCount) + ")");
        return nullptr;
    }
    // The range check above keeps level - 1 from being negative, which the unsigned cast would
    // turn into a huge index.
    return &levelTable()[static_cast<std::size_t>(level - 1)];
}
