#pragma once

namespace engine {

// How the app asks its platform loop to leave. Android's back key on the home
// scene finishes the activity; the platforms without Java stand in for that
// activity and post here instead. The loop that owns the request reads it
// between frames and winds down there, so a quit never lands in the middle of
// a frame and game code never stops the director itself. Each platform loop
// (desktop, web) hands its activity stand-in one of these.
class QuitRequest {
public:
    // Posting again before the loop looks is still the one request.
    void post() { posted_ = true; }
    bool isPosted() const { return posted_; }
    // For a loop that cannot leave (a browser page): whether a request was
    // posted since the last look, which answers it.
    bool take() {
        const bool posted = posted_;
        posted_ = false;
        return posted;
    }

private:
    bool posted_ = false;
};

} // namespace engine
