/*
 * Resolves Java method names to small integer handles and turns calls on them into a log line, a
 * quit request or a stored number. A caller gets a handle from findMethod, then passes it with the
 * object from getActivity to the callVoidMethod overload that fits the signature; a mismatched
 * object or handle is dropped silently. Handle, table position and Method enum share one
 * numbering, so the table and the enum must change together.
 */
#include "platform/desktop/DesktopActivity.h"

#include "engine/app/QuitRequest.h"
#include "engine/base/Log.h"

#include <array>
#include <string_view>

namespace desktop {
namespace {

constexpr const char* kTag = "desktop";
constexpr engine::JavaObjectRef kActivity = static_cast<engine::JavaObjectRef>(1);

struct MethodEntry {
    const char* name;
    const char* signature;
    const char* message; // what the player is told instead; none for back and score
};

// Indexed by Method - 1.
constexpr std::array<MethodEntry, 7> kMethods = {{
    {"showLeaderboard", "()V", "Leaderboard: not available on desktop"},
    {"showAdsInPause", "()V", "Advertisement: none on desktop (pause menu)"},
    {"showAdsInLevelSelect", "()V", "Advertisement: none on desktop (song selection)"},
    {"showRate", "()V", "Rate this game: no store page on desktop"},
    {"showMoreGame", "()V", "More games: no store page on desktop"},
    {"backClick", "()V", nullptr},
    {"commitScore", "(I)V", nullptr},
}};

// Handle 1 gives kMethods[0] and handle 7 gives kMethods[6]; 0 and 8 are out of range and give
// null.
const MethodEntry* entryOf(engine::JavaMethodRef method) {
    const auto index = static_cast<std::size_t>(method);
    return index >= 1 && index <= kMethods.size() ? &kMethods[index - 1] : nullptr;
}

} // namespace

DesktopActivity::DesktopActivity(engine::QuitRequest* quit) : quit_(quit) {}

engine::JavaObjectRef DesktopActivity::getActivity() { return kActivity; }

void DesktopActivity::releaseActivity(engine::JavaObjectRef) {}

engine::JavaMethodRef DesktopActivity::findMethod(const std::string& name, const std::string& signature) {
    for (std::size_t i = 0; i < kMethods.size(); ++i) {
        if (name == kMethods[i].name && signature == kMethods[i].signature) {
            return static_cast<engine::JavaMethodRef>(i + 1);
        }
    }
    return engine::JavaMethodRef::None;
}

void DesktopActivity::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) {
    const MethodEntry* entry = entryOf(method);
    // The signature test keeps "commitScore" out of run(): its "(I)V" needs the overload with a
    // value, and its message is null.
    if (activity != kActivity || entry == nullptr || std::string_view(entry->signature) != "()V") {
        return;
    }
    run(static_cast<Method>(method));
}

void DesktopActivity::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) {
    if (activity != kActivity || static_cast<Method>(method) != Method::CommitScore) return;
    committedScore_ = value;
    engine::log(kTag, "Leaderboard: total " + std::to_string(value) + " kept on desktop");
}

std::optional<int> DesktopActivity::getCommittedScore() const { return committedScore_; }

void DesktopActivity::run(Method method) {
    // Back has to return before the log call below, because its table entry has no message to
    // print.
    if (method == Method::BackClick) {
        if (quit_) quit_->post();
        return;
    }
    engine::log(kTag, kMethods[static_cast<std::size_t>(method) - 1].message);
}

} // namespace desktop
