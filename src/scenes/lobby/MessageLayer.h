#pragma once

#include "scenes/lobby/LobbyPanel.h"
#include "scenes/lobby/PanelFrame.h"
#include "scenes/lobby/PanelTabs.h"
#include "scenes/lobby/TextPage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ParamObject;

namespace engine {
namespace ui {
class Button;
class Layout;
class ScrollView;
} // namespace ui
} // namespace engine

// The mailbox: two tabs, the system's announcements and the player's own mail, each a list of
// rows (title and local date) that opens a message in a view of its own, closed by its OK
// button. Opening an unread personal message marks it read at once: the unread count and its
// badge go down by one and the server is told, once. A personal message that carries a phone
// card (won in the gift exchange) offers "PaymentGame": the card tops the account up at once.
// The mailbox keeps the unread count (Config::new_mails), which the server also sends alone
// ("unread_message"), and shows it through the badge it is given.
class MessageLayer : public LobbyPanel {
public:
    // A personal message as the mailbox keeps it.
    struct PersonalMessage {
        int id = 0;
        std::string title;
        std::string content;
        int64_t date = 0;
        // The card it carries: its network ("viettel", ...), serial and PIN; all empty without one.
        std::string cardNetwork;
        std::string cardSerial;
        std::string cardPin;
        bool read = false;
    };

    // `showUnread` shows the unread count on the messages button.
    static MessageLayer* create(LobbyHost& host, std::function<void(int)> showUnread);
    bool init(LobbyHost& host, std::function<void(int)> showUnread);

    // Opens on the system tab, asking for the system's mail.
    void open() override;
    void showSystemTab();
    void showPersonalTab();
    // Fill the lists from "get_system_message" and "get_user_message" answers.
    void showSystemMessages(const ParamObject& params);
    void showPersonalMessages(const ParamObject& params);
    // The row's action: the message in the detail view (marked read first when it was not).
    void openSystemMessage(std::size_t index);
    void openPersonalMessage(std::size_t index);
    // Closes the detail view, back to the list it came from.
    void closeDetail();
    // "PaymentGame": asks whether to spend the open message's card on the game.
    void askToSpendCard(const PersonalMessage& message);

    const PanelFrame& getPanelFrame() const { return _panel; }
    const PanelTabs& getTabs() const { return _tabs; }
    engine::ui::Layout* getSystemGroup() const { return _systemGroup; }
    engine::ui::Layout* getPersonalGroup() const { return _personalGroup; }
    engine::ui::ScrollView* getSystemList() const { return _systemList; }
    engine::ui::ScrollView* getPersonalList() const { return _personalList; }
    const std::vector<PersonalMessage>& getPersonalMessages() const { return _personal; }
    // nullptr while no message is open.
    engine::ui::Layout* getDetail() const { return _detail; }
    // The open message's text, in a page that scrolls when the text is longer.
    engine::ui::ScrollView* getDetailPage() const { return _detailPage.page; }
    engine::Label* getDetailText() const { return _detailPage.text; }
    engine::ui::Button* getDetailOk() const { return _detailOk; }
    // nullptr unless a personal message is open.
    engine::ui::Button* getPaymentButton() const { return _payment; }

private:
    struct SystemMessage {
        std::string title;
        std::string content;
    };

    engine::ui::Layout* addGroup(engine::Node* listFrame, engine::ui::ScrollView*& list);
    engine::ui::Button* addRow(const std::string& title, int64_t date, bool read);
    void openDetail(engine::ui::Layout* group, engine::ui::ScrollView* list, const std::string& content);

    std::function<void(int)> _showUnread;
    PanelFrame _panel;
    PanelTabs _tabs;
    engine::ui::Layout* _systemGroup = nullptr;
    engine::ui::Layout* _personalGroup = nullptr;
    engine::ui::ScrollView* _systemList = nullptr;
    engine::ui::ScrollView* _personalList = nullptr;
    std::vector<SystemMessage> _system;
    std::vector<PersonalMessage> _personal;
    // Each message's row, in the same order.
    std::vector<engine::ui::Button*> _personalRows;
    engine::ui::Layout* _detail = nullptr;
    engine::ui::ScrollView* _detailOf = nullptr;
    TextPage _detailPage;
    engine::ui::Button* _detailOk = nullptr;
    engine::ui::Button* _payment = nullptr;
};
