/*
 * Drives the game through its life as the platform reports it. Launch fills the shared singletons
 * and Config first, then picks and runs the first scene. Going to the background and coming back
 * mirror each other around the frame loop and the music, and both compare Config::SCENE_IDLE with
 * Config::GAME_SCENE to decide whether a running game needs extra handling.
 */
#include "app/AppDelegate.h"

#include "app/GameScenes.h"
#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "platform/FacebookBridge.h"
#include "scenes/showcase/ShowcaseScene.h"
#include "state/Config.h"
#include "state/Info.h"
#include "state/StoredSettings.h"
#include "texts/ConstString.h"
#include "web/CrossPromotion.h"

#include "engine/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/WebView.h"

#include <functional>
#include <mutex>
#include <string>

AppDelegate::~AppDelegate()
{
    // The type is reset before the logout call, so code that reads it from then on no longer sees
    // a Facebook login.
    if (Info::LOGIN_TYPE == 1) {
        Info::LOGIN_TYPE = 0;
        FacebookBridge::logoutFacebook();
    }
    if (Connector* connector = GameTransition::getInstance()->getConnector()) connector->disconnect();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    // The view is the platform backend's: it exists before the delegate starts.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSpriteSheet);
    director->setDesignResolutionSize(engine::Size{720, 1280});
    // The 1.0 matters: 1.0 / 60 gives about 0.0167 s a frame, while the integer division 1 / 60
    // would give 0.
    director->setAnimationInterval(1.0 / 60);

    const SceneFactory scenes = gameScenes();
    GameTransition* transition = GameTransition::getInstance();
    transition->setSceneFactory(scenes);
    transition->init();
    // The pictures of web pages come through the game's image cache, downloaded once.
    engine::ui::WebView::setPictureLoader([](const std::string& url, std::function<void(const std::string&)> done) {
        // The callback carries a single string, so a failed download is reported as an empty path.
        // done is captured by copy and so outlives this call.
        crosspromotion::loadImage(url, [done](bool ok, const std::string& path) { done(ok ? path : ""); }, true, "", true, nullptr);
    });

    Config::MUSIC_VOLUM = StoredSettings::musicVolume();
    Config::SOUND_VOLUM = StoredSettings::soundVolume();
    ConstString::getInstance()->loadConfig();
    AudioManager* audio = AudioManager::getInstance();
    audio->setVolumMusic(Config::MUSIC_VOLUM);
    audio->setVolumSound(Config::SOUND_VOLUM);
    audio->preloadMusic();
    audio->preloadSound();

    if (_first == FirstScene::SHOWCASE) {
        director->runWithScene(createShowcaseScene());
        GameTransition::traceScene("showcase");
    } else {
        director->runWithScene(scenes.loading());
        // Read after scenes.loading() has run, so the trace shows the value as it stands once that
        // scene is built.
        GameTransition::traceScene(Config::SCENE_IDLE);
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    AudioManager::getInstance()->pauseMusic(true);
    if (Config::SCENE_IDLE == Config::GAME_SCENE) Config::DISPATCH_ROUTER = false;
}

void AppDelegate::applicationWillEnterForeground()
{
    GameTransition* transition = GameTransition::getInstance();
    if (Config::SCENE_IDLE == Config::GAME_SCENE) {
        ParamObject* params = ParamObject::create();
        ConstString* texts = ConstString::getInstance();
        params->PutUtfString("message", texts->getString(texts->OutStanding));
        // Held until the end of this block, through the dispatch. std::mutex is not recursive, so
        // nothing dispatch() calls on this thread may lock it again.
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        transition->getConnector()->getResponseDispatchListener()->dispatch(Response::create(Command::COMEBACK, params));
    }
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    transition->clearRequests();
    AudioManager::getInstance()->pauseMusic(false);
    // Sent last: listeners run with the frame loop restarted, the waiting requests cleared and the
    // music resumed.
    director->getEventDispatcher().dispatchCustomEvent(ENTER_FOREGROUND_EVENT);
}
