#pragma once

#include "app/Script.h"

#include <vector>

// The way into a room and back that --autoplay plays by itself, as a script: a quick-play
// login as a guest, the lobby, the play mode's way into a room (0 quick play, 1 the challenge
// list's play-now button, 2 free play), the stay, in which the AutoplayPlayer plays `seconds`
// and announces when it is done, then the back key and "Yes" (and in quick and free play the
// back strip of the stay's summary) back to the lobby. Every step carries a note, which the
// runner prints as the step is done.
std::vector<ScriptStep> autoplaySteps(int mode, double seconds);
