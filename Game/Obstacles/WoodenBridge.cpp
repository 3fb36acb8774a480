/*
 * Registers one kind of bridge and describes it as a single row of left, middle and right parts,
 * four tiles wide each. init fills a list of hanging pieces shared by all instances, then hands
 * over to BridgeObstacle::init; BuildLayoutVariants copies that list into the parts. The parts'
 * own frame is transparent.png, so the look comes from their decor groups.
 */
#include "Game/Obstacles/WoodenBridge.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = WoodenBridge::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

int WoodenBridge::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &BridgeObstacle::Make<WoodenBridge>, {"woodenbridge", kFamilyName}, [] {
        VariantCache().clear();  // built again with the next level's tint
        return RefreshedZoneLooks().woodenBridges;
    });
    return 1;
}

// The list is built at the first call and then lives for the whole run.
std::vector<ComplexObstacle::DecorDesc>& WoodenBridge::HangingPieces() {
    static std::vector<DecorDesc> pieces;
    return pieces;
}

bool WoodenBridge::init() {
    // Before the row is described: its parts copy the pieces.
    const float w = GetTileSize().width, h = GetTileSize().height;
    // Filled only while empty, so a second bridge does not append the same four frames again.
    if (HangingPieces().empty())
        for (const char* frame : {"bridge_wooden_decor_01.png", "bridge_wooden_decor_02.png", "bridge_wooden_decor_03.png",
                                  "bridge_wooden_decor_04.png"})
            HangingPieces().push_back(Decor(frame, true, false, false, false).Between(0, -h, 3 * w, -h));
    return BridgeObstacle::init();
}

void WoodenBridge::BuildLayoutVariants(std::vector<LayoutVariant>& variants) {
    // Has to come first: the posts and railings below take their colour from GetTint while they
    // are described.
    SetTint(ZoneTint(0));
    const float w = GetTileSize().width, h = GetTileSize().height;
    const auto hanging = [&](Part& part) {
        part.AddGroup().candidates = HangingPieces();
        part.AddGroup().candidates = HangingPieces();  // drawn on their own: the same piece may show twice
    };
    const auto post = [&](Part& part, float x, bool mirrored) {
        Decor& decor = part.AddGroup().candidates.emplace_back("bridge_wooden_railing_start.png", false, false, false, false);
        decor.At(x, h).Colour(GetTint());
        decor.flipXOpposite = mirrored;  // the part itself is never mirrored
    };
    // Both frames go into one group as alternatives for a single railing, unlike the hanging
    // pieces, which get two groups.
    const auto railing = [&](Part& part) {
        DecorGroup& group = part.AddGroup();
        for (const char* frame : {"bridge_wooden_railing_01.png", "bridge_wooden_railing_02.png"})
            group.candidates.push_back(Decor(frame, false, false, false, false).At(0, 0).Colour(GetTint()));
    };
    const auto plank = [&](Part& part) {
        part.AddGroup().candidates.push_back(Decor("bridge_wooden_01.png", true, false, false, false).At(0, 0));
    };

    LayoutVariant row(engine::CCSize(1, 1), engine::CCSize(0, 0), false, false);
    Part left(kBottomLeft, engine::CCSize(4, 1));
    left.AddOption("transparent.png");
    hanging(left);
    // Offsets count from the part's own left edge: this post starts two tiles before it, while the
    // right one starts at 4 * w, just past the part's four tiles.
    post(left, -2 * w, false);
    railing(left);
    plank(left);
    Part middle(kBottom, engine::CCSize(4, 1));
    middle.AddOption("transparent.png");
    hanging(middle);
    railing(middle);
    plank(middle);
    Part right(kBottomRight, engine::CCSize(4, 1));
    right.AddOption("transparent.png");
    hanging(right);
    post(right, 4 * w, true);
    railing(right);
    plank(right);
    // The row stores copies, so a part must be fully dressed before this point; later changes to
    // the local would not reach the row.
    row.parts[kBottomLeft] = left;
    row.parts[kBottom] = middle;
    row.parts[kBottomRight] = right;
    variants.push_back(row);
}

// The broken edge is ignored here: a part beside a gap gets the same sprite as the others.
engine::CCSprite* WoodenBridge::CreateBridgePartSprite(const Part&, const std::string& frame, const engine::CCPoint&,
                                                       bool) {
    return TextureManager::Instance().CreateSprite(frame, 1);
}

}  // namespace game
