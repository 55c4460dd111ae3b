#pragma once

#include <string>

class LobbyScreen;
class ParamObject;

// The server's pop-ups ("popup"), item by item: items of type 0 are the pages of one event board
// (EventBoard); an item of type 1 is a notice whose button opens its link and leaves the notice
// on screen; an item of type 2 asks whether to open its link. Links open in the system's
// browser, web addresses only. Nothing shows while the store is verifying the build: the
// caller checks that.
void showPopups(LobbyScreen& lobby, const ParamObject& params);

// One pop-up item.
struct PopupItem {
    static constexpr int kBoardPage = 0;
    static constexpr int kLinkNotice = 1;
    static constexpr int kLinkQuestion = 2;

    int id = 0;
    std::string title;
    std::string content;
    // "data" of its "extras": the address it links to.
    std::string link;
    int type = kBoardPage;
    // Its place among the items of its message.
    int position = 0;
};
