/*
 * Opens and closes the chat panel by scaling its layer, sends the message picked there and passes
 * incoming ones to the speaker's seat. createChatLayer must come before any toggle or turn-off,
 * since both work on the layer it stores. _open follows the last request, not the animation, so a
 * toggle in mid-flight turns the panel round.
 */
#include "scenes/game/RoomChat.h"

#include "scenes/game/RoomPanels.h"
#include "scenes/game/RoomSeats.h"

#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/UserNode.h"
#include "state/Info.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

constexpr float kChatSeconds = 0.4f;

} // namespace

RoomChat::RoomChat(const RoomSeats& seats) : _seats(seats) {}

void RoomChat::createChatLayer(Layer* layer)
{
    _layer = layer;
    _layer->setScaleY(0);
    _layer->setVisible(false);
    ChatPanel::build(_layer, [this](const std::string& code) {
        turnOffChatLayer();
        Connector::getInstance()->sendChatMessage(code, Info::USER_NAME, "");
    });
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerBack::create([this] {
        // With the panel closed the listener does not claim the key.
        if (!_open) return false;
        toggleChatLayer();
        return true;
    }),
                                                                                       _layer);
}

void RoomChat::toggleChatLayer()
{
    // A closing cut short here can no longer hide the panel that opens next.
    _layer->stopAllActions();
    if (!_open) {
        _layer->setVisible(true);
        _layer->runAction(EaseBackOut::create(ScaleTo::create(kChatSeconds, 1)));
        _open = true;
    } else {
        _layer->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kChatSeconds, 1, 0)), Hide::create()));
        _open = false;
    }
}

void RoomChat::turnOffChatLayer()
{
    // A running action would go on scaling the layer after it is reset.
    _layer->stopAllActions();
    _layer->setScaleY(0);
    _layer->setVisible(false);
    _open = false;
}

void RoomChat::onChat(ParamObject* params)
{
    const std::string from = params->GetUtfString(ParamsKey::USERID);
    const std::string content = params->GetUtfString(ParamsKey::CONTENT);
    if (UserNode* node = _seats.getSeat(_seats.seatOf(from))) node->userChat(content);
}
