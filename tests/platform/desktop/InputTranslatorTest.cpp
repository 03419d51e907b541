/*
 * Feeds hand-built SDL events to the translator and checks the app events that come out: touches,
 * keys, resizes, background changes and quitting. One translator takes a whole list in order and
 * appends to one output, so a held button, finger ids and the background state carry over from
 * event to event. Positions are expected in design units with y upward, while SDL's y runs
 * downward. Since the events are plain data, no window is opened.
 */
#include "platform/desktop/InputTranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop::AppEvent;
using desktop::InputTranslator;
using desktop::ViewGeometry;
using engine::TouchPhase;
using engine::Vec2;
using Kind = AppEvent::Kind;

// Half the design size: every window point is two design units.
const ViewGeometry kView{{640.0f, 360.0f}, {1280.0f, 720.0f}};

// The default which of 0 is an ordinary mouse; a test passes SDL_TOUCH_MOUSEID for a press that
// SDL made from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's own button state stays 0, so a drag can only be told from the press the translator
// saw before.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A finger's x and y are fractions of the window from 0 to 1, unlike the mouse's window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The windowID stays 0 here; the test with two windows sets it afterwards.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Events that translate to nothing leave no gap in the output, so an index into it counts app
// events and not SDL events.
std::vector<AppEvent> translate(InputTranslator& translator, const std::vector<SDL_Event>& events) {
    std::vector<AppEvent> out;
    for (const SDL_Event& e : events) translator.translate(e, kView, out);
    return out;
}

// The label tells the calls apart, because a failure is reported at these lines and not at the
// caller's. A wrong field does not stop the others from being checked.
void expectTouch(const AppEvent& e, TouchPhase phase, int id, Vec2 location, const char* what) {
    EXPECT_EQ(e.kind, Kind::Touch) << what;
    EXPECT_EQ(e.phase, phase) << what;
    EXPECT_EQ(e.id, id) << what;
    EXPECT_EQ(e.location, location) << what;
}

TEST(InputTranslatorTest, TheLeftMouseButtonIsTouchZeroInDesignCoordinatesWithYUp) {
    InputTranslator translator;
    auto out = translate(
        translator, {mouseMotion(10, 10), mouseButton(true, 100, 60), mouseMotion(110, 60),
                     mouseButton(true, 100, 60, SDL_BUTTON_RIGHT), mouseButton(false, 120, 350), mouseMotion(130, 10)});
    ASSERT_EQ(out.size(), 3u) << "moves count only while held; other buttons not at all";
    // The press at (100, 60) doubles to (200, 120), and turning y over gives 720 - 120 = 600. The
    // release at y 350 likewise ends at 720 - 700 = 20.
    expectTouch(out[0], TouchPhase::Began, 0, {200, 600}, "press");
    expectTouch(out[1], TouchPhase::Moved, 0, {220, 600}, "drag");
    expectTouch(out[2], TouchPhase::Ended, 0, {240, 20}, "release");
}

TEST(InputTranslatorTest, EachFingerIsItsOwnTouchAndFreedIdsAreReused) {
    InputTranslator translator;
    auto out = translate(translator, {
                                         finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f),
                                         finger(SDL_FINGERDOWN, 777, 0.25f, 0.0f),
                                         finger(SDL_FINGERMOTION, 501, 0.5f, 0.25f),
                                         finger(SDL_FINGERUP, 501, 0.5f, 0.25f),
                                         finger(SDL_FINGERDOWN, 900, 1.0f, 1.0f),
                                         finger(SDL_FINGERUP, 12345, 0.0f, 0.0f),
                                     });
    ASSERT_EQ(out.size(), 5u) << "an unknown finger's release is ignored";
    // Fingers count from 1, since 0 is the mouse's. Here 0.5 of 1280 is 640, and 720 - 0.5 * 720
    // is 360.
    expectTouch(out[0], TouchPhase::Began, 1, {640, 360}, "first finger");
    expectTouch(out[1], TouchPhase::Began, 2, {320, 720}, "second finger");
    expectTouch(out[2], TouchPhase::Moved, 1, {640, 540}, "first moves");
    expectTouch(out[3], TouchPhase::Ended, 1, {640, 540}, "first lifts");
    // Finger 501 gave up id 1 while 777 still holds 2, so the third finger gets 1 and not 3. Its
    // (1.0, 1.0) is the bottom right corner, where the design's y is 0.
    expectTouch(out[4], TouchPhase::Began, 1, {1280, 0}, "a new finger takes the free id");
}

TEST(InputTranslatorTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    InputTranslator translator;
    // SDL sends the finger event as well, so counting this press would turn one tap into two
    // touches.
    auto out = translate(translator, {mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(out.empty());
}

TEST(InputTranslatorTest, EscapeAndTheAndroidBackKeyAreTheBackKeyPressedAndReleased) {
    const struct {
        const char* what;
        SDL_Event event;
        bool expectEvent;
        bool pressed;
    } cases[] = {
        {"escape down", key(true, SDLK_ESCAPE), true, true},
        {"escape up", key(false, SDLK_ESCAPE), true, false},
        {"back down", key(true, SDLK_AC_BACK), true, true},
        {"back up", key(false, SDLK_AC_BACK), true, false},
        {"held escape repeating", key(true, SDLK_ESCAPE, true), false, false},
        {"another key", key(true, SDLK_a), false, false},
    };
    for (const auto& c : cases) {
        // A new translator for each row keeps a key pressed in one from affecting the next.
        InputTranslator translator;
        auto out = translate(translator, {c.event});
        ASSERT_EQ(out.size(), c.expectEvent ? 1u : 0u) << c.what;
        // The output is empty for these rows, so the checks on its first element must be skipped.
        if (!c.expectEvent) continue;
        EXPECT_EQ(out[0].kind, Kind::Key) << c.what;
        EXPECT_EQ(out[0].key, engine::KeyCode::Back) << c.what;
        // The number is pinned besides the name, so reordering the enum fails here even though the
        // line above still passes.
        EXPECT_EQ(static_cast<int>(out[0].key), 6) << c.what;
        EXPECT_EQ(out[0].pressed, c.pressed) << c.what;
    }
}

TEST(InputTranslatorTest, F11TogglesFullscreenOnPressOnly) {
    InputTranslator translator;
    // If the repeat or the release counted too, one long press would switch the mode back and
    // forth.
    auto out = translate(translator, {key(true, SDLK_F11), key(false, SDLK_F11), key(true, SDLK_F11, true)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::ToggleFullscreen);
}

TEST(InputTranslatorTest, LosingFocusMidPressCancelsTheTouchesAndEntersTheBackgroundOnce) {
    InputTranslator translator;
    auto out = translate(translator, {mouseButton(true, 100, 60), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
                                      window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                                      mouseButton(false, 100, 60)});
    // Two presses, two cancels and one move to the background make five; minimizing after the
    // focus is lost adds nothing.
    ASSERT_EQ(out.size(), 5u) << "the release after the cancel is not a second end";
    // The cancels come before the background event, each at the last place its touch was seen.
    expectTouch(out[2], TouchPhase::Cancelled, 0, {200, 600}, "mouse cancelled");
    expectTouch(out[3], TouchPhase::Cancelled, 1, {640, 360}, "finger cancelled");
    EXPECT_EQ(out[4].kind, Kind::EnterBackground);
    EXPECT_TRUE(translator.isInBackground());
    EXPECT_EQ(translator.getActiveTouchCount(), 0u);
}

TEST(InputTranslatorTest, ComingBackEntersTheForegroundOnceWhicheverEventArrivesFirst) {
    InputTranslator translator;
    // Minimizing sends the app to the background and restoring brings it back; the focus events at
    // either end find it already in front.
    auto out = translate(translator, {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_MINIMIZED),
                                      window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    ASSERT_EQ(out.size(), 2u) << "focus while already in front changes nothing";
    EXPECT_EQ(out[0].kind, Kind::EnterBackground);
    EXPECT_EQ(out[1].kind, Kind::EnterForeground);
}

TEST(InputTranslatorTest, ResizesAndClosingAreReported) {
    InputTranslator translator;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = translate(translator, {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080), quit});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Resized);
    // The size is passed on as SDL gave it, in window units and not scaled to the design size.
    EXPECT_EQ(out[0].width, 1920);
    EXPECT_EQ(out[0].height, 1080);
    EXPECT_EQ(out[1].kind, Kind::Quit);
}

TEST(InputTranslatorTest, WindowEventsOfAnotherWindowAreIgnored) {
    // The translator is bound to window 7, and events from window 8 must have no effect on it.
    InputTranslator translator(7);
    std::vector<SDL_Event> events;
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_CLOSE}) {
        events.push_back(window(event));
        events.back().window.windowID = 8;
    }
    // The other window's resize comes first with a size of 1, so if it got through, both the count
    // and the width would be wrong.
    events.push_back(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 1));
    events.back().window.windowID = 8;
    events.push_back(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
    events.back().window.windowID = 7;
    auto out = translate(translator, events);
    ASSERT_EQ(out.size(), 1u) << "only the game's own window counts";
    EXPECT_EQ(out[0].kind, Kind::Resized);
    EXPECT_EQ(out[0].width, 1920);
    // Losing focus and being minimized must leave the state alone too, not just stay out of the
    // output.
    EXPECT_FALSE(translator.isInBackground());
}

} // namespace
