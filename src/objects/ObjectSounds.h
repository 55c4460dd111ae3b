#pragma once

// The effects the room's objects play, one call site each.
// TODO(audio): play them through AudioManager (SoundName::CHANGE_GUN, SoundName::LAZE) once
// the audio manager is in; until then they go straight to the engine's audio engine.

// A seat's avatar is pressed.
void playChangeGunSound();
// A cannon fires its laser.
void playLaserSound();
