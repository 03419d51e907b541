// The desktop loop against a real (offscreen) SDL window.
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/RenderSession.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/app/QuitRequest.h"
#include "engine/base/Create.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using desktop::AppEvent;

// Records the time step of every update it gets.
class StepRecorder : public engine::Node {
public:
    static StepRecorder* create() { return engine::createInitialized<StepRecorder>(); }
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

// Most tests here do not run the loop. They advance a manual clock and ask the director for one
// frame at a time, so time steps and frame counts are exact.
class DesktopLoopRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        session_ = desktop::RenderSession::openHidden("loop test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        auto clock = std::make_unique<engine::ManualClock>();
        // The director takes ownership of the clock on the next line; this pointer is kept so that
        // frameAfter can move the time.
        clock_ = clock.get();
        director().setClock(std::move(clock));
        scene_ = engine::Scene::create();
        recorder_ = StepRecorder::create();
        scene_->addChild(recorder_);
        director().runWithScene(scene_);
        recorder_->scheduleUpdate();
        loop_ = std::make_unique<desktop::DesktopLoop>(*session_, nullptr, &quitRequest_);
    }

    // The loop refers to the session and so goes first. The engine is reset while the session's GL
    // context still exists, and the session closes last.
    void TearDown() override {
        loop_.reset();
        engine::resetEngine();
        session_.reset();
    }

    static engine::Director& director() { return engine::Director::getInstance(); }

    // The clock moves before the frame, so the frame sees these seconds as the time since the one
    // before.
    void frameAfter(double seconds) {
        clock_->advance(seconds);
        director().mainLoop();
    }

    std::unique_ptr<desktop::RenderSession> session_;
    engine::QuitRequest quitRequest_;
    std::unique_ptr<desktop::DesktopLoop> loop_;
    engine::ManualClock* clock_ = nullptr;
    engine::Scene* scene_ = nullptr;
    StepRecorder* recorder_ = nullptr;
};

TEST_F(DesktopLoopRenderTest, TheBackgroundStopsFramesAndTheFirstFrameBackStepsOneInterval) {
    frameAfter(0.0);
    frameAfter(1.0 / 60.0);
    std::uint64_t framesBefore = director().getTotalFrames();
    loop_->apply(AppEvent::of(AppEvent::Kind::EnterBackground));
    EXPECT_FALSE(director().isAnimating());
    // Frames are still asked for in the background, to show that the director refuses them and not
    // merely that nobody asked.
    frameAfter(5.0);
    frameAfter(5.0);
    EXPECT_EQ(director().getTotalFrames(), framesBefore) << "no updates and no draws in the background";
    loop_->apply(AppEvent::of(AppEvent::Kind::EnterForeground));
    frameAfter(30.0);
    ASSERT_FALSE(recorder_->steps.empty());
    // The clock has moved 40 seconds since the last drawn frame, 5 + 5 + 30, yet the step is one
    // interval of about 0.0167. The next frame is measured normally again and gives 0.02.
    EXPECT_FLOAT_EQ(recorder_->steps.back(), 1.0f / 60.0f) << "no jump in play time after resuming";
    frameAfter(0.02);
    EXPECT_NEAR(recorder_->steps.back(), 0.02f, 1e-4f);
}

TEST_F(DesktopLoopRenderTest, AnEventIsDispatchedWhenItArrivesNotAtTheNextFrame) {
    std::vector<engine::Vec2> began;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&began](const engine::Touch& touch, engine::Event&) {
        began.push_back(touch.getLocation());
        return true;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    std::uint64_t frames = director().getTotalFrames();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 640;
    press.button.y = 180;
    SDL_PushEvent(&press);
    // Events are pumped up to a short deadline and no frame is asked for, so a touch heard here
    // cannot have come from a frame's input step.
    loop_->pumpEventsUntil(desktop::DesktopLoop::now() + 0.05);
    ASSERT_EQ(began.size(), 1u);
    // SDL counts y from the top and the engine from the bottom: in a height of 720, 180 becomes
    // 720 - 180 = 540. The x value stays.
    EXPECT_EQ(began[0], engine::Vec2(640, 540));
    EXPECT_EQ(director().getTotalFrames(), frames) << "dispatched between frames";
}

TEST_F(DesktopLoopRenderTest, AnEventThatArrivesWhileAFrameRendersIsDispatchedBeforeTheSwapNotAtTheNextFrame) {
    std::vector<std::uint64_t> heard; // the frame count when heard
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const engine::Touch&, engine::Event&) {
        heard.push_back(director().getTotalFrames());
        return true;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    frameAfter(1.0 / 60);
    const std::uint64_t frames = director().getTotalFrames();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    // Queued in SDL before the frame: the frame's own input step does not see
    // it, the wait for the GPU does.
    frameAfter(1.0 / 60);
    ASSERT_EQ(heard.size(), 1u);
    // The count rises when a frame is finished. If it stood at 5 before this frame, a touch heard
    // within it notes 5, while one left for the next frame would note 6.
    EXPECT_EQ(heard[0], frames) << "heard within the frame, before it was counted";
}

// Records its updates and draws; its update pushes a press, as a finger
// that comes while the frame's updates run.
class PressDuringUpdate : public engine::Node {
public:
    static PressDuringUpdate* create() { return engine::createInitialized<PressDuringUpdate>(); }
    // Each update pushes one press, so a test that wants a single touch must run a single frame.
    void update(float) override {
        steps.emplace_back("update");
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&press);
    }
    void draw(engine::Renderer&, const engine::DrawState&) override { steps.emplace_back("draw"); }
    std::vector<std::string> steps;
};

TEST_F(DesktopLoopRenderTest, AnEventThatArrivesDuringAFramesUpdatesIsDispatchedBeforeTheFrameIsDrawn) {
    auto* node = PressDuringUpdate::create();
    scene_->addChild(node);
    node->scheduleUpdate();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node](const engine::Touch&, engine::Event&) {
        node->steps.emplace_back("touch");
        return true;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    frameAfter(1.0 / 60);
    // The order is the proof: a touch left until the wait before the swap would come after "draw",
    // and one left for the next frame would be missing.
    EXPECT_EQ(node->steps, (std::vector<std::string>{"update", "touch", "draw"}));
}

TEST_F(DesktopLoopRenderTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event is queued before run starts, since run returns only once the loop is quitting and
    // nothing else here would end it.
    SDL_PushEvent(&quit);
    EXPECT_EQ(loop_->run(), 0);
    EXPECT_TRUE(loop_->isQuitting());
}

TEST_F(DesktopLoopRenderTest, APostedQuitRequestEndsTheLoopBeforeAnotherFrameWithoutEndingTheDirector) {
    frameAfter(0.0);
    const std::uint64_t frames = director().getTotalFrames();
    EXPECT_FALSE(loop_->isQuitting());

    quitRequest_.post();

    EXPECT_EQ(loop_->run(), 0);
    // An unchanged count shows that run looks at the request before its first frame, not after it.
    EXPECT_EQ(director().getTotalFrames(), frames);
    EXPECT_FALSE(director().isEndRequested()) << "the loop winds down; the director is not reached into";
}

} // namespace
