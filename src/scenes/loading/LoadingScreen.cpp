/*
 * Runs two independent jobs while the loading bar is shown: fetching the configuration with the
 * fish paths, and loading sprite sheets step by step. init sends the request, builds the bar and,
 * after a short delay, lets loadAtlas fill the step queue. From then on update moves the bar by
 * one per frame and calls nextStep whenever the current target is reached. When the queue is
 * empty, nextStep either shows a network notice or schedules the change to the login scene. The
 * download callbacks are static or capture nothing, so the bar does not wait for them and they may
 * finish after the screen is gone.
 */
#include "scenes/loading/LoadingScreen.h"

#include "flow/GameTransition.h"
#include "net/JsonText.h"
#include "objects/Form.h"
#include "platform/DeviceInfo.h"
#include "scenes/NoticeDialog.h"
#include "scenes/ScreenBackground.h"
#include "scenes/loading/OrbitCache.h"
#include "scenes/loading/RemoteConfig.h"
#include "scenes/login/LoginScreen.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "web/CrossPromotion.h"

#include "engine/Director.h"
#include "engine/action/Animate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kBackground = "res/cross/loading_bg.png";
constexpr const char* kBarImage = "res/cross/n_loading_bar.png";
constexpr const char* kMarkerImage = "res/cross/n_loading_fish.png";
constexpr const char* kFillImage = "res/cross/n_loading_yellow.png";
// Takes the frame index, 0 to kFishFrames - 1, so the names run from fish-animation_0.png to
// fish-animation_9.png.
constexpr const char* kFishFrame = "fish-animation_%d.png";
constexpr int kFishFrames = 10;
constexpr float kFishFrameSeconds = 0.1f;
// The swimming fish sits this far above the bar's top edge.
constexpr float kFishAboveBar = 90;

// Adds the sheets "res/hd/fish_<first>.plist" to "res/hd/fish_<last>.plist".
void addFishSheets(int first, int last)
{
    // Both ends are included and the number is padded to two digits: 1 to 11 loads fish_01.plist
    // up to fish_11.plist.
    for (int i = first; i <= last; ++i) {
        char sheet[32];
        std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", i);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
}

void addSheet(const char* sheet) { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet); }

// The swim cycle over the bar, shared with every later loading scene of the run.
Animation* fishLoadingAnimation()
{
    AnimationCache* cache = AnimationCache::getInstance();
    if (Animation* known = cache->getAnimation(LoadingScreen::kFishAnimation)) return known;
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < kFishFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kFishFrame, i);
        // A frame that is not in the cache is skipped, which shortens the cycle; all ten together
        // last one second.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, kFishFrameSeconds);
    // An empty animation is not cached, otherwise later loading scenes would keep finding it even
    // after the frames had been loaded.
    if (!frames.empty()) cache->addAnimation(animation, LoadingScreen::kFishAnimation);
    return animation;
}

float pointValue(const rapidjson::Value& point, const char* key)
{
    // The point must be a JSON object, which createForm checks before calling: FindMember may not
    // be used on other kinds.
    auto member = point.FindMember(key);
    return member != point.MemberEnd() && member->value.IsNumber() ? static_cast<float>(member->value.GetDouble()) : 0;
}

// One path of the "CONTENT" array; what is missing or of another kind reads as 0 or empty.
void createForm(const rapidjson::Value& path)
{
    // The defaults stand for whatever the path lacks. An id of 2.5 or "7" is not an int and leaves
    // 0.
    int id = 0;
    std::string name;
    std::vector<InfoItem> points;
    if (path.IsObject()) {
        auto idMember = path.FindMember("id");
        if (idMember != path.MemberEnd() && idMember->value.IsInt()) id = idMember->value.GetInt();
        auto nameMember = path.FindMember("name");
        if (nameMember != path.MemberEnd() && nameMember->value.IsString()) name = nameMember->value.GetString();
        auto pointsMember = path.FindMember("points");
        if (pointsMember != path.MemberEnd() && pointsMember->value.IsArray()) {
            for (const rapidjson::Value& point : pointsMember->value.GetArray()) {
                // An entry that is not an object is left out of the list, whereas an object
                // without coordinates becomes a point of zeros.
                if (!point.IsObject()) continue;
                points.push_back(InfoItem{pointValue(point, "x"), pointValue(point, "y"), pointValue(point, "r")});
            }
        }
    }
    // Reached even when the path is not an object, so the number of forms matches the array's size
    // that readFileFromConfig returns.
    Form::create(id, std::move(name), std::move(points));
}

} // namespace

Scene* LoadingScreen::createScene()
{
    Scene* scene = Scene::create();
    scene->addChild(LoadingScreen::create());
    return scene;
}

LoadingScreen* LoadingScreen::create() { return createAutoreleased<LoadingScreen>(); }

bool LoadingScreen::init()
{
    if (!Layer::init()) return false;
    Config::DISPATCH_ROUTER = true;
    initParameter();

    addScreenBackground(this, kBackground);

    _started = false;
    _finished = false;
    addProgress();

    // The sheets load synchronously on the main thread, so the delay gives the screen a chance to
    // be drawn first. Until finishLoading sets _started, update returns at once.
    runAction(Sequence::create(DelayTime::create(kStartDelay), CallFunc::create([this] { loadAtlas(); })));
    scheduleUpdate();
    return true;
}

void LoadingScreen::initParameter()
{
    // The size limit bounds the answer; on_get_config is static, so the request holds no pointer
    // to this layer.
    crosspromotion::get(Config::CONFIG_URL, on_get_config, true, crosspromotion::kMaxConfigurationBytes);
}

void LoadingScreen::on_get_config(bool success, const std::string& body)
{
    if (!success) {
        OrbitCache::readStoredOrBuiltIn();
        return;
    }
    // The download starts from within apply, through a callback that receives the address found in
    // the configuration. Its result goes straight to OrbitCache and does not come back to this
    // class.
    RemoteConfig::apply(body, [](const std::string& orbitUrl) {
        crosspromotion::get(orbitUrl, OrbitCache::onOrbitDownloaded, true, crosspromotion::kMaxFishPathsBytes);
    });
}

ProgressTimer* LoadingScreen::addProgress()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* barImage = Sprite::create(kBarImage);
    const Size barSize = barImage->getContentSize();

    Node* container = Node::create();
    container->setContentSize(barSize);
    // The container is centred on its position, while its children are placed from its lower left
    // corner; half the bar's size therefore puts the image and the fill exactly in the middle.
    container->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    container->setPosition(visible.width * 0.5f, visible.height * 0.1f);
    barImage->setPosition(barSize.width * 0.5f, barSize.height * 0.5f);
    container->addChild(barImage);
    addChild(container);

    char firstFrame[32];
    std::snprintf(firstFrame, sizeof firstFrame, kFishFrame, 0);
    Sprite* fish = Sprite::createWithSpriteFrameName(firstFrame);
    // The fish is a child of the layer, not of the container, so its height is built up from the
    // container's. With a visible height of 640 and a bar 40 high it stands at 64 + 20 + 90 = 174.
    fish->setPosition(visible.width * 0.5f, container->getPositionY() + barSize.height * 0.5f + kFishAboveBar);
    Animation* swim = fishLoadingAnimation();
    // Without the main sheet there are no frames, and a swim of no length would never end.
    if (!swim->getFrames().empty()) fish->runAction(RepeatForever::create(Animate::create(swim)));
    addChild(fish);

    _bar = ProgressTimer::create(Sprite::create(kFillImage));
    _bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at the left edge and a change rate along x alone make the fill grow from left to
    // right.
    _bar->setMidpoint(Vec2{0, 0.5f});
    _bar->setBarChangeRate(Vec2{1, 0});
    _bar->setPercentage(0);
    _bar->setPosition(barSize.width * 0.5f, barSize.height * 0.5f);
    container->addChild(_bar);

    _marker = Sprite::create(kMarkerImage);
    // A starting place at the bar's left end; once loading has started, update sets x from
    // kMarkerHalfRun instead.
    _marker->setPosition(container->getPositionX() - barSize.width * 0.5f, container->getPositionY());
    addChild(_marker);
    return _bar;
}

void LoadingScreen::loadAtlas()
{
    // Targets must rise from step to step, since the bar does not move for a target it has already
    // reached. The last one has to be 100 for the bar to end full.
    pushStep(20, [] { addFishSheets(1, 11); });
    pushStep(38, [] { addSheet("res/hd/lobby.plist"); });
    pushStep(50, [] { addSheet("res/hd/canon.plist"); });
    pushStep(60, [] { addSheet("res/hd/ingame.plist"); });
    pushStep(100, [] { addFishSheets(12, 16); });
    finishLoading();
}

void LoadingScreen::pushStep(int target, std::function<void()> action)
{
    _steps.push_back({target, std::move(action)});
}

void LoadingScreen::finishLoading()
{
    _started = true;
    _progress = 0;
    // The first step runs right here, without waiting for a frame. The bar then needs 100 updates
    // to fill and five more to call nextStep, about 105 frames in all.
    nextStep();
}

void LoadingScreen::nextStep()
{
    if (!_steps.empty()) {
        // The step is moved out and removed before its action runs, so the action stays valid even
        // if it changes the queue. The work is done first and the bar then climbs to the target,
        // so its movement does not measure the load.
        Step step = std::move(_steps.front());
        _steps.pop_front();
        _target = static_cast<float>(step.target);
        step.action();
        return;
    }
    // Set before the network check, so update stops calling nextStep and the notice or the
    // hand-over is started once.
    _finished = true;
    if (!hasNetwork()) {
        ConstString* texts = ConstString::getInstance();
        // The notice's callback opens a new loading scene, which repeats the configuration request
        // and all the steps.
        showNotice(this, kDialogZOrder, texts->getString(texts->NetworkError),
                   [] { GameTransition::getInstance()->goToLoadingScene(); });
        return;
    }
    runAction(Sequence::create(DelayTime::create(kHandOverDelay), CallFunc::create([this] { goToStartLayer(); })));
}

void LoadingScreen::update(float)
{
    if (!_started || _finished) return;
    if (_progress < _target) {
        _progress += 1;
    } else {
        nextStep();
    }
    // Whole percents keep the fill and the marker in step.
    const int percent = static_cast<int>(std::clamp(_progress, 0.0f, 100.0f));
    _bar->setPercentage(static_cast<float>(percent));
    const float centre = Director::getInstance()->getVisibleSize().width * 0.5f;
    // Integer arithmetic over a run of 508 points: 0 gives centre - 254, 50 gives the centre, 100
    // gives centre + 254. At 33 the product 16764 / 100 is cut to 167, so the marker stands at
    // centre - 87.
    _marker->setPositionX(centre - kMarkerHalfRun + percent * (2 * kMarkerHalfRun) / 100);
}

void LoadingScreen::goToStartLayer()
{
    unscheduleUpdate();
    // Asked again because the connection may have dropped during the delay since nextStep looked.
    if (!hasNetwork()) return;
    // The scene name stays "loadingscene" until the login scene is left: only the game room's
    // name matters to the background handling.
    GameTransition::traceScene(Config::LOGIN_SCENE);
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, LoginScreen::createScene()));
}

bool LoadingScreen::hasNetwork() { return DeviceInfo::getIsWifi() || DeviceInfo::getIs3G(); }

int LoadingScreen::readFile(const std::string& path)
{
    return readFileFromConfig(FileUtils::getInstance()->getStringFromFile(path));
}

int LoadingScreen::readFileFromConfig(const std::string& text)
{
    // Cuts trailing text before parsing: for {"CONTENT":[]}xyz the last brace is at index 13, so
    // the first 14 characters are parsed. An empty text has no brace and returns 0.
    const std::size_t end = text.rfind('}');
    if (end == std::string::npos) return 0;
    rapidjson::Document document;
    if (!JsonText::parse(document, std::string_view(text).substr(0, end + 1)) || !document.IsObject()) return 0;
    auto content = document.FindMember("CONTENT");
    if (content == document.MemberEnd() || !content->value.IsArray()) return 0;
    // Forms are created after the whole text has parsed, so a broken document adds none. Reading
    // the same document twice appends its paths twice.
    for (const rapidjson::Value& path : content->value.GetArray()) createForm(path);
    return static_cast<int>(content->value.Size());
}
