#include "scenes/lobby/LobbyPopups.h"

#include "scenes/lobby/EventBoard.h"
#include "scenes/lobby/LobbyScreen.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"

#include "engine/platform/SystemBrowser.h"

#include <vector>

namespace {

// The link of an item's extras.
constexpr const char* kLinkKey = "data";
// Frame, title and content kinds of a notice; a question's buttons and a notice's one button.
constexpr int kDialogFrame = 3;
constexpr int kDialogTitle = 1;
constexpr int kDialogText = 1;
constexpr int kQuestionButtons = 1;
constexpr int kCloseButton = 2;

PopupItem readItem(const ParamObject& item, int position)
{
    PopupItem read;
    read.id = item.GetInt(ParamsKey::ID);
    read.title = item.GetUtfString(ParamsKey::TITLE);
    read.content = item.GetUtfString(ParamsKey::CONTENT);
    if (const ParamObject* extras = item.GetParamObject(ParamsKey::EXTRAS)) read.link = extras->GetUtfString(kLinkKey);
    read.type = item.GetInt(ParamsKey::TYPE);
    read.position = position;
    return read;
}

// A notice or question with the item's text (its title when it has no content).
void showLinkDialog(LobbyScreen* lobby, const PopupItem& item)
{
    ConstString* texts = ConstString::getInstance();
    const std::string said = item.content.empty() ? item.title : item.content;
    const std::string link = item.link;
    DialogFactory::Callback positive;
    DialogFactory::Callback negative;
    int buttons = kCloseButton;
    if (item.type == PopupItem::kLinkNotice) {
        positive = [link](DialogFactory*, const std::string&) { engine::SystemBrowser::openURL(link); };
    } else {
        buttons = kQuestionButtons;
        positive = [link](DialogFactory* shown, const std::string&) {
            engine::SystemBrowser::openURL(link);
            shown->remove();
        };
        negative = [](DialogFactory* shown, const std::string&) { shown->remove(); };
    }
    auto* dialog = new DialogFactory(lobby, LobbyScreen::kQuestionDialogZ, texts->getString(texts->SettingNotification),
                                     said, "", kDialogFrame, kDialogTitle, kDialogText, buttons, std::move(positive),
                                     std::move(negative));
    dialog->show();
}

} // namespace

void showPopups(LobbyScreen* lobby, const ParamObject& params)
{
    std::vector<PopupItem> pages;
    std::vector<PopupItem> dialogs;
    int position = 0;
    for (const ParamObject* entry : params.GetParamObjectArray(ParamsKey::CONTENT)) {
        PopupItem item = readItem(*entry, position++);
        if (item.type == PopupItem::kBoardPage) {
            pages.push_back(std::move(item));
        } else if (item.type == PopupItem::kLinkNotice || item.type == PopupItem::kLinkQuestion) {
            dialogs.push_back(std::move(item));
        }
    }
    if (!pages.empty()) {
        EventBoard* board = EventBoard::create(lobby, pages);
        lobby->addChild(board, LobbyScreen::kPanelZ);
        lobby->visibleLayer(board, true);
    }
    for (const PopupItem& item : dialogs) showLinkDialog(lobby, item);
}
