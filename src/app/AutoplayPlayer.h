#pragma once

#include "trace/TraceListener.h"

#include <rapidjson/document.h>

#include <string>

class GameScreen;
class UserNode;

namespace engine {
class Node;
}

// What --autoplay does once the way in has brought it into a room: it plays. Seated, it keeps a
// finger on a live fish in the middle of its path (following it as it swims), changes its gun
// once through the gun fan, sends one chat message, and in a challenge room fires only while a
// match runs and stays until that match's results. After `seconds` of play it lifts its finger,
// waits for the answers to its last shots and tells the built-in script it is done with the
// trace event {"event": "autoplay", "state": "done"} (it announces {"state": "seated"} too).
//
// It counts from the trace what its room asked and was told: "fire" requests sent, their
// answers, "fire_hit" reports, the kills of its own seat, and the balance (money, or gold in free
// play) from the moment it was seated to the end. A gun change or a chat line that the server
// never echoes, a seat that never comes, or a stay that kept its finger on fish and fired no
// shot, fails the run: it prints the reason and ends it. Whatever took a press of its finger
// (a panel that was closing, the gun fan), the finger is lifted and put down again until the
// sea has it.
// Main thread only, but for the trace observer it installs.
class AutoplayPlayer {
public:
    static constexpr const char* kEvent = "autoplay";

    struct Summary {
        int shots = 0;    // "fire" requests sent
        int answered = 0; // "fire" answers received (shots and refusals)
        int hits = 0;     // "fire_hit" reports sent
        int kills = 0;    // "fish_dead" for the own seat
        long balanceBefore = 0;
        long balanceAfter = 0;
        int items = 0;    // "use_item" announcements of its own seat's items
    };

    // `mode` 0 quick play, 1 challenge, 2 free play; `seconds` of play once seated.
    AutoplayPlayer(int mode, double seconds);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // Starts watching the trace and plays on the director's per-frame update from now on.
    void start();
    // One frame of `dt` seconds (the director calls it; tests too).
    void step(float dt);

    bool isDone() const { return _phase == Phase::DONE; }
    bool hasFailed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }
    const Summary& summary() const { return _summary; }
    // "autoplay: shots=N answered=N hits=N kills=N balance=A->B items=N".
    std::string summaryLine() const;

private:
    enum class Phase { WAIT_ROOM, WAIT_SEAT, PLAY, SETTLE, DONE };
    // A finger of the player's own (the script's is finger 0).
    struct Finger {
        int id;
        bool down = false;
        double heldFor = 0; // seconds since it was put down
    };
    // Two taps, the second on what the first opened, then the server's answer to wait for.
    enum Step { NOT_YET, FIRST_TAP, OPENING, SECOND_TAP, ANSWER, DONE };
    struct Taps {
        Step step = NOT_YET;
        double clock = 0; // seconds in the step
        void next(Step to)
        {
            step = to;
            clock = 0;
        }
        bool isTapping() const { return step > NOT_YET && step < ANSWER; }
        bool isDone() const { return step == DONE; }
    };

    void count(const rapidjson::Document& event);
    void play(GameScreen& room, UserNode& seat, float dt);
    // The chat panel, then its first line; it must come back.
    void chat(GameScreen& room);
    // The gun fan from the own avatar, then its first entry; the change must be answered.
    void changeGun(UserNode& seat);
    // The item box, then the next item held, whenever no item of its own runs; the panel is
    // closed again when the room refused the item.
    void useItems(GameScreen& room, UserNode& seat);
    void tapTwiceForAnswer(Taps& taps, const engine::Node& first, const engine::Node& second, bool answered,
                           const char* failure);
    void aim(GameScreen& room, UserNode& seat, float dt);
    bool shootingAllowed(GameScreen& room, UserNode& seat) const;
    bool stayIsOver(GameScreen& room) const;
    void settle(GameScreen& room, UserNode& seat, float dt);
    long balance() const;
    void fail(const std::string& why);
    void traceState(const char* state) const;

    // A finger down on the middle of `node` in one frame and up in the next: true once it is up.
    bool tap(Finger& finger, const engine::Node& node);
    void hold(Finger& finger, float x, float y, float dt);
    void lift(Finger& finger);

    int _mode;
    double _seconds;
    Phase _phase = Phase::WAIT_ROOM;
    std::string _failure;
    Summary _summary;
    int _mySeat = -1;

    double _inPhase = 0; // seconds in the current phase
    double _played = 0;  // seconds of play
    double _quiet = 0;   // seconds since the last shot's answer or kill
    double _aimed = 0;   // seconds of play with the finger on a fish
    double _backClock = 0; // seconds since the back key last closed what was open over the sea
    Taps _chat, _gun, _item;
    int _itemPressed = 0; // the item (1..9) being pressed
    bool _gunChanged = false;
    bool _chatEchoed = false;

    Finger _aimFinger{1};
    Finger _tapFinger{2};
    std::string _target;  // uid of the fish under the finger

    TraceListener _trace;
};
