/*
 * Builds a carriage as a single row of pieces three tiles high from one layout shared by all
 * carriages. The first carriage fills the cache, and each one copies it, lets the base class walk
 * its width and then makes a box one tile shorter than the row. The layout holds nothing from the
 * level, so it is kept from level to level.
 */
#include "Game/Obstacles/Carriage.h"

#include <algorithm>

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Carriage::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Carriage::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Carriage::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<Carriage>, {"carriage"}, {});
    return 1;
}

namespace {

ComplexObstacle::LayoutVariant Wagon() {
    // A width of 6 gives the rear at column 0, body pieces at 2 and 3, and the front at 4. At the
    // least width of 4 the front follows the rear directly.
    ComplexObstacle::LayoutVariant wagon(engine::CCSize(4, 3), engine::CCSize(0, 0), true, true);
    Part rear(ComplexObstacle::kBottomLeft, engine::CCSize(2, 3));
    rear.AddOption("carriage_end.png");
    // Two wheels drawn apart: both, one or none.
    rear.AddGroup(95).candidates.push_back(Decor("carriage_wheel_01.png", false, false, false, false).At(-10, -20));
    // AddGroup gives this wheel its own roll; AddDecor would put it in the first wheel's group,
    // where only one of them could show.
    rear.AddGroup(60).candidates.push_back(Decor("carriage_wheel_02.png", false, false, false, false).At(0, -20));
    Part body(ComplexObstacle::kBottom, engine::CCSize(1, 3));
    for (const char* frame : {"carriage_midle_01.png", "carriage_midle_02.png", "carriage_midle_03.png", "carriage_midle_04.png"})
        body.AddOption(frame);
    Part front(ComplexObstacle::kBottomRight, engine::CCSize(2, 3));
    front.AddOption("carriage_start.png");
    front.AddGroup(75).candidates.push_back(Decor("carriage_pole.png", false, false, false, false).At(0, 0));
    wagon.parts[ComplexObstacle::kBottomLeft] = rear;
    wagon.parts[ComplexObstacle::kBottom] = body;
    wagon.parts[ComplexObstacle::kBottomRight] = front;
    return wagon;
}

}  // namespace

bool Carriage::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(Wagon());
    AddVariants(Variants());
    // One row of pieces: a taller place would start a second row no piece fills.
    const engine::CCSize place = GetContext().size;
    // The height is only cut down, not raised, so a place lower than three tiles still fails to
    // fit and is refused.
    const engine::CCSize covered = BuildLayout(engine::CCSize(place.width, std::min(place.height, 3.0f)));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("carriage");
    // A row of 6 tiles gets a box 5 wide centred at 2.5, so the box still starts at the left edge.
    CreatePhysics(engine::CCSize(covered.width - 1, covered.height),
                  engine::CCPoint((covered.width - 1) * 0.5f, covered.height * 0.5f));
    return true;
}

}  // namespace game
