/*
 * Builds a wooden bridge from transparent parts dressed with a railing above and a column below,
 * and adds a long black pole to parts that start past grid x 0. BuildLayoutVariants fixes the
 * order of the two decoration groups, and CreateDecorSprite goes by the group number to choose end
 * pieces where the bridge is broken. The tint is stored in the variants, so Register's callback
 * empties their cache.
 */
#include "Game/Obstacles/SwampWoodenBridge.h"

#include <initializer_list>

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = SwampWoodenBridge::Register();

constexpr float kPoleWidth = 4.0f;     // design points
constexpr float kPoleHeight = 400.0f;  // reaches well below the screen
constexpr float kPoleAnchorY = 0.97f;  // a little of it shows above the deck

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

engine::CCSprite* FrameSprite(const std::string& frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

}  // namespace

int SwampWoodenBridge::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &BridgeObstacle::Make<SwampWoodenBridge>,
                                          {"swampwoodenbridge", kFamilyName}, [] {
                                              VariantCache().clear();  // built again with the next level's tint
                                              return RefreshedZoneLooks().stiltBridges;
                                          });
    return 1;
}

void SwampWoodenBridge::BuildLayoutVariants(std::vector<LayoutVariant>& variants) {
    // Needed before dress runs, which copies the tint into the railings; the columns are given
    // none.
    SetTint(ZoneTint(0));
    const float h = GetTileSize().height;
    const auto dress = [&](Part& part, std::initializer_list<const char*> railings,
                           std::initializer_list<const char*> columns) {
        // The railing must stay group 0 and the column group 1, because CreateDecorSprite tests
        // for 1 to pick a column end.
        DecorGroup& railing = part.AddGroup();
        for (const char* frame : railings)
            railing.candidates.push_back(Decor(frame, false, false, false, false).At(0, h).Colour(GetTint()));
        DecorGroup& column = part.AddGroup();
        for (const char* frame : columns) column.candidates.push_back(Decor(frame, false, false, false, false).At(0, -h));
    };

    LayoutVariant row(engine::CCSize(1, 1), engine::CCSize(0, 0), false, false);
    Part left(kBottomLeft, engine::CCSize(2, 1));
    left.AddOption("transparent.png");
    dress(left, {"bridge_wooden_railing_left.png"}, {"bridge_wooden_column_left.png"});
    Part middle(kBottom, engine::CCSize(4, 1));
    middle.AddOption("transparent.png");
    dress(middle, {"bridge_wooden_railing_04.png", "bridge_wooden_railing_03.png"},
          {"bridge_wooden_column_01.png", "bridge_wooden_column_02.png"});
    Part right(kBottomRight, engine::CCSize(2, 1));
    right.AddOption("transparent.png");
    dress(right, {"bridge_wooden_railing_right.png"}, {"bridge_wooden_column_right.png"});
    row.parts[kBottomLeft] = left;
    row.parts[kBottom] = middle;
    row.parts[kBottomRight] = right;
    variants.push_back(row);
}

engine::CCSprite* SwampWoodenBridge::CreateBridgePartSprite(const Part&, const std::string& frame,
                                                            const engine::CCPoint& grid, bool) {
    engine::CCSprite* sprite = FrameSprite(frame);
    // The part at grid x 0 gets no pole, and a part whose own sprite could not be made has nothing
    // to attach one to.
    if (sprite == nullptr || grid.x <= 0) return sprite;
    // A pole down into the water at the part's left edge.
    if (engine::CCSprite* pole = FrameSprite("tile_base.png")) {
        pole->setColor(engine::ccColor3B{0, 0, 0});
        const engine::CCSize content = pole->getContentSize();
        // The scale brings the picture to a fixed size whatever its own: one 32 points square gets
        // 4 / 32 = 0.125 across and 400 / 32 = 12.5 down. The tests avoid dividing by zero for an
        // empty picture.
        if (content.width > 0) pole->setScaleX(kPoleWidth / content.width);
        if (content.height > 0) pole->setScaleY(kPoleHeight / content.height);
        // With the anchor at 0.97 of 400 points, 388 hang below the part sprite's lower edge and
        // 12 stand above it.
        pole->setAnchorPoint(engine::CCPoint(0.5f, kPoleAnchorY));
        sprite->addChild(pole);
    }
    return sprite;
}

engine::CCSprite* SwampWoodenBridge::CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) {
    // Only a middle part at the broken edge gets end pieces here; the left and right parts already
    // have theirs from the layout.
    if (!IsCurrentPartEdge() || part.tag != kBottom) return BridgeObstacle::CreateDecorSprite(part, group, decor);
    if (IsBrokenLeft()) {
        // The middle piece, closed on its left by an end piece.
        engine::CCSprite* sprite = BridgeObstacle::CreateDecorSprite(part, group, decor);
        if (sprite == nullptr) return nullptr;
        if (engine::CCSprite* end =
                FrameSprite(group == 1 ? "bridge_wooden_column_left.png" : "bridge_wooden_railing_left.png")) {
            // Anchored at its lower left corner and moved left by its own width, the end piece
            // meets the middle piece's left edge without covering it: one 20 points wide sits at x
            // -20. It takes the colour of the decoration it closes.
            end->setAnchorPoint(engine::CCPoint(0, 0));
            end->setColor(decor.colour);
            end->setPosition(engine::CCPoint(-end->getContentSize().width, 0));
            sprite->addChild(end);
        }
        return sprite;
    }
    // Broken on the right: the end piece takes the middle piece's place.
    return FrameSprite(group == 1 ? "bridge_wooden_column_right.png" : "bridge_wooden_railing_right.png");
}

}  // namespace game
