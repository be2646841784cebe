#include "engine/actions/InstantActions.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

void CallFunc::execute() {
    if (!function_) return;
    RefPtr<Action> keep(this);  // the function may stop this action and drop its last reference
    auto function = function_;
    function();
}

void Show::execute() {
    if (target_) target_->setVisible(true);
}

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
