#pragma once

#include "scenes/lobby/LobbyPanel.h"
#include "scenes/lobby/PanelDropDown.h"
#include "scenes/lobby/PanelFrame.h"
#include "scenes/lobby/PanelTable.h"
#include "scenes/lobby/PanelTabs.h"

#include <string>

class ParamObject;

namespace engine {
class Node;
namespace ui {
class Button;
class EditBox;
class Layout;
class ScrollView;
} // namespace ui
} // namespace engine

// Buy credit: the player tops the account up with a prepaid phone card. Two tabs: the card form
// (choose the card's network from a drop-down, type its PIN and serial, confirm) and the rate
// table (what each card gives); from the form, the history holder shows the recharges made so
// far. One of the three groups shows at a time.
//
// Confirm asks nothing of the server until a network is chosen and both boxes hold text, and
// says which is missing, in that order; the PIN's and the serial's form are the server's to
// judge. The server's answer ("recharge_card") is the lobby's to show.
class BuyCreditLayer : public LobbyPanel {
public:
    // The drop-down is this many network buttons high.
    static constexpr int kListRows = 4;

    static BuyCreditLayer* create(LobbyHost& host);
    bool init(LobbyHost& host);

    // The networks' drop-down from Config::cardType: "viettel", "vinaphone", "mobifone" and
    // "hpcode" have their own titles, any other network a button without one.
    void rebuildCardTypes();
    // The rate table from Config::cardValue: row i shows i + 1, the card's denomination (ten
    // times its money, in the short money format) and the money it gives.
    void rebuildRates();
    // The recharge history from a "transaction_log" answer: number, card and local date.
    void showHistory(const ParamObject& params);

    // Opens the drop-down when it is closed, closes it when open.
    void toggleNetworkList();
    bool isNetworkListOpen() const;
    void chooseNetwork(int index);
    // The confirm button's action.
    void confirm();

    // -1 until a network is chosen.
    int getSelectedNetwork() const { return _selectedNetwork; }
    const PanelFrame& getPanelFrame() const { return _panel; }
    const PanelTabs& getTabs() const { return _tabs; }
    engine::ui::Layout* getForm() const { return _form; }
    engine::ui::Layout* getRates() const { return _rates; }
    engine::ui::Layout* getHistory() const { return _history; }
    engine::ui::Button* getNetworkButton() const { return _networkButton; }
    engine::Node* getNetworkDropDown() const { return _networks.holder; }
    engine::ui::ScrollView* getNetworkList() const { return _networks.list; }
    engine::ui::EditBox* getPinBox() const { return _pin; }
    engine::ui::EditBox* getSerialBox() const { return _serial; }
    engine::ui::Button* getConfirmButton() const { return _confirm; }
    engine::ui::Layout* getHistoryHolder() const { return _historyHolder; }
    engine::ui::ScrollView* getRateList() const { return _rateTable.list; }
    engine::ui::ScrollView* getHistoryList() const { return _historyTable.list; }

private:
    void buildForm(engine::Node* frame);
    engine::ui::EditBox* addBox(const std::string& placeholder, const std::string& name, float y);
    void showGroup(engine::ui::Layout* group);

    PanelFrame _panel;
    PanelTabs _tabs;
    engine::ui::Layout* _form = nullptr;
    engine::ui::Layout* _rates = nullptr;
    engine::ui::Layout* _history = nullptr;
    PanelTable _rateTable;
    PanelTable _historyTable;
    engine::ui::Button* _networkButton = nullptr;
    PanelDropDown _networks;
    engine::ui::EditBox* _pin = nullptr;
    engine::ui::EditBox* _serial = nullptr;
    engine::ui::Button* _confirm = nullptr;
    engine::ui::Layout* _historyHolder = nullptr;
    int _selectedNetwork = -1;
};
