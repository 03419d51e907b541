#pragma once

#include "engine/bridge/JavaBridge.h"

#include <optional>
#include <string>

namespace engine {
class QuitRequest;
}

namespace web {

// Stands in for the Android activity in the browser: each service a web
// player does not get (leaderboard, advertisements, store pages) says so in
// the log, a committed score is kept, and the back key at Home posts a quit
// request, as on the desktop; the page's loop answers it (a page cannot
// close itself).
class WebActivity final : public engine::JavaBridge {
public:
    // "backClick" posts `quit`; none makes back do nothing. The request
    // outlives the activity's use.
    explicit WebActivity(engine::QuitRequest* quit);

    engine::JavaObjectRef getActivity() override;
    void releaseActivity(engine::JavaObjectRef activity) override;
    // Knows the seven methods the game calls, each only by its own signature.
    engine::JavaMethodRef findMethod(const std::string& name, const std::string& signature) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) override;

    // The last total "commitScore" received; empty before the first.
    std::optional<int> getCommittedScore() const { return committedScore_; }

private:
    engine::QuitRequest* quit_;
    std::optional<int> committedScore_;
};

} // namespace web
