// The desktop has no Facebook: a login is answered "unavailable" at the next frame, so the
// login screen says so at once instead of waiting for its time-out.

#include "platform/FacebookBridge.h"

#include "engine/base/MainThreadInbox.h"
#include "engine/base/Log.h"

void FacebookBridge::loginFacebook(Done done)
{
    engine::logInfo("Facebook login is not available on the desktop");
    engine::ValueMap answer{{"result", engine::Value("unavailable")}};
    for (const char* key : {"id", "name", "first_name", "last_name", "avatar", "access_token"}) answer[key] = engine::Value("");
    static const std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadInbox::create();
    inbox->post([done = std::move(done), answer] {
        if (done) done(answer);
    });
}

void FacebookBridge::logoutFacebook() { engine::logInfo("Facebook logout: there is no Facebook session on the desktop"); }
