#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class EnemyFishNode;
class ParamObject;
class RoomHost;
struct FishAnnouncement;

// The sea's fish: the fish layer, the fish the server announces (at once or after their delay),
// and what the rest of the room asks about them. Fish are children of the fish layer named by
// their server uid; the room looks them up by uid every time and keeps no pointer to one.
//
// Messages: "new_fish_enter", and the fish of "table_info".
class RoomFish {
public:
    // Fish on screen and waiting to appear beyond which announced fish are not created: a
    // message listing thousands of fish must not stall the room.
    static constexpr int kMaxFish = 300;

    explicit RoomFish(RoomHost& host);

    void buildFishLayer();

    // --- the server's messages ---
    // The fish "table_info" lists: those that appeared while nobody here watched start as far
    // along their path as they have swum.
    void announceTable(ParamObject* params);
    void onNewFishEnter(ParamObject* params);

    // The match is over: every fish still swimming leaves by the edge it faces.
    void swimAway();

    // --- what the rest of the room asks ---
    engine::Node* getFishLayer() const { return _fishLayer.get(); }
    // The fish named `uid`, or nullptr.
    EnemyFishNode* findFish(const std::string& uid) const;
    // The mermaid fish (kinds 11, 12, 13 and 15) in child order, at most ten.
    std::vector<EnemyFishNode*> getMermaid() const;
    // The first fish of the highest kind among those inside the screen, or nullptr.
    EnemyFishNode* getIDFishMax() const;
    // The uid of every fish, inside the screen or not.
    std::vector<std::string> everyFishId() const;

private:
    // Creates the announced fish now (at `startIndex`) or after `delay` seconds, within kMaxFish.
    void scheduleFish(const FishAnnouncement& fish, int startIndex, float delay);
    EnemyFishNode* createFish(const FishAnnouncement& fish, int startIndex);

    RoomHost& _host;
    engine::RefPtr<engine::Node> _fishLayer;
    // Fish announced with a delay and not yet created (they count against kMaxFish).
    int _fishWaiting = 0;
};
