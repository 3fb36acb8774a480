/*
 * Lays out a ruin to a width that is a multiple of six tiles and gives it one physics box. On
 * init, RequestedWidth settles the width, BuildLayout works from the shared variant that Ruin
 * describes, and the box follows what the layout covered, not what was asked for. The variant is
 * built once, with the tile size of the first ruin, and reused by later ones.
 */
#include "Game/Obstacles/Stonehenge.h"

#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"

namespace game {
namespace {

const int g_registered = Stonehenge::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Stonehenge::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Stonehenge::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<Stonehenge>, {"stonehenge"}, {});
    return 1;
}

namespace {

ComplexObstacle::LayoutVariant Ruin(float tw, float th) {
    ComplexObstacle::LayoutVariant ruin(engine::CCSize(6, 5), engine::CCSize(0, 0), true, false);
    Part leftColumn(ComplexObstacle::kBottomLeft, engine::CCSize(3, 4));
    leftColumn.AddOption("stone_column_01.png", true, false);
    // Two three-tile ends and six-tile middles add up to multiples of six: 18 tiles are 3 + 6 + 6
    // + 3, in the column row and the roof row alike.
    Part gap(ComplexObstacle::kBottom, engine::CCSize(6, 4));  // between the columns: empty
    Part rightColumn(ComplexObstacle::kBottomRight, engine::CCSize(3, 4));
    rightColumn.AddOption("stone_column_01.png", true, false);
    Part leftEnd(ComplexObstacle::kTopLeft, engine::CCSize(3, 1));
    leftEnd.AddOption("stone_roof_01.png");
    leftEnd.AddOption("stone_roof_02.png");
    Part lintel(ComplexObstacle::kTop, engine::CCSize(6, 1), true, false);
    lintel.AddOption("stone_roof_01.png");
    // The lintel's second half, and a column standing under it from the ground up.
    lintel.AddGroup(100).candidates.push_back(Decor("stone_roof_01.png", false, false, false, false).At(3 * tw, 0));
    // The roof lies on columns four tiles high, so -4 * th brings this column down to the ground.
    // With tiles 10 points wide its x falls between 13 and 17.
    lintel.AddGroup(100).candidates.push_back(
        Decor("stone_column_01.png", true, false, false, false).Between(1.3f * tw, -4 * th, 1.7f * tw, -4 * th));
    Part rightEnd(ComplexObstacle::kTopRight, engine::CCSize(3, 1), true, false);
    rightEnd.AddOption("stone_roof_01.png");
    rightEnd.AddOption("stone_roof_02.png");
    ruin.parts[ComplexObstacle::kBottomLeft] = leftColumn;
    ruin.parts[ComplexObstacle::kBottom] = gap;
    ruin.parts[ComplexObstacle::kTopLeft] = leftEnd;
    ruin.parts[ComplexObstacle::kTop] = lintel;
    ruin.parts[ComplexObstacle::kTopRight] = rightEnd;
    ruin.parts[ComplexObstacle::kBottomRight] = rightColumn;
    return ruin;
}

}  // namespace

bool Stonehenge::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(Ruin(GetTileSize().width, GetTileSize().height));
    AddVariants(Variants());
    const engine::CCSize covered = BuildLayout(engine::CCSize(static_cast<float>(RequestedWidth()), 5));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("stone circle");
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

// The answer can differ between calls unless the size is fixed, so init asks once. A place 20 wide
// offers 6, 12 and 18: a fixed one takes 18, another draws one of the three. Nothing above 36 is
// offered.
int Stonehenge::RequestedWidth() const {
    std::vector<int> widths;
    for (int w = 6; w <= 36; w += 6)
        if (static_cast<float>(w) <= GetContext().size.width) widths.push_back(w);
    if (widths.empty()) return 6;  // a narrower place still gets the smallest ruin
    if (IsSizeFixed()) return widths.back();
    return widths[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(widths.size())))];
}

}  // namespace game
