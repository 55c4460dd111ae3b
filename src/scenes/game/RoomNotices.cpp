#include "scenes/game/RoomNotices.h"

#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomSeats.h"
#include "scenes/game/RoomZOrder.h"

#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"
#include "ui/PlayerCard.h"
#include "ui/Toast.h"

#include "engine/scene/Node.h"

using namespace engine;

namespace {

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

void sendGame(const std::string& command)
{
    Connector::getInstance()->send(Command::GAME + command, ParamObject::create());
}

// A question with "Yes" and "No" over the room.
void ask(Node& room, const std::string& titleKey, const std::string& contentKey, DialogFactory::Callback onYes,
         DialogFactory::Callback onNo)
{
    auto* dialog = new DialogFactory(&room, RoomZ::kQuestions, text(titleKey), text(contentKey), "",
                                     DialogFactory::kCentredFrame, DialogFactory::kTitle, DialogFactory::kTextContent,
                                     DialogFactory::kYesNoButtons, std::move(onYes), std::move(onNo));
    dialog->show();
}

// A notice with one close button.
void showNotice(Node& room, const std::string& title, const std::string& content, DialogFactory::Callback onClose)
{
    auto* dialog = new DialogFactory(&room, RoomZ::kNotices, title, content, "", DialogFactory::kCentredFrame,
                                     DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kCloseButton,
                                     std::move(onClose), {});
    dialog->show();
}

} // namespace

RoomNotices::RoomNotices(RoomHost& host, int mode, RoomSeats& seats) : _host(host), _mode(mode), _seats(seats) {}

void RoomNotices::askToLeave()
{
    ConstString* texts = ConstString::getInstance();
    ask(
        _host.roomNode(), texts->Confirm, texts->ConfirmLeaveRoom,
        [](DialogFactory* asked, const std::string&) {
            sendGame(Command::STAND_UP);
            asked->remove();
        },
        [](DialogFactory* asked, const std::string&) { asked->remove(); });
}

// --- leaving ---

void RoomNotices::onStandUp(ParamObject* params)
{
    if (!params->GetBool(ParamsKey::SUCCESS) || _mode != MODE_CHALLENGE) return;
    sendGame(Command::LEAVE_ROOM);
    _host.goToLobby();
}

void RoomNotices::onLeaveRoom(ParamObject* params)
{
    const std::string message = params->GetUtfString(ParamsKey::MESSAGE);
    const int reason = params->GetInt(ParamsKey::REASON);
    _seats.removeMySeat();
    if (reason == 0) {
        _host.stopFrame();
        if (_mode != MODE_CHALLENGE) _host.goToLobby();
        else _host.runAfter(3, [this] { _host.goToLobby(); });
    } else if (reason >= 1 && reason <= 4) {
        _host.goToLobby();
        Toast::getInstance()->toast(message);
    }
}

// --- notices ---

void RoomNotices::onComeback(ParamObject*)
{
    if (_noticeShown) return;
    _noticeShown = true;
    ConstString* texts = ConstString::getInstance();
    ask(
        _host.roomNode(), texts->Confirm, texts->OutStanding,
        [this](DialogFactory* asked, const std::string&) {
            asked->remove();
            Config::DISPATCH_ROUTER = true;
            _noticeShown = false;
        },
        [](DialogFactory* asked, const std::string&) {
            asked->remove();
            Config::DISPATCH_ROUTER = true;
            sendGame(Command::STAND_UP);
        });
}

void RoomNotices::onConnectionLost(ParamObject*)
{
    if (_noticeShown) return;
    _noticeShown = true;
    ConstString* texts = ConstString::getInstance();
    showNotice(_host.roomNode(), text(texts->SettingNotification), text(texts->NetworkError),
               [this](DialogFactory*, const std::string&) { _host.goToLoading(); });
}

void RoomNotices::onNotifyAll(ParamObject* params)
{
    showNotice(_host.roomNode(), text(ConstString::getInstance()->SettingNotification),
               params->GetUtfString(ParamsKey::CONTENT), [](DialogFactory* notice, const std::string&) { notice->remove(); });
}

void RoomNotices::onUserStatistic(ParamObject* params)
{
    const std::string content = PlayerCard::statisticsText(*params);
    auto* card = new DialogFactory(&_host.roomNode(), RoomZ::kNotices, "", content, "", DialogFactory::kTallFrame,
                                   DialogFactory::kNoTitle, DialogFactory::kProfileContent, DialogFactory::kBackStrip,
                                   [](DialogFactory* shown, const std::string&) {
                                       Config::GET_STATISTIC = false;
                                       shown->remove();
                                   },
                                   {});
    card->show();
}
