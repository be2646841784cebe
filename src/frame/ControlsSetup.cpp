#include "frame/ControlsSetup.h"

#include "data/SharedState.h"

namespace {

std::unique_ptr<ControlsSetup>& installed() {
    static std::unique_ptr<ControlsSetup> setup;
    return setup;
}

void forgetSetup() {
    installed().reset();
}

}  // namespace

ControlsSetup* ControlsSetup::current() {
    return installed().get();
}

void ControlsSetup::install(std::unique_ptr<ControlsSetup> setup) {
    // A fresh start (a new run, the next test) begins without the last host's setup.
    shared_state::onReset(&forgetSetup);
    installed() = std::move(setup);
}
