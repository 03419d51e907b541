// The event wait against a real (offscreen) SDL video driver.
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/EventWaiter.h"
#include "platform/desktop/RenderSession.h"

#include "engine/app/EngineReset.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <thread>

namespace {

class EventWaiterRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        session_ = desktop::RenderSession::openHidden("waiter test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        // Opening the window can queue events of its own, and the overdue test needs to start with
        // an empty queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The engine is reset while the session is still open, so whatever it lets go of then
        // still has the session there.
        engine::resetEngine();
        session_.reset();
    }
    std::unique_ptr<desktop::RenderSession> session_;
};

SDL_Event userEvent(int code) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    return event;
}

TEST_F(EventWaiterRenderTest, EventsPushedFromAnotherThreadAreReturnedInTheirOrder) {
    desktop::EventWaiter waiter;
    std::thread pusher([] {
        for (int code : {1, 2, 3}) {
            SDL_Event event = userEvent(code);
            // SDL copies the event into its queue, so the local one may end with each pass of the
            // loop.
            SDL_PushEvent(&event);
        }
    });
    std::vector<int> codes;
    SDL_Event event;
    // The deadline only bounds a broken wake-up; the events come long before.
    while (codes.size() < 3 && waiter.waitUntil(desktop::DesktopLoop::now() + 10.0, event)) {
        // Events of other types are read and dropped, and do not count towards the three.
        if (event.type == SDL_USEREVENT) codes.push_back(event.user.code);
    }
    // The thread must be joined on every path, since destroying a joinable std::thread ends the
    // process.
    pusher.join();
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventWaiterRenderTest, AnOverdueDeadlineOnlyLooksAtTheQueue) {
    desktop::EventWaiter waiter;
    SDL_Event event;
    // With the deadline already past, an empty queue gives false at once, while the queued event
    // below is still returned.
    EXPECT_FALSE(waiter.waitUntil(desktop::DesktopLoop::now() - 1.0, event));
    SDL_Event queued = userEvent(7);
    SDL_PushEvent(&queued);
    ASSERT_TRUE(waiter.waitUntil(desktop::DesktopLoop::now() - 1.0, event));
    EXPECT_EQ(event.user.code, 7);
}

} // namespace
