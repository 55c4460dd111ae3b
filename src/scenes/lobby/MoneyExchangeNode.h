#pragma once

#include "scenes/lobby/ItemDoiThuong.h"
#include "scenes/lobby/LobbyPanel.h"
#include "scenes/lobby/PanelDropDown.h"
#include "scenes/lobby/PanelFrame.h"
#include "scenes/lobby/PanelTable.h"
#include "scenes/lobby/PanelTabs.h"
#include "scenes/lobby/TextPage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ParamObject;

namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
} // namespace ui
} // namespace engine

// The gift exchange: the player trades gems for gift cards. The server's catalogue ("gift_info")
// is shown by provider: choose a provider, then one of its cards, see what it costs and confirm;
// the card itself comes later by mail. Two tabs (the exchange form and the chosen provider's rate
// table) and two holders (the rules, downloaded once when the node is built, and the history of
// exchanges) switch between the four groups, one shown at a time; the node opens on the rules.
// The node has a backdrop of its own that stops every touch behind it.
//
// The gems are not checked here: the server refuses an exchange the player cannot pay for.
class MoneyExchangeNode : public LobbyPanel {
public:
    // A provider's cards make the rate table scroll when they are more than this.
    static constexpr int kRatesWithoutScroll = 5;

    static MoneyExchangeNode* createME(LobbyHost& host);
    bool init(LobbyHost& host);
    // Asks for the catalogue ("gift_info") and opens.
    void open() override;

    // Replaces the catalogue by a "gift_info" answer and shows its first provider; an empty
    // catalogue leaves the form as it was.
    void showCatalogue(const ParamObject& params);
    // Shows provider `index` (of the providers in order of first appearance) and its cards.
    void selectProvider(std::size_t index);
    void selectCard(const ItemDoiThuong& item);
    // The exchange history from a "giftexchange_log" answer.
    void showHistory(const ParamObject& params);
    // The downloaded rules text.
    void showRules(const std::string& text);
    // Asks for the rules from `Config::REGULATION_EXCHANGE_URL`: as the node is built, and again
    // when the lobby's news names another address (the built-in one may not be the server's).
    void fetchRules();

    // The exchange button's action: asks whether to exchange the selected gift.
    void askToExchange();
    void toggleProviderList();
    void toggleCardList();
    bool isProviderListOpen() const { return _providerListOpen; }
    bool isCardListOpen() const { return _cardListOpen; }

    const std::vector<ItemDoiThuong>& getCatalogue() const { return _catalogue; }
    const std::vector<std::string>& getProviders() const { return _providers; }
    const std::optional<ItemDoiThuong>& getSelectedGift() const { return _selected; }
    const PanelFrame& getPanelFrame() const { return _panel; }
    const PanelTabs& getTabs() const { return _tabs; }
    engine::ui::ImageView* getBackdrop() const { return _backdrop; }
    engine::ui::Layout* getForm() const { return _form; }
    engine::ui::Layout* getRules() const { return _rules; }
    engine::ui::Layout* getRates() const { return _rates; }
    engine::ui::Layout* getHistory() const { return _history; }
    // The rules as they arrived; nullptr until then.
    engine::Label* getRulesText() const { return _rulesText.text; }
    engine::ui::ScrollView* getRulesPage() const { return _rulesText.page; }
    engine::ui::Button* getRulesOk() const { return _rulesOk; }
    engine::ui::Button* getProviderButton() const { return _providerButton; }
    engine::ui::Button* getCardButton() const { return _cardButton; }
    engine::ui::Button* getCostButton() const { return _costButton; }
    engine::ui::Button* getExchangeButton() const { return _exchange; }
    engine::Node* getProviderDropDown() const { return _providerMenu.holder; }
    engine::Node* getCardDropDown() const { return _cardMenu.holder; }
    engine::ui::ScrollView* getProviderList() const { return _providerMenu.list; }
    engine::ui::ScrollView* getCardList() const { return _cardMenu.list; }
    engine::ui::ScrollView* getRateList() const { return _rateTable.list; }
    engine::ui::ScrollView* getHistoryList() const { return _historyTable.list; }
    engine::ui::Layout* getRulesHolder() const { return _rulesHolder; }
    engine::ui::Layout* getHistoryHolder() const { return _historyHolder; }

private:
    void buildForm();
    void buildRules();
    void buildHolders(engine::Node* frame);
    engine::ui::Button* addChoice(float y, const std::string& name);
    // A closed drop-down under `button` holding a list of kListRows rows.
    PanelDropDown addDropDown(engine::ui::Button* button);
    engine::ui::Button* addListButton(const std::string& title, const std::string& name);
    void showGroup(engine::ui::Layout* group);
    void showCost(const ItemDoiThuong& item);

    engine::ui::ImageView* _backdrop = nullptr;
    PanelFrame _panel;
    PanelTabs _tabs;
    engine::ui::Layout* _form = nullptr;
    engine::ui::Layout* _rules = nullptr;
    engine::ui::Layout* _rates = nullptr;
    engine::ui::Layout* _history = nullptr;
    PanelTable _rateTable;
    PanelTable _historyTable;
    TextPage _rulesText;
    engine::ui::Button* _rulesOk = nullptr;
    engine::ui::Button* _providerButton = nullptr;
    engine::ui::Button* _cardButton = nullptr;
    engine::ui::Button* _costButton = nullptr;
    engine::ui::Button* _exchange = nullptr;
    PanelDropDown _providerMenu;
    PanelDropDown _cardMenu;
    engine::ui::Layout* _rulesHolder = nullptr;
    engine::ui::Layout* _historyHolder = nullptr;
    bool _providerListOpen = false;
    bool _cardListOpen = false;
    std::vector<ItemDoiThuong> _catalogue;
    std::vector<std::string> _providers;
    std::optional<ItemDoiThuong> _selected;
    // Lives as long as the node: the rules may come after the lobby has gone.
    std::shared_ptr<MoneyExchangeNode*> _self;
};
