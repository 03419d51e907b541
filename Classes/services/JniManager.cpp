/*
 * Forwards each service request by name to the Java activity through the engine's bridge. The
 * named methods go through one of the two JniCallFunc overloads, and both end in callActivity,
 * which looks up the activity and the method, makes the call and gives the activity reference
 * back.
 */
#include "services/JniManager.h"

#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"

#include <optional>

namespace {

constexpr const char* kTag = "JniManager";

// Both log lines are written whatever the look-ups find: they mark that the
// call was attempted, not that it reached Java.
void callActivity(const std::string& methodName, std::optional<int> value) {
    engine::JavaBridgeHost& host = engine::JavaBridgeHost::getInstance();
    // The host is told before any look-up, so it hears of the call even when the call is then
    // skipped.
    host.notifyCall(methodName, value);
    engine::JavaBridge& bridge = host.getBridge();

    const engine::JavaObjectRef activity = bridge.getActivity();
    engine::log(kTag, "正确获取到 jobj");

    // This tests whether a value is present, not whether it's zero: commitScore(0) still selects
    // "(I)V" and passes 0.
    const engine::JavaMethodRef method = bridge.findMethod(methodName, value ? "(I)V" : "()V");
    if (method != engine::JavaMethodRef::None && activity != engine::JavaObjectRef::None) {
        if (value) {
            bridge.callVoidMethod(activity, method, *value);
        } else {
            bridge.callVoidMethod(activity, method);
        }
    }
    // The reference is released even when the method wasn't found.
    if (activity != engine::JavaObjectRef::None) bridge.releaseActivity(activity);
    engine::log(kTag, "jni-java函数执行完毕");
}

} // namespace

void JniManager::showLeaderboard() { JniCallFunc("showLeaderboard"); }

void JniManager::showAdsInPause() { JniCallFunc("showAdsInPause"); }

void JniManager::showAdsInLevelSelect() { JniCallFunc("showAdsInLevelSelect"); }

void JniManager::showRate() { JniCallFunc("showRate"); }

void JniManager::showMoreGame() { JniCallFunc("showMoreGame"); }

void JniManager::backClick() { JniCallFunc("backClick"); }

void JniManager::commitScore(int score) { JniCallFunc("commitScore", score); }

void JniManager::JniCallFunc(const std::string& methodName) { callActivity(methodName, std::nullopt); }

void JniManager::JniCallFunc(const std::string& methodName, int value) { callActivity(methodName, value); }
