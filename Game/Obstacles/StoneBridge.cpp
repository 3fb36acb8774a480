/*
 * Builds a bridge out of transparent parts that carry slab and railing decorations, with a railing
 * end outside each end part. BuildLayoutVariants copies the slab candidates, so init fills their
 * list ahead of BridgeObstacle::init. Register's callback empties the variant cache because the
 * variants hold the zone's tint, while the untinted slab list is kept.
 */
#include "Game/Obstacles/StoneBridge.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = StoneBridge::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

int StoneBridge::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &BridgeObstacle::Make<StoneBridge>, {"stonebridge", kFamilyName}, [] {
        VariantCache().clear();  // built again with the next level's tint
        return RefreshedZoneLooks().stoneBridges;
    });
    return 1;
}

std::vector<ComplexObstacle::DecorDesc>& StoneBridge::Slabs() {
    static std::vector<DecorDesc> slabs;
    return slabs;
}

bool StoneBridge::init() {
    // The list is shared by the bridges of this kind; without the test each new one would add the
    // four frames again.
    if (Slabs().empty())
        for (const char* frame : {"bridge_stone_01.png", "bridge_stone_02.png", "bridge_stone_03.png", "bridge_stone_04.png"})
            Slabs().emplace_back(frame, true, false, false, false);
    return BridgeObstacle::init();
}

void StoneBridge::BuildLayoutVariants(std::vector<LayoutVariant>& variants) {
    // Set before the lambdas run, since railing and end copy the tint into their candidates.
    SetTint(ZoneTint(0));
    const float w = GetTileSize().width, h = GetTileSize().height;
    const auto railing = [&](Part& part) {
        DecorGroup& group = part.AddGroup();
        for (const char* frame : {"bridge_stone_railing_01.png", "bridge_stone_railing_02.png", "bridge_stone_railing_03.png"})
            group.candidates.push_back(Decor(frame, false, false, false, false).At(0, h).Colour(GetTint()));
    };
    const auto slab = [&](Part& part) { part.AddGroup().candidates = Slabs(); };
    const auto end = [&](Part& part, float x, bool mirrored) {
        Decor& decor = part.AddGroup().candidates.emplace_back("bridge_stone_railing_end.png", false, false, false, false);
        decor.At(x, h).Colour(GetTint());
        decor.flipXOpposite = mirrored;  // the part itself is never mirrored
    };

    LayoutVariant row(engine::CCSize(1, 1), engine::CCSize(0, 0), false, false);
    Part left(kBottomLeft, engine::CCSize(4, 1));
    left.AddOption("transparent.png");
    end(left, -w, false);
    railing(left);
    slab(left);
    Part middle(kBottom, engine::CCSize(4, 1));
    middle.AddOption("transparent.png");
    railing(middle);
    slab(middle);
    Part right(kBottomRight, engine::CCSize(4, 1));
    right.AddOption("transparent.png");
    // The 4 matches this part's width in tiles: with tiles 10 points wide this end goes to x 40,
    // the part's right edge, and the left one to x -10.
    end(right, 4 * w, true);
    railing(right);
    slab(right);
    row.parts[kBottomLeft] = left;
    row.parts[kBottom] = middle;
    row.parts[kBottomRight] = right;
    variants.push_back(row);
}

// Neither the grid place nor the broken-edge flag is used, so a part beside a break gets its
// sprite the same way as any other.
engine::CCSprite* StoneBridge::CreateBridgePartSprite(const Part&, const std::string& frame, const engine::CCPoint&,
                                                      bool) {
    return TextureManager::Instance().CreateSprite(frame, 1);
}

}  // namespace game
