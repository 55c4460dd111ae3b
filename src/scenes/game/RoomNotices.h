#pragma once

#include "engine/event/EventListenerQuit.h"

class ParamObject;
class RoomHost;
class RoomSeats;

// The room's dialogs and ways out: the question before leaving, the notices of a return from
// the background, of a lost connection and of the server, another player's profile card, and
// the server's answers that take the local player out of the room.
//
// Leaving is asked once: the back key (when nothing over the room takes it), the back button
// and the window's close button all open the one leaving question, and none opens a second
// while it is on screen. Asked to end the run (the close button and "Yes", or SIGTERM and
// SIGINT), the room sends "stand_up" and "leave_room" at once and the run ends when the server
// lets the player go, or kLeaveGraceSeconds later without an answer.
//
// Messages: "stand_up", "leave_room", "comeback", "connection_lost", "notify_all",
// "get_user_statistic".
class RoomNotices {
public:
    // A server that has not let the player go this many seconds after a request to end the
    // run is not waited for.
    static constexpr float kLeaveGraceSeconds = 2;

    RoomNotices(RoomHost& host, int mode, RoomSeats& seats);

    // The room hears the back key and the requests to end the run (once it is built).
    void listen();
    // The back key or the back button: asks whether to leave, unless the question is on screen;
    // "Yes" stands up.
    void askToLeave();

    // --- the server's messages ---
    void onStandUp(ParamObject* params);
    void onLeaveRoom(ParamObject* params);
    void onComeback(ParamObject* params);
    void onConnectionLost(ParamObject* params);
    void onNotifyAll(ParamObject* params);
    void onUserStatistic(ParamObject* params);

    // A "comeback" or "connection_lost" dialog is on screen: a second one is not opened.
    bool isNoticeShown() const { return _noticeShown; }
    // The leaving question is on screen.
    bool isAskingToLeave() const { return _askingToLeave; }
    // The run ends once the room is left.
    bool isQuitting() const { return _quitting; }

private:
    // The player or the system asks the run to end: true when the room answers for it.
    bool onQuitRequested(engine::QuitReason reason);
    // The leaving question; `thenQuit`: its "Yes" also ends the run.
    void askLeaving(bool thenQuit);
    // Stands up and leaves at once; the run ends when the room is left.
    void leaveAndQuit();
    // The server let the player go: to the lobby, or the end of the run.
    void leave();

    RoomHost& _host;
    const int _mode;
    RoomSeats& _seats;
    bool _noticeShown = false;
    bool _askingToLeave = false;
    bool _quitOnYes = false;
    bool _quitting = false;
};
