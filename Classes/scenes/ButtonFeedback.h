#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/TouchEventType.h"

// How a held button shows that it is pressed.
enum class PressLook {
    Dim,    // fades to opacity 150
    Shrink, // scales to 0.85
};

// The answer every game button gives to its touch: on began the click
// melody's next note and the pressed look over 0.05 s; on ended or cancelled
// back to normal over 0.3 s. True on ended, the moment the button acts.
// A sender that is not a node still gets the note.
bool answerButtonTouch(engine::Ref* sender, engine::ui::TouchEventType type, PressLook look = PressLook::Dim);
