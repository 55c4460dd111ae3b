/*
 * Turns the server's fish entries into nodes of the fish layer and answers searches over that
 * layer. Both message handlers read an entry, ask it for a start index and delay, and pass it to
 * scheduleFish, which creates the fish now or through the host's timer. The layer's child list is
 * the only store of fish, so the searches walk it afresh on each call. buildFishLayer must run
 * first, because the other calls use the layer without a check.
 */
#include "scenes/game/RoomFish.h"

#include "scenes/game/FishAnnouncement.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomZOrder.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/Form.h"
#include "objects/RandomUnit.h"

using namespace engine;

namespace {

// RoomItems keeps as many nets (kNets), one for each mermaid returned.
constexpr int kMaxMermaids = 10;

// The scale setting of a new fish: small (0) with the kind's chance, full size (2) otherwise.
int chanceScale(int type)
{
    static const float small[16] = {0.20f, 0.20f, 0.41f, 0.39f, 0.33f, 0.31f, 0.23f, 0.18f,
                                    0.18f, 0.15f, 0.15f, 0.10f, 0.20f, 0.10f, 0.05f, 0.05f};
    // A kind outside 1..16 has no chance of being small. Kind 3 has 0.41: a draw of 0.3 gives 0, a
    // draw of 0.5 gives 2.
    const float p = type >= 1 && type <= 16 ? small[type - 1] : 0;
    return p > randomUnit() ? 0 : 2;
}

bool isMermaid(const EnemyFishNode& fish)
{
    switch (fish.getType()) {
    case EnemyFishNode::FISH_11:
    case EnemyFishNode::FISH_12:
    case EnemyFishNode::FISH_13:
    case EnemyFishNode::FISH_15: return true;
    default: return false;
    }
}

} // namespace

RoomFish::RoomFish(RoomHost& host) : _host(host) {}

void RoomFish::buildFishLayer()
{
    _fishLayer = Node::create();
    _fishLayer->setAnchorPoint(Vec2::ZERO);
    _host.roomNode().addChild(_fishLayer, RoomZ::kSea);
}

// --- the server's messages ---

void RoomFish::announceTable(ParamObject* params)
{
    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::FISH_LIST)) {
        const FishAnnouncement fish = FishAnnouncement::read(*entry);
        // Without a form there is no path, so no point count to place the fish by; the entry is
        // skipped.
        const Form* form = fish.form();
        if (!form) continue;
        const FishAnnouncement::Start start = fish.startInTable(static_cast<int>(form->getPoints().size()));
        if (start.create) scheduleFish(fish, start.index, start.delay);
    }
}

void RoomFish::onNewFishEnter(ParamObject* params)
{
    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::FISH_LIST)) {
        const FishAnnouncement fish = FishAnnouncement::read(*entry);
        if (!fish.form()) continue;
        const FishAnnouncement::Start start = fish.startOnEntry();
        if (start.create) scheduleFish(fish, start.index, start.delay);
    }
}

void RoomFish::scheduleFish(const FishAnnouncement& fish, int startIndex, float delay)
{
    // Waiting fish hold a place: with 290 in the layer and 10 waiting, the next one is dropped.
    if (static_cast<int>(_fishLayer->getChildrenCount()) + _fishWaiting >= kMaxFish) return;
    if (delay <= 0) {
        createFish(fish, startIndex);
        return;
    }
    ++_fishWaiting;
    // The announcement is copied, as the caller's is gone by then.
    _host.runAfter(delay, [this, fish, startIndex] {
        // The place is given up before the fish joins the layer, so it is not counted twice.
        --_fishWaiting;
        createFish(fish, startIndex);
    });
}

EnemyFishNode* RoomFish::createFish(const FishAnnouncement& fish, int startIndex)
{
    const Form* form = fish.form();
    if (!form) return nullptr;
    EnemyFishNode::Spec spec;
    spec.scale = chanceScale(fish.type);
    spec.kind = static_cast<EnemyFishNode::EnemyFishType>(fish.type);
    spec.path = form->getPoints();
    spec.direction = fish.startDirect;
    spec.offset = fish.offset;
    spec.startIndex = startIndex;
    spec.uid = fish.uid;
    EnemyFishNode* node = EnemyFishNode::create(spec);
    if (!node) return nullptr;
    _fishLayer->addChild(node, node->getLocalZOrder(), fish.uid);
    return node;
}

void RoomFish::swimAway()
{
    // A copy of the child list, so a fish leaving the layer cannot upset the loop.
    const std::vector<Node*> fish = _fishLayer->getChildren();
    for (Node* child : fish) {
        auto* swimmer = static_cast<EnemyFishNode*>(child);
        if (!swimmer->getFDead()) swimmer->fishMoveToEndPoint();
    }
}

// --- what the rest of the room asks ---

EnemyFishNode* RoomFish::findFish(const std::string& uid) const
{
    if (uid.empty()) return nullptr;
    return static_cast<EnemyFishNode*>(_fishLayer->getChildByName(uid));
}

std::vector<EnemyFishNode*> RoomFish::getMermaid() const
{
    std::vector<EnemyFishNode*> mermaids;
    for (Node* child : _fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (!isMermaid(*fish)) continue;
        mermaids.push_back(fish);
        if (static_cast<int>(mermaids.size()) == kMaxMermaids) break;
    }
    return mermaids;
}

// The first pass finds the highest kind, the second the first fish of it: kinds 4, 9, 9 give the
// earlier 9. FISH_16 ends the first pass early.
EnemyFishNode* RoomFish::getIDFishMax() const
{
    int highest = 0;
    for (Node* child : _fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (!fish->checkInsideScreen(0) || fish->getType() <= highest) continue;
        highest = fish->getType();
        if (highest == EnemyFishNode::FISH_16) break;
    }
    for (Node* child : _fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (fish->checkInsideScreen(0) && fish->getType() == highest) return fish;
    }
    return nullptr;
}

// Dead fish still in the layer are included.
std::vector<std::string> RoomFish::everyFishId() const
{
    std::vector<std::string> ids;
    for (Node* child : _fishLayer->getChildren()) ids.push_back(static_cast<EnemyFishNode*>(child)->getUID());
    return ids;
}
