#pragma once
// Every action, for code that builds sequences of them.
#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/TransformActions.h"
