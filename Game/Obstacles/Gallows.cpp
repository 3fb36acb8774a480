/*
 * Describes a two-post and a one-post layout, lets the base class lay one out in the placed size,
 * and puts a ground box around the result. The kind registers itself while the program's constants
 * are initialised. Both layouts sit in one static list: the first init that finds it empty builds
 * them for the current zone, later ones share them, and the factory's refresh callback empties the
 * list again.
 */
#include "Game/Obstacles/Gallows.h"

#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Gallows::Register();

const engine::ccColor3B kBlack{0, 0, 0};

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

void AddWheels(Part& part, bool flip, float x0, float x1) {
    part.AddDecor(Decor("carriage_wheel_01.png", flip, flip, false, false).Between(x0, -5, x1, -5));
    part.AddDecor(Decor("carriage_wheel_02.png", flip, false, false, false).Between(x0, -5, x1, -5));
}

void AddWeb(Part& part, float x, float y) {
    part.AddDecor(Decor("spider_net_01.png", true, true, false, false).At(x, y));
    part.AddDecor(Decor("spider_net_03.png", true, true, false, false).At(x, y));
}

// Used by the wide beam and by the single post's beam end, so a change here shows on both layouts.
void AddHangingThings(Part& part) {
    part.AddDecor(Decor("decor_torso_01.png", true, false, false, false).Between(10, 0, 20, 0).Scale(1.2f, 1.3f).Colour(kBlack).Rope(15, 10, 40));
    part.AddDecor(Decor("decor_torso_02.png", true, false, false, false).Between(10, 0, 20, 0).Scale(1.2f, 1.3f).Colour(kBlack).Rope(10, 15, 20));
    part.AddDecor(Decor("decor_torso_04.png", true, false, false, false).Between(10, 0, 20, 0).Colour(kBlack).Rope(2, 20, 30));
    part.AddDecor(Decor("decor_hook_01.png", true, false, false, false).Between(10, 0, 20, 0).Colour(kBlack).Rope(0, 10, 30));
    part.AddDecor(Decor("decor_noose_01.png", true, false, false, false).Between(10, 0, 20, 0).Colour(kBlack).Rope(0, 10, 40));
}

// A null frame gives a part that has a size but no picture option; the single layout uses two of
// these under its beam.
Part MakePart(int tag, float w, float h, bool flipX, int chance, const char* frame) {
    Part part(tag, engine::CCSize(w, h), flipX, false);
    part.defaultChance = chance;
    if (frame != nullptr) part.AddOption(frame);
    return part;
}

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& Gallows::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int Gallows::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId,
        [](std::unique_ptr<ObstacleContext>& context) -> Obstacle* {
            auto* gallows = new Gallows(context);
            // The object joins the autorelease pool only after init succeeds. Deleting it once it
            // was in the pool would let the pool release it a second time.
            if (!gallows->init()) {
                delete gallows;
                return nullptr;
            }
            gallows->autorelease();
            return gallows;
        },
        {"gallows"},
        [] {
            Variants().clear();  // built again with the next level's zone
            return true;
        });
    return 1;
}

void Gallows::BuildVariants(std::vector<LayoutVariant>& variants) {
    // The zone's choice is baked into the wheel decors here, so it holds for every gallows laid
    // out from this list until the list is cleared.
    m_wheelFlip = ZoneTable::Get(LevelZone()).obstacles.wheelsAskew;

    // The parts add up to the size given: corner 2 + beam 2 + corner 2 makes 6 tiles across, and
    // base 2 + side 1 + corner 2 makes 5 up.
    LayoutVariant wide(engine::CCSize(6, 5), engine::CCSize(0, 0), true, false);
    Part leftBase = MakePart(kBottomLeft, 2, 2, false, 40, "gallows_base.png");
    AddWheels(leftBase, m_wheelFlip, -25, -15);
    // Assigning copies the part, so its decors must be added before this line; the single layout
    // below copies the same finished base.
    wide.parts[kBottomLeft] = leftBase;
    wide.parts[kLeft] = MakePart(kLeft, 2, 1, false, 100, "gallows_side.png");
    Part leftCorner = MakePart(kTopLeft, 2, 2, false, 50, "gallows_corner.png");
    AddWeb(leftCorner, 4, 10);
    wide.parts[kTopLeft] = leftCorner;
    Part beam = MakePart(kTop, 2, 2, false, 50, "gallows_up.png");
    AddHangingThings(beam);
    wide.parts[kTop] = beam;
    Part rightCorner = MakePart(kTopRight, 2, 2, true, 50, "gallows_corner.png");
    AddWeb(rightCorner, 11, 10);
    wide.parts[kTopRight] = rightCorner;
    wide.parts[kRight] = MakePart(kRight, 2, 1, true, 100, "gallows_side.png");
    Part rightBase = MakePart(kBottomRight, 2, 2, true, 40, "gallows_base.png");
    AddWheels(rightBase, m_wheelFlip, 0, 20);
    rightBase.AddDecor(Decor("decor_torso_05.png", false, false, false, false).Scale(0.8f, 1.0f));
    wide.parts[kBottomRight] = rightBase;
    variants.push_back(wide);

    // Again the parts fill the size: corner 2 + beam end 2 is 4 across, and 2 + 1 + 2 is 5 up.
    LayoutVariant single(engine::CCSize(4, 5), engine::CCSize(4, 5), false, false);
    single.parts[kBottomLeft] = leftBase;
    single.parts[kBottomRight] = MakePart(kBottomRight, 2, 2, false, 100, nullptr);
    single.parts[kLeft] = wide.parts[kLeft];
    single.parts[kRight] = MakePart(kRight, 2, 1, false, 100, nullptr);
    single.parts[kTopLeft] = leftCorner;
    Part beamEnd = MakePart(kTop, 2, 2, false, 50, "gallows_up_end.png");  // tagged as a beam part
    AddHangingThings(beamEnd);
    single.parts[kTopRight] = beamEnd;
    variants.push_back(single);
}

bool Gallows::init() {
    if (!CCNode::init()) return false;
    std::vector<LayoutVariant>& variants = Variants();
    if (variants.empty()) BuildVariants(variants);
    AddVariants(variants);
    const engine::CCSize covered = BuildLayout(GetContext().size);
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("gallows");
    // Half the size as centre puts the box's lower left corner on the obstacle's origin. For 6 x 5
    // tiles the centre is (3, 2.5) and the top is at 5, above the limit of 3, so a climbable
    // gallows asks for the tall climb sensor.
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

}  // namespace game
