/*
 * Runs a gift exchange panel whose four groups, the form, the rules, the rates and the history,
 * share one list frame, with showGroup choosing the visible one. A catalogue answer drives the
 * form: showCatalogue derives the providers, selectProvider rebuilds the card menu and the rate
 * table for one of them, and selectCard stores the choice. askToExchange sends that choice by its
 * id once the player confirms. The history has an answer handler of its own, and the rules text
 * comes from a web request started in init. Whether each drop-down is open is held in a flag here
 * and copied to the menu with setOpen.
 */
#include "scenes/lobby/MoneyExchangeNode.h"

#include "scenes/lobby/LobbyDate.h"
#include "scenes/lobby/LobbyHolder.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/TextPage.h"
#include "ui/TouchShield.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "utils/Utils.h"
#include "web/CrossPromotion.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr const char* kListButton = "onemessage1.png";
constexpr float kChoiceTextSize = 30;
constexpr float kListTextSize = 20;
const engine::Color3B kListTitleColour{0, 255, 246};
const engine::Color3B kCostColour{248, 248, 36};
// In the frame's coordinates.
constexpr float kTabsY = 915;
constexpr float kListFrameY = 520;
constexpr float kHoldersY = 95;
constexpr float kHoldersSpread = 200;
// In the list frame's coordinates.
constexpr float kProviderY = 600;
// Puts the provider, card and cost buttons at heights 600, 480 and 360.
constexpr float kChoiceStep = 120;
constexpr float kExchangeY = 110;
constexpr int kListRows = 4;
constexpr int kDropDownZ = 2;
constexpr float kArrowPressedScale = 0.9f;
constexpr float kProviderLift = 10;
// The card list's height for the first three providers and for the fourth; later ones keep the
// height they find.
constexpr float kCardListHeight = 395;
constexpr float kFourthCardListHeight = 632;
// The rules: a text of this size in a box this high, and its OK button, smaller than usual.
constexpr float kRulesTextSize = 21;
constexpr float kRulesHeight = 585;
// Keeps the text off the frame's border.
constexpr float kRulesTopMargin = 15;
constexpr float kRulesOkScale = 0.75f;
// Nine tenths of the resting scale, the same shrink as the arrows' (0.75 x 0.9 = 0.675).
constexpr float kRulesOkPressedScale = 0.675f;
constexpr float kRulesOkY = 55;
constexpr float kRateSize = PanelTable::kRateTextSize;
constexpr float kHistorySize = PanelTable::kHistoryTextSize;
// Column widths a server text is cut to.
constexpr float kIdColumnWidth = 80;
constexpr float kGiftColumnWidth = 184;
constexpr float kDateColumnWidth = 160;
// History entries: waiting (0) and delivered (4) have backgrounds of their own.
constexpr int kStateWaiting = 0;
constexpr int kStateDelivered = 4;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

Layout* addGroup(engine::Node* parent, const engine::Size& size)
{
    Layout* group = Layout::create();
    group->setContentSize(size);
    group->setCascadeOpacityEnabled(true);
    parent->addChild(group);
    return group;
}

} // namespace

MoneyExchangeNode* MoneyExchangeNode::createME(LobbyHost& host)
{
    return engine::createAutoreleased<MoneyExchangeNode>(host);
}

bool MoneyExchangeNode::init(LobbyHost& host)
{
    // With kOwn the panel brings its own touch shield, added before the frame is built so that the
    // frame comes after it among the children.
    if (!LobbyPanel::init(host, ModalStack::Backdrop::kOwn)) return false;
    _backdrop = createTouchShield();
    addChild(_backdrop);

    ConstString* texts = ConstString::getInstance();
    PanelFrame::Look look;
    look.heading = text(texts->LobbyDoithuong);
    _panel = PanelFrame::build(host, this, look, [this] { back(); });
    engine::Sprite* frame = _panel.frame;
    const float middle = frame->getContentSize().width / 2;
    _tabs = PanelTabs::build(host, frame, {middle, kTabsY}, text(texts->ExchangeGift), text(texts->RatePayment),
                             "tab_exchange", "tab_gift_rates", [this] { showGroup(_form); }, [this] { showGroup(_rates); });

    engine::Sprite* listFrame = engine::Sprite::createWithSpriteFrameName("frame_bxh.png");
    listFrame->setCascadeOpacityEnabled(true);
    listFrame->setPosition(middle, kListFrameY);
    frame->addChild(listFrame);
    // Each group is created before the builder that fills it, because the builders read the
    // group's size and add children to it. showGroup touches all four groups and both menus, so it
    // can run only after everything here is built.
    _form = addGroup(listFrame, listFrame->getContentSize());
    buildForm();
    _rates = addGroup(listFrame, listFrame->getContentSize());
    _rateTable = PanelTable::buildRates(_rates);
    _history = addGroup(listFrame, listFrame->getContentSize());
    _historyTable = PanelTable::buildHistory(_history);
    _rules = addGroup(listFrame, listFrame->getContentSize());
    buildRules();
    buildHolders(frame);

    // The node opens on the rules; their OK button shows the form.
    showGroup(_rules);
    // Fetched once, when the node is created; opening the panel again reuses the text.
    fetchRules();

    host.handle(Command::GIFT_INFO, [this](ParamObject& params) { showCatalogue(params); });
    host.handle(Command::GIFTEXCHANGE_LOG, [this](ParamObject& params) { showHistory(params); });
    return true;
}

// Each opening asks for a new catalogue, and a non-empty answer also resets the provider and card
// to the first ones. No group is chosen here; init sets the starting one.
void MoneyExchangeNode::open()
{
    LobbyRequests::send(Command::GIFT_INFO);
    LobbyPanel::open();
}

Button* MoneyExchangeNode::addChoice(float y, const std::string& name)
{
    Button* button = Button::create("frame_button.png", "frame_button.png", "frame_button.png", TextureResType::PLIST);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(kChoiceTextSize);
    button->setName(name);
    button->setPosition(_form->getContentSize().width / 2, y);
    _form->addChild(button);
    return button;
}

// The button must already be in place, since the list hangs from the middle of its lower edge: a
// button 90 high at y 600 gives 555. The sample sprite is never added to the scene; it only
// supplies the row height, so rows of 60 make the list 240 high.
PanelDropDown MoneyExchangeNode::addDropDown(Button* button)
{
    engine::Sprite* sample = engine::Sprite::createWithSpriteFrameName(kListButton);
    const engine::Size size = button->getContentSize();
    return PanelDropDown::build(_form, {button->getPositionX(), button->getPositionY() - size.height / 2},
                                {size.width, kListRows * sample->getContentSize().height}, kDropDownZ);
}

void MoneyExchangeNode::buildForm()
{
    ConstString* texts = ConstString::getInstance();
    _providerButton = addChoice(kProviderY, "gift_provider");
    _providerButton->setTitleText("...");
    _cardButton = addChoice(kProviderY - kChoiceStep, "gift_card");
    _cardButton->setTitleText("...");
    _costButton = addChoice(kProviderY - 2 * kChoiceStep, "gift_cost");
    // Built like the two choices for the same look, but it only displays the price, so it takes no
    // touches.
    _costButton->setTouchEnabled(false);
    _costButton->setTitleColor(kCostColour);

    for (Button* choice : {_providerButton, _cardButton}) {
        const engine::Size size = choice->getContentSize();
        Button* arrow = Button::create("arrow.png", "arrow.png", "arrow.png", TextureResType::PLIST);
        arrow->setPosition(size.width - 10 - arrow->getContentSize().width / 2, size.height / 2);
        choice->addChild(arrow);
        const bool provider = choice == _providerButton;
        // The arrow is a button of its own on top of the choice, so both get the same action and a
        // press on either toggles the list. Only the arrow shrinks while pressed.
        for (Button* opener : {choice, arrow}) {
            LobbyHost::ButtonTouch touch;
            if (opener == arrow) {
                touch.press = [arrow] { arrow->setScale(kArrowPressedScale); };
                touch.release = [arrow] { arrow->setScale(1); };
            }
            touch.action = [this, provider] { provider ? toggleProviderList() : toggleCardList(); };
            touch.ripples = false;
            host().addButtonTouch(opener, std::move(touch));
        }
    }

    const engine::Size cost = _costButton->getContentSize();
    engine::Label* costTitle = engine::Label::createWithTTF(text(texts->Cost), kFont, kChoiceTextSize);
    // The caption sits at the left and the gem at the right, leaving the middle for the button's
    // own title, which showCost sets to the fee.
    costTitle->setAnchorPoint({0, 0.5f});
    costTitle->setPosition(20, cost.height / 2);
    _costButton->addChild(costTitle);
    engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("bgem.png");
    gem->setPosition(cost.width - 20 - gem->getContentSize().width / 2, cost.height / 2);
    _costButton->addChild(gem);

    _exchange = Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _exchange->setName("exchange_confirm");
    _exchange->setPosition(_form->getContentSize().width / 2, kExchangeY);
    _form->addChild(_exchange);
    LobbyHost::ButtonTouch exchange;
    exchange.action = [this] { askToExchange(); };
    exchange.ripples = false;
    host().addButtonTouch(_exchange, std::move(exchange));

    // The lists drop over the buttons below them; one is open at a time.
    _providerMenu = addDropDown(_providerButton);
    _cardMenu = addDropDown(_cardButton);
}

void MoneyExchangeNode::buildRules()
{
    const engine::Size size = _rules->getContentSize();
    _rulesOk = Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _rulesOk->setName("rules_ok");
    _rulesOk->setScale(kRulesOkScale);
    _rulesOk->setPosition(size.width / 2, kRulesOkY);
    _rules->addChild(_rulesOk);
    LobbyHost::ButtonTouch ok;
    // The effects capture the button pointer itself, not the node. Release must return to 0.75 and
    // not to 1, since this button rests at a reduced scale.
    ok.press = [button = _rulesOk] { button->setScale(kRulesOkPressedScale); };
    ok.release = [button = _rulesOk] { button->setScale(kRulesOkScale); };
    // This button lies inside the rules group, so it is pressed while the rules show. showGroup
    // has by then hidden the history and closed both lists, which is why neither is handled here.
    ok.action = [this] {
        _rules->setVisible(false);
        _rates->setVisible(false);
        _form->setVisible(true);
    };
    ok.ripples = false;
    host().addButtonTouch(_rulesOk, std::move(ok));
}

// The two holders are attached to the frame and not to a group, so they stay in view whichever
// group is shown. In a frame 640 wide they stand at x 120 and 520.
void MoneyExchangeNode::buildHolders(engine::Node* frame)
{
    const float middle = frame->getContentSize().width / 2;
    LobbyHolder::Look rules;
    rules.picture = "button2_info.png";
    rules.name = "gift_rules";
    rules.place = {middle - kHoldersSpread, kHoldersY};
    _rulesHolder = LobbyHolder::add(host(), frame, rules, [this] { showGroup(_rules); }).holder;
    LobbyHolder::Look history;
    history.picture = "button2_history.png";
    history.name = "gift_history";
    history.place = {middle + kHoldersSpread, kHoldersY};
    // The group is shown before the request goes out, so rows from an earlier answer remain
    // visible until the new ones replace them.
    _historyHolder = LobbyHolder::add(host(), frame, history, [this] {
                         showGroup(_history);
                         LobbyRequests::send(Command::GIFTEXCHANGE_LOG);
                     }).holder;
}

void MoneyExchangeNode::fetchRules()
{
    // Without an address there is no request, and the rules group shows just its OK button.
    if (Config::REGULATION_EXCHANGE_URL.empty()) return;
    // Lets the callback find out whether the node still exists. The node holds the shared pointer
    // and the callback a weak one, so once the node is gone lock() gives null and the late answer
    // is dropped. Capturing the plain node pointer would leave it dangling in that case.
    _self = std::make_shared<MoneyExchangeNode*>(this);
    crosspromotion::get(
        Config::REGULATION_EXCHANGE_URL,
        [self = std::weak_ptr<MoneyExchangeNode*>(_self)](bool success, const std::string& body) {
            const std::shared_ptr<MoneyExchangeNode*> node = self.lock();
            if (success && node) (*node)->showRules(body);
        },
        true, crosspromotion::kMaxRulesBytes);
}

// An earlier page is removed first, or the new text would be laid over the old. In a group 700
// high the box reaches from 100 up to 685, above the OK button at 55.
void MoneyExchangeNode::showRules(const std::string& body)
{
    if (_rulesText.page) _rulesText.page->removeFromParent();
    const engine::Size size = _rules->getContentSize();
    _rulesText = TextPage::build(_rules, {10, size.height - kRulesTopMargin - kRulesHeight}, {size.width - 20, kRulesHeight},
                                 body, kRulesTextSize);
}

// Expects one of the four groups; any other pointer would hide them all.
void MoneyExchangeNode::showGroup(Layout* group)
{
    for (Layout* each : {_form, _rules, _rates, _history}) each->setVisible(each == group);
    // The lists are children of the form and vanish with it, but without this they would be open
    // again when the form came back. The flags and the menus are reset together, otherwise the
    // next toggle would start from the wrong state.
    if (group != _form) {
        _providerListOpen = _cardListOpen = false;
        _providerMenu.setOpen(false);
        _cardMenu.setOpen(false);
    }
}

// Flips the flag, then makes the menu follow it. Opening closes the card list; closing needs no
// such step, because the other list is already shut.
void MoneyExchangeNode::toggleProviderList()
{
    _providerListOpen = !_providerListOpen;
    _providerMenu.setOpen(_providerListOpen);
    if (_providerListOpen) {
        _cardListOpen = false;
        _cardMenu.setOpen(false);
    }
}

// The counterpart of toggleProviderList: opening this list closes the provider list.
void MoneyExchangeNode::toggleCardList()
{
    _cardListOpen = !_cardListOpen;
    _cardMenu.setOpen(_cardListOpen);
    if (_cardListOpen) {
        _providerListOpen = false;
        _providerMenu.setOpen(false);
    }
}

// The button is returned without a parent or an action; callers attach the action and hand it to a
// menu's setButtons.
Button* MoneyExchangeNode::addListButton(const std::string& title, const std::string& name)
{
    Button* button = Button::create(kListButton, kListButton, kListButton, TextureResType::PLIST);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(kListTextSize);
    button->setTitleColor(kListTitleColour);
    button->setTitleText(title);
    button->setName(name);
    return button;
}

void MoneyExchangeNode::showCatalogue(const ParamObject& params)
{
    const std::vector<ParamObject*> gifts = params.GetParamObjectArray(ParamsKey::CONTENT);
    // An empty answer changes nothing: the previous catalogue, lists and selection stay usable.
    if (gifts.empty()) return;
    _catalogue.clear();
    _providers.clear();
    for (const ParamObject* gift : gifts) {
        ItemDoiThuong item = ItemDoiThuong::createItem(gift->GetUtfString(ParamsKey::PROVIDER), gift->GetUtfString(ParamsKey::DES),
                                                       gift->GetInt(ParamsKey::FEE), gift->GetInt(ParamsKey::MONEY),
                                                       gift->GetInt(ParamsKey::ID));
        // Providers are listed once each, in order of first appearance: gifts from A, B, A give A,
        // B. That position is the index selectProvider expects.
        if (!Utils::isContainVector(_providers, item.provider)) _providers.push_back(item.provider);
        _catalogue.push_back(std::move(item));
    }

    std::vector<Button*> buttons;
    for (std::size_t k = 0; k < _providers.size(); ++k) {
        Button* button = addListButton(_providers[k], "provider_" + std::to_string(k));
        LobbyHost::ButtonTouch touch;
        // Captures the index by value, as the loop variable is gone by the time of a press. The
        // flag and the menu are closed together, as in showGroup.
        touch.action = [this, k] {
            selectProvider(k);
            _providerListOpen = false;
            _providerMenu.setOpen(false);
        };
        touch.ripples = false;
        host().addButtonTouch(button, std::move(touch));
        buttons.push_back(button);
    }
    _providerMenu.setButtons(buttons, 0, kProviderLift);
    // Brings the selection, the card menu and the rate table over to the new catalogue; without it
    // they would still show items of the old one.
    selectProvider(0);
}

// Rebuilds the card menu and the rate table in one pass over the catalogue, so both list the same
// items in the same order. An index out of range leaves everything as it was.
void MoneyExchangeNode::selectProvider(std::size_t index)
{
    if (index >= _providers.size()) return;
    const std::string& provider = _providers[index];
    _providerButton->setTitleText(provider);
    // Read before setButtons changes the menu, because from index 4 on this value is passed back
    // unchanged. Indexes 0 to 2 give 395 and index 3 gives 632.
    float cardListHeight = _cardMenu.list->getInnerContainerSize().height;
    if (index < 3) cardListHeight = kCardListHeight;
    if (index == 3) cardListHeight = kFourthCardListHeight;

    std::vector<Button*> cards;
    std::vector<engine::Node*> rates;
    for (const ItemDoiThuong& item : _catalogue) {
        if (item.provider != provider) continue;
        // The first matching item becomes the selection, so the chosen card belongs to the
        // provider on display. Each provider was taken from a catalogue item, so there is at least
        // one match.
        if (cards.empty()) selectCard(item);
        // The row number shown to the player counts from 1: with no cards yet it is 1, with two
        // already added it is 3.
        const std::size_t k = cards.size() + 1;
        Button* card = addListButton(item.description, "card_" + std::to_string(item.id));
        LobbyHost::ButtonTouch touch;
        // Holds its own copy of the item, so it does not depend on _catalogue, which the next
        // answer clears.
        touch.action = [this, item] {
            selectCard(item);
            _cardListOpen = false;
            _cardMenu.setOpen(false);
        };
        touch.ripples = false;
        host().addButtonTouch(card, std::move(touch));
        cards.push_back(card);
        rates.push_back(PanelTable::row({
            {std::to_string(k), PanelTable::kRateX[0], kRateSize, engine::Color4B::WHITE},
            {item.denomination(), PanelTable::kRateX[1], kRateSize, engine::Color4B::WHITE, kGiftColumnWidth},
            {std::to_string(item.fee), PanelTable::kRateX[2], kRateSize, PanelTable::kGemsColour},
        }));
    }
    _cardMenu.setButtons(cards, cardListHeight, 0);
    PanelTable::fill(_rateTable.list, rates, PanelTable::kRowHeight);
    // A table short enough to fit takes no touches; scrolling starts with one row more than
    // kRatesWithoutScroll.
    _rateTable.list->setTouchEnabled(static_cast<int>(cards.size()) > kRatesWithoutScroll);
}

// The one place that sets _selected, so the stored item, the card button's title and the displayed
// fee change together.
void MoneyExchangeNode::selectCard(const ItemDoiThuong& item)
{
    _selected = item;
    _cardButton->setTitleText(item.description);
    showCost(item);
}

void MoneyExchangeNode::showCost(const ItemDoiThuong& item)
{
    _costButton->setTitleText(std::to_string(item.fee));
    _costButton->setTitleColor(kCostColour);
}

void MoneyExchangeNode::askToExchange()
{
    // Nothing is selected until a catalogue has arrived, and the button then does nothing.
    if (!_selected) return;
    ConstString* texts = ConstString::getInstance();
    // The id is copied when the question is asked. If a new catalogue changes the selection while
    // the question is open, confirming still exchanges the gift the player was asked about.
    host().ask(text(texts->Confirm), text(texts->ConfirmExchange), [id = _selected->id] { LobbyRequests::exchangeGift(id); });
}

// Rebuilds the table from each answer. Unlike showCatalogue it accepts an empty one, which passes
// no rows to the table.
void MoneyExchangeNode::showHistory(const ParamObject& params)
{
    std::vector<engine::Node*> rows;
    for (const ParamObject* entry : params.GetParamObjectArray(ParamsKey::ARRAY)) {
        Layout* row = PanelTable::row({
            {std::to_string(entry->GetInt(ParamsKey::ID)), PanelTable::kHistoryX[0], kHistorySize, engine::Color4B::WHITE,
             kIdColumnWidth},
            {entry->GetUtfString(ParamsKey::DES), PanelTable::kHistoryX[1], kHistorySize, engine::Color4B::WHITE, kGiftColumnWidth},
            {lobbyDate(entry->GetLong(ParamsKey::GEN_DATE)), PanelTable::kHistoryX[2], kHistorySize, PanelTable::kDateColour,
             kDateColumnWidth},
        });
        const int state = entry->GetInt(ParamsKey::STATE);
        // Entries in any state other than these two keep a row without a background.
        if (state == kStateWaiting) row->setBackGroundImage("onemessage.png", TextureResType::PLIST);
        if (state == kStateDelivered) row->setBackGroundImage("user_shadow.png", TextureResType::PLIST);
        rows.push_back(row);
    }
    PanelTable::fill(_historyTable.list, rows, PanelTable::kRowHeight);
}
