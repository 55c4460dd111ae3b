#pragma once

// Every action of the engine, for code that builds animations from several kinds.
#include "engine/action/Animate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/Speed.h"
#include "engine/action/TintTo.h"
#include "engine/scene/Action.h"
