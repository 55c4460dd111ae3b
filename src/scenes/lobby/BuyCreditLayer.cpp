#include "scenes/lobby/BuyCreditLayer.h"

#include "scenes/lobby/LobbyDate.h"
#include "scenes/lobby/LobbyHolder.h"
#include "scenes/lobby/LobbyRequests.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"
#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

using engine::ui::Button;
using engine::ui::EditBox;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr float kFormTextSize = 30;
// The height also enters the layout sum that places the two boxes in buildForm.
const engine::Size kBoxSize{428, 67};
// Gaps between the network button and the PIN box and between the two boxes.
constexpr float kBoxGap = 50;
// The form's pieces, in the frame's coordinates.
constexpr float kTabsY = 915;
constexpr float kListFrameY = 520;
constexpr float kNetworkY = 775;
constexpr float kHistoryHolderY = 290;
constexpr float kConfirmY = 110;
constexpr float kConfirmPressedScale = 0.9f;
constexpr int kDropDownZ = 2;
// The networks' buttons sit this much higher than one under the other from the list's top.
constexpr float kListLift = 10;
constexpr float kRateSize = PanelTable::kRateTextSize;
constexpr float kHistorySize = PanelTable::kHistoryTextSize;
// The history's dates are smaller than its other texts.
constexpr float kHistoryDateSize = 20;
// Column widths a server text is cut to.
constexpr float kCardColumnWidth = 224;
constexpr float kDateColumnWidth = 190;
// A card row's denomination is ten times the money it gives.
constexpr int64_t kDenominationPerMoney = 10;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// What the drop-down shows for a network; nothing for one it does not know.
std::string networkTitle(const std::string& network)
{
    ConstString* texts = ConstString::getInstance();
    if (network == "viettel") return text(texts->ViettelCredit);
    if (network == "vinaphone") return text(texts->VinaCredit);
    if (network == "mobifone") return text(texts->MobiCredit);
    if (network == "hpcode") return "HpCode";
    return "";
}

// Adds an invisible container whose opacity carries over to its children, so that fading the layer
// fades the group's contents too.
Layout* addGroup(engine::Node* parent, const engine::Size& size)
{
    Layout* group = Layout::create();
    group->setContentSize(size);
    group->setCascadeOpacityEnabled(true);
    parent->addChild(group);
    return group;
}

} // namespace

BuyCreditLayer* BuyCreditLayer::create(LobbyHost& host) { return engine::createAutoreleased<BuyCreditLayer>(host); }

bool BuyCreditLayer::init(LobbyHost& host)
{
    if (!LobbyPanel::init(host)) return false;
    ConstString* texts = ConstString::getInstance();
    PanelFrame::Look look;
    look.heading = text(texts->LobbyNapthe);
    _panel = PanelFrame::build(host, this, look, [this] { back(); });
    engine::Sprite* frame = _panel.frame;
    const float middle = frame->getContentSize().width / 2;
    _tabs = PanelTabs::build(host, frame, {middle, kTabsY}, text(texts->PaymentCode), text(texts->RatePayment),
                             "tab_card", "tab_rates", [this] { showGroup(_form); }, [this] { showGroup(_rates); });

    engine::Sprite* listFrame = engine::Sprite::createWithSpriteFrameName("frame_bxh.png");
    listFrame->setCascadeOpacityEnabled(true);
    listFrame->setPosition(middle, kListFrameY);
    frame->addChild(listFrame);
    _rates = addGroup(listFrame, listFrame->getContentSize());
    _rateTable = PanelTable::buildRates(_rates);
    _history = addGroup(listFrame, listFrame->getContentSize());
    _historyTable = PanelTable::buildHistory(_history);
    buildForm(frame);

    rebuildCardTypes();
    rebuildRates();
    showGroup(_form);

    host.handle(Command::TRANSACTION_LOG, [this](ParamObject& params) { showHistory(params); });
    return true;
}

void BuyCreditLayer::buildForm(engine::Node* frame)
{
    ConstString* texts = ConstString::getInstance();
    const engine::Size size = frame->getContentSize();
    const float middle = size.width / 2;
    _form = addGroup(frame, size);

    _networkButton = Button::create("frame_button.png", "frame_button.png", "frame_button.png", TextureResType::PLIST);
    _networkButton->setTitleFontName(kFont);
    _networkButton->setTitleFontSize(kFormTextSize);
    _networkButton->setTitleText(text(texts->ChonNM));
    _networkButton->setName("network");
    _networkButton->setPosition(middle, kNetworkY);
    _form->addChild(_networkButton);
    const engine::Size button = _networkButton->getContentSize();
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow.png");
    arrow->setPosition(button.width - 10 - arrow->getContentSize().width / 2, button.height / 2);
    _networkButton->addChild(arrow);
    LobbyHost::ButtonTouch open;
    open.action = [this] { toggleNetworkList(); };
    open.ripples = false;
    host().addButtonTouch(_networkButton, std::move(open));

    const float boxY = kNetworkY - button.height / 2 - kBoxGap - kBoxSize.height / 2;
    _pin = addBox(text(texts->TitlePayment), "editCode", boxY);
    _serial = addBox(text(texts->TitlePaymentSeri), "editSeri", boxY - kBoxSize.height - kBoxGap);

    // The drop-down hangs from the network button's bottom edge, over the boxes.
    engine::Sprite* sample = engine::Sprite::createWithSpriteFrameName("onemessage1.png");
    _networks = PanelDropDown::build(_form, {middle, kNetworkY - button.height / 2},
                                     {button.width, kListRows * sample->getContentSize().height}, kDropDownZ);

    LobbyHolder::Look history;
    history.picture = "button2_history.png";
    history.name = "recharge_history";
    history.place = {middle, kHistoryHolderY};
    _historyHolder = LobbyHolder::add(host(), _form, history, [this] {
                         showGroup(_history);
                         LobbyRequests::send(Command::TRANSACTION_LOG);
                     }).holder;

    _confirm = Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _confirm->setName("recharge_confirm");
    _confirm->setPosition(middle, kConfirmY);
    _form->addChild(_confirm);
    LobbyHost::ButtonTouch confirm;
    confirm.press = [button = _confirm] { button->setScale(kConfirmPressedScale); };
    confirm.release = [button = _confirm] { button->setScale(1); };
    confirm.action = [this] { this->confirm(); };
    confirm.ripples = false;
    host().addButtonTouch(_confirm, std::move(confirm));
}

// Needs _form, which becomes the parent and gives the horizontal centre; `y` is the box's centre
// in the form's coordinates.
EditBox* BuyCreditLayer::addBox(const std::string& placeholder, const std::string& name, float y)
{
    EditBox* box = EditBox::create(kBoxSize, "frame_button.png", TextureResType::PLIST);
    box->setFont(kFont, kFormTextSize);
    box->setFontColor(engine::Color4B::WHITE);
    box->setPlaceholderFont(kFont, kFormTextSize);
    box->setPlaceHolder(placeholder);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setName(name);
    box->setPosition(_form->getContentSize().width / 2, y);
    _form->addChild(box);
    return box;
}

void BuyCreditLayer::showGroup(Layout* group)
{
    // Exactly the group passed in stays visible; init makes the first call, with the form.
    for (Layout* each : {_form, _rates, _history}) each->setVisible(each == group);
    // Closes the drop-down on leaving the form, so that it is not still hanging open when the
    // player returns.
    if (group != _form && isNetworkListOpen()) toggleNetworkList();
}

void BuyCreditLayer::rebuildCardTypes()
{
    const std::vector<std::string>& networks = Config::cardType;
    if (_selectedNetwork >= static_cast<int>(networks.size())) {
        _selectedNetwork = -1;
        _networkButton->setTitleText(text(ConstString::getInstance()->ChonNM));
    }
    std::vector<Button*> buttons;
    for (std::size_t k = 0; k < networks.size(); ++k) {
        Button* button = Button::create("onemessage1.png", "onemessage1.png", "onemessage1.png", TextureResType::PLIST);
        button->setTitleFontName(kFont);
        button->setTitleFontSize(kFormTextSize);
        button->setTitleText(networkTitle(networks[k]));
        button->setName("network_" + networks[k]);
        LobbyHost::ButtonTouch touch;
        touch.action = [this, k] { chooseNetwork(static_cast<int>(k)); };
        touch.ripples = false;
        host().addButtonTouch(button, std::move(touch));
        buttons.push_back(button);
    }
    _networks.setButtons(buttons, 0, kListLift);
}

bool BuyCreditLayer::isNetworkListOpen() const { return _networks.isOpen(); }

void BuyCreditLayer::toggleNetworkList() { _networks.setOpen(!_networks.isOpen()); }

void BuyCreditLayer::chooseNetwork(int index)
{
    // The list's children are taken to be the buttons from rebuildCardTypes in the same order,
    // which is what makes the cast and the index valid. An index outside the list is ignored, so
    // passing -1 does not clear a choice.
    const std::vector<Node*>& buttons = _networks.list->getChildren();
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    _networkButton->setTitleText(static_cast<Button*>(buttons[static_cast<std::size_t>(index)])->getTitleText());
    if (isNetworkListOpen()) toggleNetworkList();
    _selectedNetwork = index;
}

void BuyCreditLayer::confirm()
{
    ConstString* texts = ConstString::getInstance();
    const std::string pin = _pin->getText();
    const std::string serial = _serial->getText();
    const std::string* refusal = nullptr;
    if (_selectedNetwork < 0 || _selectedNetwork >= static_cast<int>(Config::cardType.size())) {
        refusal = &texts->NotTelco;
    } else if (pin.empty()) {
        refusal = &texts->TitlePayment;
    } else if (serial.empty()) {
        refusal = &texts->NotEnterCode;
    }
    if (refusal) {
        Toast::getInstance()->toast(text(*refusal));
        return;
    }
    host().waitForAnswer();
    LobbyRequests::recharge(pin, serial, Config::cardType[static_cast<std::size_t>(_selectedNetwork)]);
}

void BuyCreditLayer::rebuildRates()
{
    std::vector<engine::Node*> rows;
    for (std::size_t i = 0; i < Config::cardValue.size(); ++i) {
        const int money = Config::cardValue[i];
        // A value of 10000 in first place gives "1", the short form of 100000, and "10000". The
        // factor is an int64_t, so the product is computed in 64 bits: 300000000 becomes
        // 3000000000 without overflowing an int.
        rows.push_back(PanelTable::row({
            {std::to_string(i + 1), PanelTable::kRateX[0], kRateSize, engine::Color4B::WHITE},
            {Utils::checkDisplayMoney(kDenominationPerMoney * money), PanelTable::kRateX[1], kRateSize, engine::Color4B::WHITE},
            {std::to_string(money), PanelTable::kRateX[2], kRateSize, PanelTable::kGemsColour},
        }));
    }
    PanelTable::fill(_rateTable.list, rows, PanelTable::kRowHeight);
}

// Rows follow the order of the answer and are numbered from 1 by position, not by anything the
// server sends; an answer without entries passes an empty list to the table.
void BuyCreditLayer::showHistory(const ParamObject& params)
{
    std::vector<engine::Node*> rows;
    const std::vector<ParamObject*> entries = params.GetParamObjectArray(ParamsKey::CARD_RECHARGE);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ParamObject& entry = *entries[i];
        // The card text and the date carry a maximum width, since their length varies with the
        // entry; the number has none.
        rows.push_back(PanelTable::row({
            {std::to_string(i + 1), PanelTable::kHistoryX[0], kHistorySize, engine::Color4B::WHITE},
            {entry.GetUtfString(ParamsKey::DES), PanelTable::kHistoryX[1], kHistorySize, engine::Color4B::WHITE, kCardColumnWidth},
            {lobbyDate(entry.GetLong(ParamsKey::TIME)), PanelTable::kHistoryX[2], kHistoryDateSize, PanelTable::kDateColour,
             kDateColumnWidth},
        }));
    }
    PanelTable::fill(_historyTable.list, rows, PanelTable::kRowHeight);
}
