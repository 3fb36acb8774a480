/*
 * Builds a trough from one shared layout and gives it a ground box two tiles narrower than what
 * was laid out. Initialising the constant below registers the kind, and its creator leads to init
 * for each placed object. The first init fills the shared list and later ones reuse it.
 */
#include "Game/Obstacles/Flowerpot.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Flowerpot::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Flowerpot::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Flowerpot::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<Flowerpot>, {"flowerpot"}, {});
    return 1;
}

namespace {

ComplexObstacle::LayoutVariant Trough() {
    ComplexObstacle::LayoutVariant row(engine::CCSize(4, 2), engine::CCSize(0, 0), true, false);
    const auto sides = [](Part& part) {
        for (const char* frame : {"flowerpot_side_01.png", "flowerpot_side_02.png", "flowerpot_side_03.png"})
            part.AddOption(frame);
    };
    Part left(ComplexObstacle::kBottomLeft, engine::CCSize(2, 2));
    sides(left);
    Part middle(ComplexObstacle::kBottom, engine::CCSize(1, 2));
    for (const char* frame : {"flowerpot_midle_01.png", "flowerpot_midle_02.png", "flowerpot_midle_03.png"})
        middle.AddOption(frame);
    Part right(ComplexObstacle::kBottomRight, engine::CCSize(2, 2), true, false);
    sides(right);
    row.parts[ComplexObstacle::kBottomLeft] = left;
    row.parts[ComplexObstacle::kBottom] = middle;
    row.parts[ComplexObstacle::kBottomRight] = right;
    return row;
}

}  // namespace

bool Flowerpot::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(Trough());
    AddVariants(Variants());
    // Only the width comes from the placement; the height is 2 tiles whatever the object asks for.
    const engine::CCSize covered = BuildLayout(engine::CCSize(GetContext().size.width, 2));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("flowerpot");
    // Covering 8 x 2 tiles gives a 6 x 2 box centred at (4, 1), from x = 1 to x = 7. With a
    // covered width of 2 or less CreatePhysics returns without a box.
    CreatePhysics(engine::CCSize(covered.width - 2, covered.height),
                  engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

}  // namespace game
