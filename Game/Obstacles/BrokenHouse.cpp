/*
 * Lays out the ruined house from two cached layouts that differ in their last two window pictures.
 * Registration hands the factory a maker and a refresh condition; the condition empties the cache,
 * and the next house to be built fills it again with its level's tint. The base class then draws
 * the pieces, while the decoration hook here drops trusses over the right part of the house and
 * adds floor planks under those of the first wall piece. That hook reads the column the base class
 * stored, so a piece has to be made before its decorations.
 */
#include "Game/Obstacles/BrokenHouse.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = BrokenHouse::Register();

const engine::ccColor3B kBlack{0, 0, 0};

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& BrokenHouse::Variants() {
    // A local static is built at its first use, so the cache exists whatever the order in which
    // the program's globals are initialised.
    static std::vector<LayoutVariant> variants;
    return variants;
}

int BrokenHouse::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<BrokenHouse>, {"brokenhouse", "house"}, [] {
        Variants().clear();  // built again with the next level's tint
        return RefreshedZoneLooks().brokenHouses;
    });
    return 1;
}

void BrokenHouse::BuildVariants(std::vector<LayoutVariant>& variants) {
    const engine::ccColor3B tint = ZoneTint(0);
    const float tw = GetTileSize().width, th = GetTileSize().height;
    const Decor trim = Decor("broken_house_part_01.png", false, false, false, false).At(0, 0);
    Decor mirroredTrim = trim;
    // CreateDecor turns this flip against the part's own, so on an unflipped wall the second trim
    // stands upside down.
    mirroredTrim.flipYOpposite = true;
    const Decor darkFill = Decor("tile_base.png", false, false, false, true).At(0, 0).Colour(kBlack);

    const char* const windows[2][2] = {{"broken_house_window_05.png", "broken_house_window_06.png"},
                                       {"broken_house_window_03.png", "broken_house_window_04.png"}};
    for (const auto& pair : windows) {
        // At the least width of 10 the corner takes column 0, wall pieces start at 1, 3, 5 and 7,
        // and the end starts at 9, which covers 11 tiles. At column 7 the end would reach only 9,
        // so one more wall piece comes first.
        LayoutVariant house(engine::CCSize(10, 5), engine::CCSize(0, 0), true, false);
        Part corner(kBottomLeft, engine::CCSize(1, 5));
        corner.AddOption("broken_house_corner_01.png");
        Part wall(kBottom, engine::CCSize(2, 5));
        for (const char* frame : {"broken_house_window_01.png", "broken_house_window_02.png", pair[0], pair[1]}) {
            SpriteOption& window = wall.AddOption(frame);
            // The two trims sit in separate groups, so each has its own roll. The reference is
            // good only until the next AddOption, which may move the options.
            window.groups.resize(2);
            window.groups[0].candidates.push_back(trim);
            window.groups[1].candidates.push_back(mirroredTrim);
        }
        for (const char* frame : {"broken_house_door_01.png", "broken_house_door_02.png", "broken_house_door_03.png"})
            wall.AddOption(frame).groups.resize(1, DecorGroup{{trim}, 100});
        // This has to stay the wall's last option, because the base class shows the last one as
        // the dark gap.
        wall.AddOption("transparent.png").groups.resize(1, DecorGroup{{darkFill}, 100});
        // A wall piece is two tiles wide and gets two trusses, this one a tile further left than
        // the next group's. Chance 100 passes every roll.
        wall.AddGroup(100).candidates.push_back(
            Decor("broken_house_truss.png", false, false, false, false).At(5 - tw, 5 * th).Colour(tint));
        DecorGroup& trusses = wall.AddGroup(100);
        for (const char* frame : {"broken_house_truss.png", "broken_house_truss_broken.png"})
            trusses.candidates.push_back(Decor(frame, false, false, false, false).At(5, 5 * th).Colour(tint));
        Part end(kBottomRight, engine::CCSize(2, 5));
        end.AddOption("broken_house_breaked_wall.png");
        house.parts[kBottomLeft] = corner;
        house.parts[kBottom] = wall;
        house.parts[kBottomRight] = end;
        variants.push_back(house);
    }
}

bool BrokenHouse::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) BuildVariants(Variants());
    return LayOut(Variants());
}

engine::CCSprite* BrokenHouse::CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) {
    if (!Contains(decor.frame, "truss")) return ComplexObstacle::CreateDecorSprite(part, group, decor);
    const float width = static_cast<float>(GetLaidOutWidth());
    // With a width of 10 the pieces at columns 1, 3 and 5 keep their trusses and the one at 7 gets
    // null, which CreateDecor skips.
    if (static_cast<float>(GetColumn()) > width * 0.5f) return nullptr;
    engine::CCSprite* truss = ComplexObstacle::CreateDecorSprite(part, group, decor);
    if (truss == nullptr || GetColumn() != 1) return truss;

    const float tw = GetTileSize().width, th = GetTileSize().height;
    const float scales[] = {0.9f, 1.0f, 1.1f};
    const float across[] = {0.4f, 0.5f, 0.5f};
    // The floors lie inside the house, under the roof the truss stands on (above it they would float
    // in the sky).
    const float down[] = {2.9f, 1.9f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        engine::CCSprite* plank = TextureManager::Instance().CreateSprite("tile_base.png", 1);
        if (plank == nullptr) continue;
        plank->setColor(decor.colour);
        const float w = plank->getContentSize().width;
        // For a width of 10 the planks become 4.5, 5 and 5.5 tiles long. The check avoids dividing
        // by an empty picture's width.
        if (w > 0) plank->setScaleX(width * 0.5f * tw / w * scales[i]);
        plank->setScaleY(0.04f);
        // The position is relative to the truss, so a negative height lies below it, inside the
        // walls.
        plank->setPosition(engine::CCPoint(width * 0.5f * tw * 0.5f + tw * across[i], -th * down[i]));
        truss->addChild(plank);
    }
    return truss;
}

}  // namespace game
