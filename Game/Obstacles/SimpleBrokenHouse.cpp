/*
 * Registers the house kind with ObstacleFactory and supplies the wall pieces that its instances
 * are laid out from. Static initialization calls Register; init later fills the shared variant
 * list once and passes it to the inherited LayOut, whose result decides whether init succeeds.
 */
#include "Game/Obstacles/SimpleBrokenHouse.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = SimpleBrokenHouse::Register();

using Part = ComplexObstacle::Part;

ComplexObstacle::LayoutVariant PlainHouse() {
    ComplexObstacle::LayoutVariant house(engine::CCSize(10, 5), engine::CCSize(0, 0), true, false);
    Part start(ComplexObstacle::kBottomLeft, engine::CCSize(1, 5));
    start.AddOption("broken_house_wall_start.png");
    // The two door frames carry the "dors" that DoorMark returns and the wall frames do not, so
    // the picture names and that mark have to change together.
    Part wall(ComplexObstacle::kBottom, engine::CCSize(2, 5));
    for (const char* frame : {"broken_house_dors_01.png", "broken_house_dors_02.png", "broken_house_wall_01.png",
                              "broken_house_wall_02.png", "broken_house_wall_03.png", "broken_house_wall_04.png"})
        wall.AddOption(frame);
    Part end(ComplexObstacle::kBottomRight, engine::CCSize(2, 5));
    end.AddOption("broken_house_wall_end.png");
    house.parts[ComplexObstacle::kBottomLeft] = start;
    house.parts[ComplexObstacle::kBottom] = wall;
    house.parts[ComplexObstacle::kBottomRight] = end;
    return house;
}

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& SimpleBrokenHouse::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int SimpleBrokenHouse::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<SimpleBrokenHouse>,
                                          {"brokenhouse", "house", "simplehouse"}, [] {
                                              return RefreshedZoneLooks().simpleHouses;
                                          });
    return 1;
}

bool SimpleBrokenHouse::init() {
    if (!CCNode::init()) return false;
    // The list outlives the node, so the emptiness test keeps a second house from adding the same
    // variant again.
    if (Variants().empty()) Variants().push_back(PlainHouse());
    return LayOut(Variants());
}

}  // namespace game
