#pragma once

#include "data/Record.h"
#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

#include <string>

// The cards of the level select carousel, built at run time: a framed song
// picture with its button, title, difficulty stars and either the level that
// unlocks it or its grade slot and badge; and the closing more-songs card.

inline constexpr engine::Size kLevelCardSize{374.0f, 341.0f};
inline const engine::Vec2 kLevelCardCentre{187.0f, 170.5f};
inline const engine::Vec2 kLevelCardTitlePosition{187.0f, 305.0f};
inline const engine::Vec2 kGradeSlotPosition{334.0f, 30.0f};

inline constexpr const char* kStartButtonFrame = "level_select_start_button.png";
inline constexpr const char* kLockButtonFrame = "level_select_lock.png";
inline constexpr const char* kGradeSlotFrame = "level_select_grade_slot.png";

// Names of the card's parts that change later or that tests look for.
namespace level_card {
inline constexpr const char* kImage = "image";
inline constexpr const char* kButton = "startButton";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kLevelText = "levelText";
inline constexpr const char* kLv = "lv";
inline constexpr const char* kGradeSlot = "gradeSlot";
inline constexpr const char* kGradeBadge = "gradeBadge";
inline constexpr const char* kStar = "star";
} // namespace level_card

// What one song card shows.
struct LevelCardContent {
    int level = 1;       // 1..25, also the button's tag
    std::string title;   // upper-cased song name
    std::string picture; // sprite-frame name of the song picture
    int stars = 1;
    bool unlocked = false;
    ScoreGrade grade = ScoreGrade::None;
};

// The sprite-frame name of a grade badge; "" for None.
std::string gradeBadgeFrame(ScoreGrade grade);

// A song card; its button calls `onButton`. A title wider than the frame runs
// in a copy of `titleFrameTemplate` (see TitleMarquee.h).
engine::Node* createLevelCard(const LevelCardContent& content, const engine::ui::Widget::TouchCallback& onButton,
                              const engine::Node* titleFrameTemplate);

// The 26th card: it only announces more songs and has no button.
engine::Node* createMoreSongsCard();

// Turns a locked card into an unlocked one: the required level goes, a grade
// slot comes, the grey picture fades into a coloured one and the lock into a
// start button that calls `onButton`. A card already changed is left alone.
void playCardUnlock(engine::Node& card, const engine::ui::Widget::TouchCallback& onButton);
