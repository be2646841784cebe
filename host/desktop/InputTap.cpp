/*
 * Keeps one process-wide listener and passes it the events reported, doing nothing while none is
 * set.
 */
#include "host/desktop/InputTap.h"

namespace host {
namespace {

InputTap::Listener& listener() {
    static InputTap::Listener current;
    return current;
}

}  // namespace

void InputTap::listen(Listener next) {
    listener() = std::move(next);
}

void InputTap::heard(const InputEvent& event) {
    if (listener()) listener()(event);
}

}  // namespace host
