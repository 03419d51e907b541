/*
 * Answers the game's Java calls from one small table. A caller looks a method up by name and
 * signature, gets back its table position plus one as the reference, and passes that with the
 * activity to one of the two call overloads. The overload without a value serves the first six
 * entries and the one with an int serves the last, so the table's order and the two index
 * constants have to change together.
 */
#include "platform/web/WebActivity.h"

#include "engine/app/QuitRequest.h"
#include "engine/base/Log.h"

#include <array>
#include <string_view>

namespace web {
namespace {

constexpr const char* kTag = "web";
// The one activity handle given out; both call overloads compare against it and ignore a call made
// with another.
constexpr engine::JavaObjectRef kActivity = static_cast<engine::JavaObjectRef>(1);
// References, not array positions: backClick sits at position 5 of kMethods and so is 6,
// commitScore at 6 and so is 7.
constexpr std::size_t kBackClick = 6;
constexpr std::size_t kCommitScore = 7;

struct MethodEntry {
    const char* name;
    const char* signature;
    const char* message; // what the web player gets instead; none for back and score
};

// Indexed by the method reference - 1.
constexpr std::array<MethodEntry, 7> kMethods = {{
    {"showLeaderboard", "()V", "Leaderboard: not available in the browser; totals stay on this device"},
    {"showAdsInPause", "()V", "Advertisement: none in the browser (pause menu)"},
    {"showAdsInLevelSelect", "()V", "Advertisement: none in the browser (song selection)"},
    {"showRate", "()V", "Rate this game: no store page in the browser"},
    {"showMoreGame", "()V", "More games: no store page in the browser"},
    {"backClick", "()V", nullptr},
    {"commitScore", "(I)V", nullptr},
}};

} // namespace

WebActivity::WebActivity(engine::QuitRequest* quit) : quit_(quit) {}

engine::JavaObjectRef WebActivity::getActivity() { return kActivity; }

void WebActivity::releaseActivity(engine::JavaObjectRef) {}

engine::JavaMethodRef WebActivity::findMethod(const std::string& name, const std::string& signature) {
    for (std::size_t i = 0; i < kMethods.size(); ++i) {
        if (name == kMethods[i].name && signature == kMethods[i].signature) {
            return static_cast<engine::JavaMethodRef>(i + 1);
        }
    }
    return engine::JavaMethodRef::None;
}

void WebActivity::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) {
    const auto index = static_cast<std::size_t>(method);
    // This lets 1 to 6 through, so commitScore called without its value does nothing, and turning
    // 0 away keeps index - 1 below from wrapping around.
    if (activity != kActivity || index < 1 || index >= kCommitScore) return;
    if (index == kBackClick) {
        if (quit_) quit_->post();
        return;
    }
    // Only 1 to 5 get this far, the entries that have a message; backClick's is null and must not
    // reach the log.
    engine::log(kTag, kMethods[index - 1].message);
}

void WebActivity::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) {
    if (activity != kActivity || static_cast<std::size_t>(method) != kCommitScore) return;
    committedScore_ = value;
    engine::log(kTag, "Leaderboard: total " + std::to_string(value) + " kept in this browser");
}

} // namespace web
