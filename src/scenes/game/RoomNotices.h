#pragma once

class ParamObject;
class RoomHost;
class RoomSeats;

// The room's dialogs and ways out: the question before leaving, the notices of a return from
// the background, of a lost connection and of the server, another player's profile card, and
// the server's answers that take the local player out of the room.
//
// Messages: "stand_up", "leave_room", "comeback", "connection_lost", "notify_all",
// "get_user_statistic".
class RoomNotices {
public:
    RoomNotices(RoomHost& host, int mode, RoomSeats& seats);

    // The back key or the back button: asks whether to leave; "Yes" stands up.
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

private:
    RoomHost& _host;
    const int _mode;
    RoomSeats& _seats;
    bool _noticeShown = false;
};
