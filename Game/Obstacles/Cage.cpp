/*
 * Builds a cage of one-tile pieces over a size drawn from its place. The refresh condition empties
 * the shared layout, and the next cage makes it again, reading from the zone's table whether
 * wheels lie askew. The base class then picks the pictures and rolls the decorations, and the box
 * covers the tiles that were laid.
 */
#include "Game/Obstacles/Cage.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Cage::Register();

const engine::ccColor3B kBlack{0, 0, 0};

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

Part Piece(int key, bool flipX, bool flipY, const char* stem, int pictures, bool randomX, bool randomY, int chance) {
    Part part(key, engine::CCSize(1, 1), flipX, flipY);
    // Picture numbers start at 1 and have two digits, so the stem "cage_up_" with 4 pictures gives
    // cage_up_01.png to cage_up_04.png.
    for (int i = 1; i <= pictures; ++i)
        part.AddOption(std::string(stem) + (i < 10 ? "0" : "") + std::to_string(i) + ".png", randomX, randomY);
    // The chance has to be in place before any decoration is added, since the part's first group
    // copies it then.
    part.defaultChance = chance;
    return part;
}

// Webs and ornaments, kept inside the cage; the middle has its own web.
void AddOrnaments(Part& part, bool middle) {
    // All four go into the part's one group, so a piece carries at most one of them.
    part.AddDecor(Decor(middle ? "spider_net_02.png" : "spider_net_01.png", true, true, true, false));
    part.AddDecor(Decor("spider_net_03.png", true, true, true, false));
    part.AddDecor(Decor("cage_decor_01.png", true, false, true, false));
    part.AddDecor(Decor("cage_decor_02.png", true, false, true, false));
}

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Cage::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Cage::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<Cage>, {"cage"}, [] {
        Variants().clear();  // built again by the next level's first cage
        return true;
    });
    return 1;
}

ComplexObstacle::LayoutVariant Cage::BuildVariant() {
    // Only the cage that builds the layout sets this flag; those that find the cache filled keep
    // false.
    m_wheelsTilt = ZoneTable::Get(LevelZone()).obstacles.wheelsAskew;
    const float tilt = m_wheelsTilt ? 10.0f : 0.0f;

    // A cage of 4 by 3 gets corners and two bottom pieces in row 0, side, two middles and side in
    // row 1, and corners with two top pieces in row 2. At 2 by 2 only the four corners are placed.
    LayoutVariant cage(engine::CCSize(2, 2), engine::CCSize(0, 0), true, true);
    Part topLeft = Piece(kTopLeft, false, false, "cage_corner_", 5, false, false, 10);
    Part top = Piece(kTop, false, false, "cage_up_", 4, true, false, 10);
    Part topRight = Piece(kTopRight, true, false, "cage_corner_", 5, false, false, 10);
    Part right = Piece(kRight, true, false, "cage_side_", 4, false, true, 10);
    Part bottomRight = Piece(kBottomRight, true, true, "cage_corner_", 5, false, false, 100);
    Part bottom = Piece(kBottom, false, true, "cage_up_", 5, true, false, 30);
    Part bottomLeft = Piece(kBottomLeft, false, true, "cage_corner_", 5, false, false, 100);
    Part left = Piece(kLeft, false, false, "cage_side_", 4, false, true, 10);
    Part middle = Piece(kCentre, false, false, "cage_midle_", 4, true, true, 10);
    for (Part* part : {&topLeft, &top, &topRight, &right, &left}) AddOrnaments(*part, false);
    AddOrnaments(middle, true);
    Decor wheel1("carriage_wheel_01.png", m_wheelsTilt, m_wheelsTilt, false, false);
    wheel1.Scale(0.7f, 1.0f);
    // Askew wheels turn by up to 10 degrees either way; otherwise both limits are 0 and the wheel
    // stays straight.
    wheel1.rotationMin = -tilt;
    wheel1.rotationMax = tilt;
    Decor wheel2("carriage_wheel_02.png", m_wheelsTilt, false, false, false);
    wheel2.Scale(0.7f, 1.0f);
    wheel2.rotationMin = -tilt;
    wheel2.rotationMax = tilt;
    // The wheels and the body share one group with the bottom's chance of 30, so a bottom piece
    // shows one of the three or nothing.
    bottom.AddDecor(wheel1);
    bottom.AddDecor(wheel2);
    bottom.AddDecor(Decor("decor_torso_05.png", false, false, false, false).Scale(0.6f, 1.0f).Colour(kBlack));

    // The layout stores copies, so this has to come after the last change to the parts.
    for (Part* part : {&topLeft, &top, &topRight, &right, &bottomRight, &bottom, &bottomLeft, &left, &middle})
        cage.parts[part->tag] = *part;
    return cage;
}

bool Cage::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(BuildVariant());
    AddVariants(Variants());
    const engine::CCSize covered = BuildLayout(GetContext().size);
    // A place less than two tiles wide or high fits no layout and is refused.
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("cage");
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

}  // namespace game
