#pragma once

#include "scenes/lobby/LobbyPanel.h"
#include "scenes/lobby/PanelFrame.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class EditBox;
} // namespace ui
} // namespace engine

// The invitation code: a board with the heading "InputCode1", a back strip, and two tabs on its
// left that switch between the code page and the help page (eight texts on how invitations
// work). The code page shows the player's own code, spaced out, or says that there is none
// yet; and, while the player may still enter a friend's code, a box for it with an OK button
// that sends it to the server, else a line saying a code was entered already.
class InviteCodeLayer : public LobbyPanel {
public:
    static constexpr int kHelpTexts = 8;

    static InviteCodeLayer* create(LobbyHost& host);
    bool init(LobbyHost& host);

    // Refills the code page from Info::INVITE_CODE and Info::CCIC; `hasCode` says whether the
    // server's answer carried a code at all.
    void fillCodePage(bool hasCode);
    // The code tab (true) or the help tab.
    void showTab(bool code);

    engine::Sprite* getBoard() const { return _panel.frame; }
    engine::Label* getHeading() const { return _panel.headingText; }
    engine::Node* getCodePage() const { return _codePage; }
    engine::Node* getHelpPage() const { return _helpPage; }
    engine::ui::Button* getCodeTab() const { return _codeTab; }
    engine::ui::Button* getHelpTab() const { return _helpTab; }
    // nullptr while the player may not enter a code.
    engine::ui::EditBox* getCodeBox() const { return _codeBox; }
    engine::ui::Button* getOkButton() const { return _ok; }

private:
    void buildHelpPage();
    void buildTabs(const engine::Sprite* pageFrame);
    engine::Node* addPage(const engine::Sprite* pageFrame);
    // A text of the code page, centred both ways in a box of the page's width less 40.
    void addCodeText(const std::string& text, float y, float boxHeight, bool yellow);
    void buildCodeEntry();
    void submitCode();

    PanelFrame _panel;
    engine::Node* _codePage = nullptr;
    engine::Node* _helpPage = nullptr;
    engine::ui::Button* _codeTab = nullptr;
    engine::ui::Button* _helpTab = nullptr;
    engine::ui::EditBox* _codeBox = nullptr;
    engine::ui::Button* _ok = nullptr;
};
