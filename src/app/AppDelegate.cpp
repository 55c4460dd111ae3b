#include "app/AppDelegate.h"

#include "engine/Director.h"
#include "engine/scene/Scene.h"

AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(engine::Size{720, 1280});
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(engine::Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
