/*
 * Registers the "bench" kind during static initialisation and builds each bench from one shared
 * row layout. The first init fills the shared list, and later benches reuse it. Each init then
 * lays the row out over the width its context asks for and puts one physics box over the area
 * covered.
 */
#include "Game/Obstacles/Bench.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Bench::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Bench::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Bench::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<Bench>, {"bench"}, {});
    return 1;
}

namespace {

ComplexObstacle::LayoutVariant BenchRow() {
    ComplexObstacle::LayoutVariant row(engine::CCSize(3, 2), engine::CCSize(0, 0), true, false);
    Part left(ComplexObstacle::kBottomLeft, engine::CCSize(1, 2));
    left.AddOption("bench_side.png");
    Part middle(ComplexObstacle::kBottom, engine::CCSize(1, 2));
    // Three looks of the same middle tile, given as options of one part.
    for (const char* frame : {"bench_midle_01.png", "bench_midle_02.png", "bench_midle_03.png"}) middle.AddOption(frame);
    Part right(ComplexObstacle::kBottomRight, engine::CCSize(1, 2), true, false);
    right.AddOption("bench_side.png");
    row.parts[ComplexObstacle::kBottomLeft] = left;
    row.parts[ComplexObstacle::kBottom] = middle;
    row.parts[ComplexObstacle::kBottomRight] = right;
    return row;
}

}  // namespace

bool Bench::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(BenchRow());
    AddVariants(Variants());
    // Always two tiles high, whatever the place's height.
    const engine::CCSize covered = BuildLayout(engine::CCSize(GetContext().size.width, 2));
    // Checked before the physics, so that no box is made for a layout that covers nothing.
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("bench");
    // The box is centred on the covered area: a bench 5 by 2 tiles has its centre at (2.5, 1).
    CreatePhysics(covered, engine::CCPoint(covered.width * 0.5f, covered.height * 0.5f));
    return true;
}

}  // namespace game
