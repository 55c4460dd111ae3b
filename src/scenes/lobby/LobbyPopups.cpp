/*
 * Sorts the items of a pop-up message into board pages and link dialogs, then shows them.
 * showPopups() reads each entry with readItem(), gathers the pages into a single EventBoard and
 * hands the other known types to showLinkDialog() one by one. Items of an unknown type are
 * dropped.
 */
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

PopupItem readItem(const ParamObject& item, int position)
{
    PopupItem read;
    read.id = item.GetInt(ParamsKey::ID);
    read.title = item.GetUtfString(ParamsKey::TITLE);
    read.content = item.GetUtfString(ParamsKey::CONTENT);
    // An item without extras keeps an empty link.
    if (const ParamObject* extras = item.GetParamObject(ParamsKey::EXTRAS)) read.link = extras->GetUtfString(kLinkKey);
    read.type = item.GetInt(ParamsKey::TYPE);
    read.position = position;
    return read;
}

// A notice or question with the item's text (its title when it has no content).
void showLinkDialog(LobbyScreen& lobby, const PopupItem& item)
{
    ConstString* texts = ConstString::getInstance();
    const std::string title = texts->getString(texts->SettingNotification);
    const std::string said = item.content.empty() ? item.title : item.content;
    // The callbacks below run after showPopups() has returned and its items are gone, so they
    // capture this copy of the link.
    const std::string link = item.link;
    if (item.type == PopupItem::kLinkQuestion) {
        lobby.ask(title, said, [link] { engine::SystemBrowser::openURL(link); });
        return;
    }
    // The notice stays up: its button only opens the link.
    auto* dialog = new DialogFactory(
        &lobby, LobbyScreen::kQuestionDialogZ, title, said, "", DialogFactory::kCentredFrame,
        DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kCloseButton,
        [link](DialogFactory*, const std::string&) { engine::SystemBrowser::openURL(link); }, {});
    dialog->show();
}

} // namespace

void showPopups(LobbyScreen& lobby, const ParamObject& params)
{
    std::vector<PopupItem> pages;
    std::vector<PopupItem> dialogs;
    int position = 0;
    for (const ParamObject* entry : params.GetParamObjectArray(ParamsKey::CONTENT)) {
        // The position advances for every entry, whatever its type: with types 0, 1, 0 the two
        // pages get positions 0 and 2.
        PopupItem item = readItem(*entry, position++);
        if (item.type == PopupItem::kBoardPage) {
            pages.push_back(std::move(item));
        } else if (item.type == PopupItem::kLinkNotice || item.type == PopupItem::kLinkQuestion) {
            dialogs.push_back(std::move(item));
        }
    }
    // A message without pages creates no board at all.
    if (!pages.empty()) {
        EventBoard* board = EventBoard::create(lobby, pages);
        // The host opens a panel that is already a node of the lobby, so the board is added before
        // open().
        lobby.addChild(board, LobbyScreen::kPanelZ);
        board->open();
    }
    // Dialogs come after the board, in the order of the message, and all are shown at once without
    // waiting for an answer.
    for (const PopupItem& item : dialogs) showLinkDialog(lobby, item);
}
