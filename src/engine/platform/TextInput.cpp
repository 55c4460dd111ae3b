/*
 * Keeps one pair of handlers and one on/off flag for the whole program; text that arrives while
 * the flag is off or its handler is empty is dropped, not queued.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {

namespace {
TextInput::Handler s_typed;
TextInput::Handler s_composing;
bool s_active = false;
} // namespace

void TextInput::setHandler(Handler typed, Handler composing)
{
    s_typed = std::move(typed);
    s_composing = std::move(composing);
}

void TextInput::start()
{
    s_active = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextInput::stop()
{
    s_active = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool TextInput::isActive() { return s_active; }

void TextInput::deliver(const std::string& utf8)
{
    if (s_active && s_typed && !utf8.empty()) s_typed(utf8);
}

void TextInput::compose(const std::string& utf8)
{
    // Unlike deliver(), passes empty text on: that is how a composition ends.
    if (s_active && s_composing) s_composing(utf8);
}

} // namespace engine
