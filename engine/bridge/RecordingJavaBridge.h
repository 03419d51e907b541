#pragma once

#include "engine/bridge/JavaBridge.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One step that reached a RecordingJavaBridge.
struct JavaBridgeRecord {
    enum class Kind { GetActivity, ReleaseActivity, FindMethod, Call };
    Kind kind = Kind::Call;
    std::string method;          // FindMethod and Call only
    std::string signature;       // FindMethod and Call only
    std::optional<int> argument; // Call of the "(I)V" form only
    // GetActivity and FindMethod: whether it succeeded; Call: whether both
    // handles were ones this bridge gave out.
    bool found = true;

    bool operator==(const JavaBridgeRecord&) const = default;
};

// A Java side made of bookkeeping: it keeps every step in order so tests can
// check what the game asked for. By default the activity exists and has every
// method asked for.
class RecordingJavaBridge final : public JavaBridge {
public:
    JavaObjectRef getActivity() override;
    void releaseActivity(JavaObjectRef activity) override;
    JavaMethodRef findMethod(const std::string& name, const std::string& signature) override;
    void callVoidMethod(JavaObjectRef activity, JavaMethodRef method) override;
    void callVoidMethod(JavaObjectRef activity, JavaMethodRef method, int value) override;

    // Makes later look-ups of this method name fail (adds to the missing set).
    void setMissing(const std::string& name);
    // false makes "getInstance" yield no object. Default true.
    void setActivityAvailable(bool available);

    const std::vector<JavaBridgeRecord>& getRecords() const;
    // The Call records only, in order.
    std::vector<JavaBridgeRecord> getCalls() const;
    // Activities obtained and not yet released; 0 when every caller tidied up.
    int getActivitiesHeld() const;
    // Forgets the records; the missing set and availability stay.
    void clear();

private:
    struct FoundMethod {
        std::string name;
        std::string signature;
    };
    static constexpr JavaObjectRef kActivity = static_cast<JavaObjectRef>(1);

    void recordCall(JavaObjectRef activity, JavaMethodRef method, std::optional<int> value);

    std::vector<JavaBridgeRecord> records_;
    std::vector<FoundMethod> foundMethods_; // a method's ref is its index + 1
    std::set<std::string> missing_;
    bool activityAvailable_ = true;
    int activitiesHeld_ = 0;
};

} // namespace engine
