/*
 * Gates typed text: deliver() passes it to the handler only between start() and stop().
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {

namespace {
TextInput::Handler s_handler;
bool s_active = false;
} // namespace

void TextInput::setHandler(Handler handler) { s_handler = std::move(handler); }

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
    // Text that arrives while input is off or has no handler is dropped, not queued.
    if (s_active && s_handler && !utf8.empty()) s_handler(utf8);
}

} // namespace engine
