#pragma once

#include "flow/SceneFactory.h"

// The game's four scenes, for GameTransition. Each scene's own code takes over its entry here
// once it is written; until then a switch to it shows an empty scene.
SceneFactory gameScenes();
