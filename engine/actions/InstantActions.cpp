#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return makeAction<CallFunc>(std::move(function)); }
CallFunc* CallFunc::create(std::function<void(float)> function) { return makeAction<CallFunc>(std::move(function)); }
CallFunc* CallFunc::clone() const { return withLeftover_ ? create(withLeftover_) : create(function_); }
void CallFunc::execute() {
    // The call may stop this action and drop the last reference to it; held,
    // the function stays alive through its own call without a copy.
    RefPtr<CallFunc> keep(this);
    if (function_) {
        function_();
    } else if (withLeftover_) {
        withLeftover_(getLeftover());
    }
}

Show* Show::create() { return makeAction<Show>(); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAction<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAction<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::execute() {
    if (!target_) return;
    RefPtr<Node> keep(target_);
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
