/*
 * Plays each effect by handing its fixed file path to the shared audio engine.
 */
#include "objects/ObjectSounds.h"

#include "engine/audio/AudioEngine.h"

void playChangeGunSound()
{
    engine::AudioEngine::getInstance()->playEffect("res/effect/change_gun.mp3");
}

void playLaserSound()
{
    engine::AudioEngine::getInstance()->playEffect("res/effect/laze.mp3");
}
