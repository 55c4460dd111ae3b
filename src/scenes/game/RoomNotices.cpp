/*
 * Asks before the player leaves, carries the leaving out and puts notices over the room. The back
 * key and a request to quit meet in askLeaving, which keeps a single question open. A plain Yes
 * only sends the stand-up request; the room is left when onStandUp or onLeaveRoom gets the
 * server's message and calls leave. There _quitting decides between ending the program and going
 * to the lobby. listen has to run before either input arrives here.
 */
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

#include "engine/Director.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

void sendGame(const std::string& command)
{
    Connector::getInstance()->send(Command::GAME + command, ParamObject::create());
}

// A question with "Yes" and "No" over the room.
void askYesNo(Node& room, const std::string& titleKey, const std::string& contentKey, DialogFactory::Callback onYes,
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

void RoomNotices::listen()
{
    // Bound to the room, behind everything in it: whatever is open over the sea takes the key first.
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(EventListenerBack::create([this] {
        askToLeave();
        return true;
    }),
                                                  &_host.roomNode());
    events.addEventListenerWithSceneGraphPriority(
        EventListenerQuit::create([this](QuitReason reason) { return onQuitRequested(reason); }), &_host.roomNode());
}

void RoomNotices::askToLeave() { askLeaving(false); }

void RoomNotices::askLeaving(bool thenQuit)
{
    // Once set it stays until a No. A request to quit while the back key's question is open adds
    // no second dialog but makes its Yes end the program, and another back key does not undo that.
    _quitOnYes = _quitOnYes || thenQuit;
    if (_askingToLeave) return;
    _askingToLeave = true;
    ConstString* texts = ConstString::getInstance();
    askYesNo(
        _host.roomNode(), texts->Confirm, texts->ConfirmLeaveRoom,
        [this](DialogFactory* asked, const std::string&) {
            _askingToLeave = false;
            asked->remove();
            if (_quitOnYes) leaveAndQuit();
            else sendGame(Command::STAND_UP);
        },
        [this](DialogFactory* asked, const std::string&) {
            _askingToLeave = false;
            _quitOnYes = false;
            asked->remove();
        });
}

// --- leaving ---

bool RoomNotices::onQuitRequested(QuitReason reason)
{
    if (_host.hasLeft()) return false; // on its way out already: nothing to wait for
    // The requests are out and the timer runs, so a repeated request only gets the same answer
    // again.
    if (_quitting) return true;
    // The system's request is not put to the player: leaving starts at once. Any other reason asks
    // first.
    if (reason == QuitReason::SYSTEM) leaveAndQuit();
    else askLeaving(true);
    return true;
}

void RoomNotices::leaveAndQuit()
{
    if (_quitting) return;
    _quitting = true;
    // Both requests go out together, without waiting for the answer to the first; onStandUp
    // therefore does not send the second again.
    for (const std::string& leaving : {Command::STAND_UP, Command::LEAVE_ROOM}) sendGame(leaving);
    // The upper limit of the wait: if no answer comes the program ends here, while an answer that
    // reaches leave ends it earlier.
    _host.runAfter(kLeaveGraceSeconds, [] { Director::getInstance()->end(); });
}

void RoomNotices::leave()
{
    if (_quitting) Director::getInstance()->end();
    else _host.goToLobby();
}

void RoomNotices::onStandUp(ParamObject* params)
{
    // A refusal keeps the player in the room, and outside challenge rooms this message changes
    // nothing.
    if (!params->GetBool(ParamsKey::SUCCESS) || _mode != MODE_CHALLENGE) return;
    if (!_quitting) sendGame(Command::LEAVE_ROOM); // sent already with the request to end the run
    leave();
}

void RoomNotices::onLeaveRoom(ParamObject* params)
{
    const std::string message = params->GetUtfString(ParamsKey::MESSAGE);
    const int reason = params->GetInt(ParamsKey::REASON);
    // The seat is emptied whatever the reason, even one that neither branch below handles.
    _seats.removeMySeat();
    if (reason == 0) {
        _host.stopFrame();
        // A challenge room stays on screen for 3 s, its frame stopped, before it is left. Other
        // modes, and a program about to end, do not wait.
        if (_mode != MODE_CHALLENGE || _quitting) leave();
        else _host.runAfter(3, [this] { leave(); });
    } else if (reason >= 1 && reason <= 4) {
        leave();
        Toast::getInstance()->toast(message);
    }
}

// --- notices ---

void RoomNotices::onComeback(ParamObject*)
{
    // The flag is shared with onConnectionLost, so repeated messages do not pile up dialogs.
    if (_noticeShown) return;
    _noticeShown = true;
    ConstString* texts = ConstString::getInstance();
    askYesNo(
        _host.roomNode(), texts->Confirm, texts->OutStanding,
        [this](DialogFactory* asked, const std::string&) {
            asked->remove();
            Config::DISPATCH_ROUTER = true;
            _noticeShown = false;
        },
        [](DialogFactory* asked, const std::string&) {
            asked->remove();
            // Set on either answer, and here before the stand-up request is sent.
            Config::DISPATCH_ROUTER = true;
            sendGame(Command::STAND_UP);
        });
}

void RoomNotices::onConnectionLost(ParamObject*)
{
    if (_noticeShown) return;
    _noticeShown = true;
    ConstString* texts = ConstString::getInstance();
    // The one button leads to the loading scene. The flag is not cleared, so further losses add no
    // second notice.
    showNotice(_host.roomNode(), text(texts->SettingNotification), text(texts->NetworkError),
               [this](DialogFactory*, const std::string&) { _host.goToLoading(); });
}

void RoomNotices::onNotifyAll(ParamObject* params)
{
    // Not guarded by _noticeShown: each message opens a notice of its own, with the server's text
    // as it came.
    showNotice(_host.roomNode(), text(ConstString::getInstance()->SettingNotification),
               params->GetUtfString(ParamsKey::CONTENT), [](DialogFactory* notice, const std::string&) { notice->remove(); });
}

void RoomNotices::onUserStatistic(ParamObject* params)
{
    const std::string content = PlayerCard::statisticsText(*params);
    auto* card = new DialogFactory(&_host.roomNode(), RoomZ::kNotices, "", content, "", DialogFactory::kTallFrame,
                                   DialogFactory::kNoTitle, DialogFactory::kProfileContent, DialogFactory::kBackStrip,
                                   [](DialogFactory* shown, const std::string&) {
                                       // Cleared when the card is closed, not when it opens, so it
                                       // keeps its value while the card is on screen.
                                       Config::GET_STATISTIC = false;
                                       shown->remove();
                                   },
                                   {});
    card->show();
}
