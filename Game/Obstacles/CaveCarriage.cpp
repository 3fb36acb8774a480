/*
 * Builds the mining truck from two halves of two by three tiles, using one layout shared by all
 * trucks. The first truck fills the cache; each one then copies it and has it laid out at a fixed
 * size of four by three. The halves draw their pictures independently, so the two trucks need not
 * match.
 */
#include "Game/Obstacles/CaveCarriage.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = CaveCarriage::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& CaveCarriage::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int CaveCarriage::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<CaveCarriage>, {"cavecarriage"}, {});
    return 1;
}

namespace {

constexpr const char* kTrucks[] = {"mining_truck_01.png", "mining_truck_02.png", "mining_truck_03.png",
                                   "mining_truck_04.png"};

ComplexObstacle::LayoutVariant Truck() {
    ComplexObstacle::LayoutVariant truck(engine::CCSize(4, 3), engine::CCSize(0, 0), true, true);
    Part left(ComplexObstacle::kBottomLeft, engine::CCSize(2, 3));
    for (const char* frame : kTrucks) left.AddOption(frame);
    Part right(ComplexObstacle::kBottomRight, engine::CCSize(2, 3));
    // The empty picture gives the mirrored truck a part to hang on, since decorations are made
    // only for a part that has a sprite.
    right.AddOption("transparent.png");
    for (const char* frame : kTrucks) {
        // Chance 100 passes every roll and all four pictures share one group, so exactly one is
        // picked. The reference is used before the next AddDecor, which may move the list.
        Decor& mirrored = right.AddDecor(Decor(frame, false, false, false, false).At(0, 0), 100);
        // The right part is not flipped itself, so the opposite flip mirrors the truck.
        mirrored.flipXOpposite = true;
    }
    truck.parts[ComplexObstacle::kBottomLeft] = left;
    truck.parts[ComplexObstacle::kBottomRight] = right;
    return truck;
}

}  // namespace

bool CaveCarriage::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(Truck());
    AddVariants(Variants());
    // The request equals the least size, so the drawn size is 4 by 3 too: the left half takes
    // column 0 and the right one fits at 2. An empty result then comes from a missing sprite or
    // layer.
    const engine::CCSize covered = BuildLayout(engine::CCSize(4, 3));  // whatever the place
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("mining truck");
    return true;
}

}  // namespace game
