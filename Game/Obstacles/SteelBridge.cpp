/*
 * Builds a bridge from transparent four-tile parts dressed with girder, railing and deck
 * decorations. Its init fills the shared candidate lists before handing over to
 * BridgeObstacle::init, BuildLayoutVariants copies them into the parts' groups, and the two Create
 * methods add struts or swap in torn pieces. CreateDecorSprite tells the pieces apart by the group
 * order set up for the middle part.
 */
#include "Game/Obstacles/SteelBridge.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = SteelBridge::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

engine::CCSprite* FrameSprite(const std::string& frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

}  // namespace

int SteelBridge::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &BridgeObstacle::Make<SteelBridge>, {"steelbridge", kFamilyName}, [] {
        VariantCache().clear();  // built again with the next level's tint
        return RefreshedZoneLooks().steelBridges;
    });
    return 1;
}

// Girders and slabs take no zone tint, so unlike the variant cache these lists can stay filled
// from one level to the next.
std::vector<ComplexObstacle::DecorDesc>& SteelBridge::Girders() {
    static std::vector<DecorDesc> girders;
    return girders;
}

std::vector<ComplexObstacle::DecorDesc>& SteelBridge::DeckSlabs() {
    static std::vector<DecorDesc> slabs;
    return slabs;
}

bool SteelBridge::init() {
    const float w = GetTileSize().width;
    if (Girders().empty())
        for (const char* frame : {"bridge_steel_decor_01.png", "bridge_steel_decor_02.png", "bridge_steel_decor_03.png",
                                  "bridge_steel_decor_04.png"})
            Girders().push_back(Decor(frame, true, false, false, false).Between(0, 0, 3 * w, 0));
    // Frame 03 is left out of the regular slabs; CreateDecorSprite uses it for the torn end.
    if (DeckSlabs().empty())
        for (const char* frame : {"bridge_steel_01.png", "bridge_steel_02.png", "bridge_steel_04.png"})
            DeckSlabs().emplace_back(frame, false, false, false, false);
    return BridgeObstacle::init();
}

void SteelBridge::OnPropertiesRead() { m_support = GetProperties().Has("support"); }

void SteelBridge::BuildLayoutVariants(std::vector<LayoutVariant>& variants) {
    // The tint has to be set first, as the railing and start lambdas read it through GetTint while
    // filling their groups.
    SetTint(ZoneTint(0));
    const float w = GetTileSize().width, h = GetTileSize().height;
    // Railing 01 is listed twice: it shows twice as often as each of the others.
    const auto railing = [&](Part& part) {
        DecorGroup& group = part.AddGroup();
        for (const char* frame : {"bridge_steel_railing_01.png", "bridge_steel_railing_01.png",
                                  "bridge_steel_railing_02.png", "bridge_steel_railing_03.png"})
            group.candidates.push_back(Decor(frame, false, false, false, false).At(0, -h).Colour(GetTint()));
    };
    const auto start = [&](Part& part, float x, bool mirrored) {
        DecorGroup& group = part.AddGroup();
        for (const char* frame : {"bridge_steel_railing_start_01.png", "bridge_steel_railing_start_02.png"}) {
            Decor& decor = group.candidates.emplace_back(frame, false, false, false, false);
            decor.At(x, -h).Colour(GetTint());
            decor.flipXOpposite = mirrored;  // the part itself is never mirrored
        }
    };
    const auto girder = [&](Part& part) { part.AddGroup().candidates = Girders(); };
    const auto deck = [&](Part& part) { part.AddGroup().candidates = DeckSlabs(); };

    LayoutVariant row(engine::CCSize(1, 1), engine::CCSize(0, 0), false, false);
    Part left(kBottomLeft, engine::CCSize(4, 1));
    left.AddOption("transparent.png");
    girder(left);
    start(left, -w, false);
    railing(left);
    deck(left);
    Part middle(kBottom, engine::CCSize(4, 1));
    middle.AddOption("transparent.png");
    // This order gives the middle part group 0 for the girder, 1 for the railing and 2 for the
    // deck; moving a line changes which piece CreateDecorSprite replaces at a break.
    girder(middle);
    railing(middle);
    deck(middle);
    Part right(kBottomRight, engine::CCSize(4, 1));
    right.AddOption("transparent.png");
    girder(right);
    // Four tile widths is the right edge of this four-tile part, so the mirrored start stands just
    // beyond it; on the left, -w puts the start one tile before the part.
    start(right, 4 * w, true);
    railing(right);
    deck(right);
    row.parts[kBottomLeft] = left;
    row.parts[kBottom] = middle;
    row.parts[kBottomRight] = right;
    variants.push_back(row);
}

engine::CCSprite* SteelBridge::CreateBridgePartSprite(const Part& part, const std::string& frame,
                                                      const engine::CCPoint&, bool) {
    engine::CCSprite* sprite = FrameSprite(frame);
    if (sprite == nullptr || !m_support || (part.tag != kBottomLeft && part.tag != kBottomRight)) return sprite;
    // The strut is a child, so its position counts from the part sprite's lower left corner: two
    // tiles down, and on the right end also two tiles in. Without a strut picture the part is
    // returned bare.
    if (engine::CCSprite* strut = FrameSprite("bridge_steel_strut.png")) {
        strut->setAnchorPoint(engine::CCPoint(0, 0));
        strut->setPositionY(-2 * GetTileSize().height);
        if (part.tag == kBottomRight) {
            strut->setFlipX(true);
            strut->setPositionX(2 * GetTileSize().width);
        }
        sprite->addChild(strut);
    }
    return sprite;
}

engine::CCSprite* SteelBridge::CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) {
    if (!IsCurrentPartEdge() || part.tag != kBottom) return BridgeObstacle::CreateDecorSprite(part, group, decor);
    // The torn end: no girder, a railing end and the torn deck, facing the gap.
    if (group == 0) return nullptr;
    // Only groups 1 and 2 of a middle part at the broken edge get here. With the right side gone
    // the frames show as drawn; with the left side gone they are mirrored.
    engine::CCSprite* sprite = FrameSprite(group == 1 ? "bridge_steel_railing_end_01.png" : "bridge_steel_03.png");
    if (sprite != nullptr) sprite->setFlipX(IsBrokenLeft());
    return sprite;
}

}  // namespace game
