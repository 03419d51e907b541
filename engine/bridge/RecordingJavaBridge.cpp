/*
 * Stands in for the Java side by appending a record for each step and handing out made-up handles.
 * A method handle from findMethod is a position in foundMethods_, which recordCall uses to put the
 * name and signature back into the record of the call. Failed look-ups are recorded too.
 */
#include "engine/bridge/RecordingJavaBridge.h"

#include <algorithm>
#include <iterator>

namespace engine {

JavaObjectRef RecordingJavaBridge::getActivity() {
    records_.push_back({JavaBridgeRecord::Kind::GetActivity, {}, {}, {}, activityAvailable_});
    if (!activityAvailable_) return JavaObjectRef::None;
    // Counted only on success, so a caller that got None owes no release.
    ++activitiesHeld_;
    return kActivity;
}

void RecordingJavaBridge::releaseActivity(JavaObjectRef activity) {
    records_.push_back({JavaBridgeRecord::Kind::ReleaseActivity, {}, {}, {}, true});
    if (activity == kActivity) --activitiesHeld_;
}

JavaMethodRef RecordingJavaBridge::findMethod(const std::string& name, const std::string& signature) {
    // Only the name decides; the signature is recorded but not checked.
    const bool found = !missing_.contains(name);
    records_.push_back({JavaBridgeRecord::Kind::FindMethod, name, signature, {}, found});
    if (!found) return JavaMethodRef::None;
    foundMethods_.push_back({name, signature});
    // The size after the push, so the first method found gets 1 and 0 stays free for None. Looking
    // up the same name again gives a new handle.
    return static_cast<JavaMethodRef>(foundMethods_.size());
}

void RecordingJavaBridge::callVoidMethod(JavaObjectRef activity, JavaMethodRef method) {
    recordCall(activity, method, std::nullopt);
}

void RecordingJavaBridge::callVoidMethod(JavaObjectRef activity, JavaMethodRef method, int value) {
    recordCall(activity, method, value);
}

void RecordingJavaBridge::setMissing(const std::string& name) { missing_.insert(name); }

void RecordingJavaBridge::setActivityAvailable(bool available) { activityAvailable_ = available; }

const std::vector<JavaBridgeRecord>& RecordingJavaBridge::getRecords() const { return records_; }

std::vector<JavaBridgeRecord> RecordingJavaBridge::getCalls() const {
    std::vector<JavaBridgeRecord> calls;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(calls),
                 [](const JavaBridgeRecord& r) { return r.kind == JavaBridgeRecord::Kind::Call; });
    return calls;
}

int RecordingJavaBridge::getActivitiesHeld() const { return activitiesHeld_; }

// foundMethods_ is kept, so handles given out earlier still work in recordCall.
void RecordingJavaBridge::clear() { records_.clear(); }

void RecordingJavaBridge::recordCall(JavaObjectRef activity, JavaMethodRef method, std::optional<int> value) {
    const auto index = static_cast<std::size_t>(method);
    // A call through a handle this bridge never gave out is a caller's fault;
    // it is recorded as found = false so a test sees it.
    const bool valid = activity == kActivity && index >= 1 && index <= foundMethods_.size();
    JavaBridgeRecord record{JavaBridgeRecord::Kind::Call, {}, {}, value, valid};
    // Tested apart from the activity: a call with activity None and method 1 is recorded as found
    // = false, yet still names the method.
    if (index >= 1 && index <= foundMethods_.size()) {
        record.method = foundMethods_[index - 1].name;
        record.signature = foundMethods_[index - 1].signature;
    }
    records_.push_back(record);
}

} // namespace engine
