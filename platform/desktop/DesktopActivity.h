#pragma once

#include "engine/bridge/JavaBridge.h"

#include <optional>
#include <string>

namespace engine {
class QuitRequest;
}

namespace desktop {

// Stands in for the Android activity on desktop, where there is no Java side:
// the back key posts a quit request to the loop, a committed score is kept,
// and each service the desktop lacks (leaderboard, advertisements, store
// pages) says so in the log.
class DesktopActivity final : public engine::JavaBridge {
public:
    // "backClick" posts `quit`, as Android's back key leaves the app; none
    // makes back do nothing. The request outlives the activity's use.
    explicit DesktopActivity(engine::QuitRequest* quit);

    engine::JavaObjectRef getActivity() override;
    void releaseActivity(engine::JavaObjectRef activity) override;
    // Knows the seven methods the game calls, each only by its own signature.
    engine::JavaMethodRef findMethod(const std::string& name, const std::string& signature) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) override;

    // The last total "commitScore" received (each overwrites the previous);
    // empty before the first.
    std::optional<int> getCommittedScore() const;

private:
    enum class Method {
        ShowLeaderboard = 1,
        ShowAdsInPause,
        ShowAdsInLevelSelect,
        ShowRate,
        ShowMoreGame,
        BackClick,
        CommitScore,
    };

    void run(Method method);

    engine::QuitRequest* quit_;
    std::optional<int> committedScore_;
};

} // namespace desktop
