#pragma once

#include "scenes/SoundKeyNode.h"

// What a judged note does to the combo.
enum class ComboChange {
    Raise, // a hit main note
    Keep,  // a hit link child: it neither raises nor breaks the combo
    Break, // a bad or missed note
    None,  // a grade outside the four: it only counts toward the full score
};

// What one judged note is worth. There is no combo multiplier.
struct JudgementScore {
    int maxPoints = 0; // added to the full score whatever the grade
    int points = 0;    // earned: the grade's base plus its share of the timing factor
    ComboChange combo = ComboChange::None;
};

// A tap or slide note, or a link note's first button: 300 at most.
JudgementScore scoreMainNote(SoundKeyNode::TouchGrade grade, float factor);
// A link note's later button: 250 at most.
JudgementScore scoreLinkChild(SoundKeyNode::TouchGrade grade, float factor);
