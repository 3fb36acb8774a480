/*
 * Turns a layout of keyed parts into sprites. A kind adds its variants, then BuildLayout picks one
 * that fits, draws a size and walks the grid row by row from the bottom left, while PlacePart
 * makes each part and CreateDecor rolls its decorations. Parts go on a front sprite, and
 * decorations go either on their part or on a separate back sprite. Kinds step in through the
 * virtual sprite makers and the calls after creation. Grid sizes are in tiles and sprite positions
 * in points.
 */
#include "Game/Obstacles/ComplexObstacle.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {

constexpr float kSwingDegrees = 3.0f;
constexpr float kRopeWidth = 0.15f;  // of the decoration's scale

// The upper bound is left out, as the index draws in this code need, so 51 of the 101 values from
// 0 to 100 pass.
bool Chance51() { return Random::Int(0, 101) < 51; }

engine::CCSprite* FrameSprite(const std::string& frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

}  // namespace

// --- Descriptions ---------------------------------------------------------------------------------

ComplexObstacle::DecorDesc& ComplexObstacle::DecorDesc::Between(float x0, float y0, float x1, float y1) {
    // CreateDecor draws x and y separately between these corners, so the limits span a rectangle.
    positionMin = engine::CCPoint(x0, y0);
    positionMax = engine::CCPoint(x1, y1);
    return *this;
}

ComplexObstacle::DecorDesc& ComplexObstacle::DecorDesc::Scale(float a, float b) {
    scaleMin = engine::CCPoint(a, a);
    scaleMax = engine::CCPoint(b, b);
    // Makes CreateDecor use one draw for both axes, which keeps the picture's proportions.
    uniformScale = true;
    return *this;
}

ComplexObstacle::DecorDesc& ComplexObstacle::DecorDesc::Colour(const engine::ccColor3B& c) {
    colour = c;
    return *this;
}

ComplexObstacle::DecorDesc& ComplexObstacle::DecorDesc::Rope(float point, float minLength, float maxLength) {
    rope = true;
    // The point is measured down from the picture's top edge, and the lengths count from that edge
    // upwards.
    ropePoint = point;
    ropeMin = minLength;
    ropeMax = maxLength;
    return *this;
}

bool ComplexObstacle::DecorDesc::FitsObstacle(const engine::CCSize& size) const {
    const float w = minObstacleSize.width, h = minObstacleSize.height;
    // Zero in both means no limit. With only one of them zero the test below fails, so a limit has
    // to give both width and height.
    if (w == 0.0f && h == 0.0f) return true;
    return w > 0.0f && h > 0.0f && w <= size.width && h <= size.height;
}

ComplexObstacle::SpriteOption& ComplexObstacle::Part::AddOption(const std::string& frame, bool randomFlipX,
                                                                bool randomFlipY) {
    SpriteOption option;
    option.frame = frame;
    option.randomFlipX = randomFlipX;
    option.randomFlipY = randomFlipY;
    options.push_back(std::move(option));
    // The reference holds only until the next option is added, as the vector may move its
    // elements.
    return options.back();
}

ComplexObstacle::DecorDesc& ComplexObstacle::Part::AddDecor(const DecorDesc& decor, int chance) {
    // The chance counts only when this call makes the first group. Later calls add candidates to
    // that group and leave its chance alone.
    if (groups.empty()) AddGroup(chance);
    groups.front().candidates.push_back(decor);
    return groups.front().candidates.back();
}

ComplexObstacle::DecorGroup& ComplexObstacle::Part::AddGroup(int chance) {
    DecorGroup group;
    // A negative chance stands for the part's default, which is read now; changing the default
    // later does not touch this group.
    group.chance = chance < 0 ? defaultChance : chance;
    groups.push_back(std::move(group));
    return groups.back();
}

bool ComplexObstacle::LayoutVariant::Fits(const engine::CCSize& r) const {
    if (minSize.width > r.width || minSize.height > r.height) return false;
    // A maximum of zero means no limit on that side. With a minimum of 10 by 5 and no maximum, 14
    // by 5 fits and 9 by 5 does not.
    if (maxSize.width != 0.0f && maxSize.width < r.width) return false;
    if (maxSize.height != 0.0f && maxSize.height < r.height) return false;
    return true;
}

// --- The obstacle ----------------------------------------------------------------------------------

ComplexObstacle::~ComplexObstacle() = default;

void ComplexObstacle::setPosition(const engine::CCPoint& position) {
    Obstacle::setPosition(position);
    // The back sprite lies in the layer beside the front one, not under it, so it has to be moved
    // by hand. The context's position is read after the base call.
    if (m_back != nullptr) m_back->setPosition(GetContext().position);
}

void ComplexObstacle::OnRemove() {
    if (m_back != nullptr) {
        m_back->removeFromParentAndCleanup(true);
        // Clearing the pointer keeps a later setPosition or second removal from touching the
        // removed sprite.
        m_back = nullptr;
    }
    Obstacle::OnRemove();
}

void ComplexObstacle::AddVariants(const std::vector<LayoutVariant>& variants) {
    // The variants are copied, so emptying a kind's shared cache does not disturb obstacles
    // already built. Add them before BuildLayout, which keeps a pointer to the chosen one.
    m_variants.insert(m_variants.end(), variants.begin(), variants.end());
}

engine::CCPoint ComplexObstacle::PartPoints(const Part& part) const {
    const engine::CCSize tile = GetTileSize();
    return engine::CCPoint(part.size.width * tile.width, part.size.height * tile.height);
}

int ComplexObstacle::LevelZone() const {
    // The world's zone wins; the context's is the fallback for an obstacle without a world.
    if (IObstacleWorld* world = GetWorld()) return world->GetZone();
    return GetContext().zoneKind;
}

const ZoneObstacleLooks& ComplexObstacle::RefreshedZoneLooks() {
    // Takes the zone from the factory because the refresh conditions run without an obstacle at
    // hand.
    return ZoneTable::Get(ObstacleFactory::Instance()->GetZone()).obstacles;
}

engine::ccColor3B ComplexObstacle::ZoneTint(int index) const {
    if (IObstacleWorld* world = GetWorld()) return world->GetLevelColor(index, 0xFFFFFFu);
    // White is the neutral tint, and CreateDecor leaves decorations of that colour on their part.
    return engine::ccColor3B{255, 255, 255};
}

bool ComplexObstacle::RefuseEmptyLayout(const char* kind) const {
    const engine::CCSize place = GetContext().size;
    const std::string where = GetContext().origin.empty() ? "its place" : GetContext().origin;
    ReportErrorToPlatform(std::runtime_error("a place of " + StringUtils::IntToString(static_cast<int>(place.width)) + " x " +
                                             StringUtils::IntToString(static_cast<int>(place.height)) +
                                             " tiles is too small for a " + kind + "; it is left out"),
                          "Building obstacle: " + where, "ComplexObstacle::BuildLayout", __LINE__);
    // Returns false so that a kind's init can report and fail in one statement.
    return false;
}

// Returns the tiles really covered, or an empty size when no variant fits or the sprites or layer
// are missing; callers must check for that before relying on the result. The covered size can
// exceed the drawn one, because the last part of a row may reach past the edge.
engine::CCSize ComplexObstacle::BuildLayout(const engine::CCSize& requested) {
    std::vector<const LayoutVariant*> fitting;
    for (const LayoutVariant& variant : m_variants)
        if (variant.Fits(requested)) fitting.push_back(&variant);
    if (fitting.empty()) return engine::CCSize(0, 0);
    const LayoutVariant& variant = *fitting[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(fitting.size())))];
    // Points into this obstacle's own list, which must not change while the pointer is in use.
    m_chosen = &variant;

    int W = static_cast<int>(requested.width);
    int H = static_cast<int>(requested.height);
    if (!IsSizeFixed()) {
        // Adding 1 before the cut gives the largest size a share of its own: from 4 to a request
        // of 6, draws between 4 and 7 become 4, 5 or 6.
        W = static_cast<int>(Random::Float(variant.minSize.width, requested.width + 1));
        H = static_cast<int>(Random::Float(variant.minSize.height, requested.height + 1));
    }
    // Set before the walk, because a kind's decoration hook may ask for the width while the parts
    // are being placed.
    m_width = W;
    const engine::CCSize size(static_cast<float>(W), static_cast<float>(H));

    // Without the zone's sheet there is nothing to draw with: nothing is built, as for a place
    // no variant fits.
    engine::CCSprite* front = FrameSprite("transparent.png");
    engine::CCSprite* back = FrameSprite("transparent.png");
    BatchNodeLayer* layer = GetContext().layer;
    if (front == nullptr || back == nullptr || layer == nullptr) return engine::CCSize(0, 0);
    // Nothing has been stored or added to the layer up to here, so the return above leaves no
    // half-built obstacle behind.
    m_back = back;
    SetSprite(front);
    layer->AddSprite(front, kFrontZ, kLayerDepth);
    layer->AddSprite(m_back, kBackZ, kLayerDepth);

    // The lookup below throws for a missing key, so each use of it is guarded by this test first.
    const auto has = [&](int key) { return variant.parts.count(key) != 0; };
    const auto part = [&](int key) -> const Part& { return variant.parts.at(key); };
    // The cursor is the far upper right corner of the last part in points, while row and column
    // count tiles. rowY holds the height at which the current row stands.
    engine::CCPoint cursor(0, 0);
    bool rowYSet = false;
    float rowY = 0.0f;
    int row = 0;
    int column = 0;
    while (row < H) {
        column = 0;
        const Part* rowStep = nullptr;
        while (column < W) {
            const Part* step = nullptr;
            // True once the part reaches or passes the right edge. With a width of 10, a part two
            // tiles wide is not yet an end piece at column 7 but is one at column 8.
            const auto fitsRight = [&](int key) { return column + static_cast<int>(part(key).size.width) >= W; };
            const auto fitsTop = [&](int key) { return row + static_cast<int>(part(key).size.height) >= H; };
            const engine::CCPoint grid(static_cast<float>(column), static_cast<float>(row));
            const auto place = [&](int key, const engine::CCPoint& at) {
                cursor = PlacePart(key, part(key), at, size, grid);
                step = &part(key);
            };
            // Moves on by the size of a part without drawing it, for cells where the layout has no
            // matching piece.
            const auto skip = [&](int key) {
                const engine::CCPoint points = PartPoints(part(key));
                cursor = engine::CCPoint(cursor.x + points.x, cursor.y + points.y);
                step = &part(key);
            };
            if (row == 0) {
                if (column == 0) {
                    if (has(kBottomLeft)) place(kBottomLeft, engine::CCPoint(0, 0));
                    else if (has(kLeft)) skip(kLeft);
                    else if (has(kTopLeft)) skip(kTopLeft);
                } else {
                    // The end piece is asked first, or the bottom piece would fill the row to its
                    // edge and the end would never appear.
                    if (has(kBottomRight) && fitsRight(kBottomRight)) place(kBottomRight, engine::CCPoint(cursor.x, 0));
                    else if (has(kBottom)) place(kBottom, engine::CCPoint(cursor.x, 0));
                    else if (has(kCentre)) skip(kCentre);
                    else if (has(kTop)) skip(kTop);
                    else if (has(kBottomRight)) step = &part(kBottomRight);
                }
                // Only the first part of the bottom row sets the next row's height, so the parts
                // of that row should be equally high. In the broken tree the root is one tile
                // high, and the upper row starts there.
                if (step != nullptr && !rowYSet) {
                    rowY = cursor.y;
                    rowYSet = true;
                }
            } else if (column == 0) {
                // Top pieces come before sides, so the last row is closed by its corner as soon as
                // that part reaches the full height.
                if (has(kTopLeft) && fitsTop(kTopLeft)) place(kTopLeft, engine::CCPoint(0, rowY));
                else if (has(kLeft)) place(kLeft, engine::CCPoint(0, rowY));
                else if (has(kTop) && fitsTop(kTop)) place(kTop, engine::CCPoint(0, rowY));
                else if (has(kCentre)) skip(kCentre);
                else if (has(kRight)) skip(kRight);
            } else {
                // The corner needs both edges, so it is tested before the top piece, which needs
                // only the upper one, and before the side.
                if (has(kTopRight) && fitsTop(kTopRight) && fitsRight(kTopRight)) {
                    place(kTopRight, engine::CCPoint(cursor.x, rowY));
                } else if (has(kTop) && fitsTop(kTop)) {
                    place(kTop, engine::CCPoint(cursor.x, rowY));
                } else if (has(kRight) && fitsRight(kRight)) {
                    place(kRight, engine::CCPoint(cursor.x, rowY));
                    // Changing the height within a row works because a right part that fits the
                    // edge is the row's last. In a cage of height 3 it rises from one tile to two
                    // after row 1.
                    rowY = cursor.y;  // the next row starts on top of the right part
                } else if (has(kCentre)) {
                    place(kCentre, engine::CCPoint(cursor.x, rowY));
                } else if (has(kTop)) {
                    skip(kTop);
                } else if (has(kBottom)) {
                    skip(kBottom);
                }
            }
            // A cell no part fills, or a part of no width, still moves on (a kind's mistake
            // must not hold the walk).
            const int width = step != nullptr ? static_cast<int>(step->size.width) : 0;
            column += std::max(1, width);
            if (step != nullptr) rowStep = step;
        }
        // The last part of a row decides how far the walk climbs. For the broken tree that is 1
        // after the roots and 2 after the trunk, which ends it at row 3.
        const int height = rowStep != nullptr ? static_cast<int>(rowStep->size.height) : 0;
        row += std::max(1, height);
    }

    SetSpriteOffset(engine::CCPoint(front->getContentSize().width / 2, front->getContentSize().height / 2));
    // Runs after the walk, when the cursor holds the outline's upper right corner and all
    // decorations have been listed.
    KeepInside(cursor);
    if (variant.randomFlipX && Chance51()) front->setFlipX(true);
    if (variant.randomFlipY && Chance51()) front->setFlipY(true);
    return engine::CCSize(static_cast<float>(column), static_cast<float>(row));
}

// Makes one part and returns its far corner, whether or not a sprite came of it, so the walk goes
// on correctly past gaps. The order matters: the sprite is positioned and flipped first, then
// decorated, and the kind's own adjustments come last.
engine::CCPoint ComplexObstacle::PlacePart(int key, const Part& part, const engine::CCPoint& position,
                                           const engine::CCSize& size, const engine::CCPoint& grid) {
    const engine::CCPoint points = PartPoints(part);
    const engine::CCPoint far(position.x + points.x, position.y + points.y);
    if (part.options.empty()) return far;
    const SpriteOption& drawn = part.options[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(part.options.size())))];
    // Preset to the drawn option; a kind's CreatePartSprite may name another one, as the ruined
    // houses do for their gaps.
    m_usedOption = &drawn;
    engine::CCSprite* sprite = CreatePartSprite(part, drawn, grid);
    // Read again after the call, so that flips and decorations belong to the picture shown and not
    // to the one first drawn.
    const SpriteOption& option = *m_usedOption;
    m_usedOption = nullptr;
    if (sprite == nullptr) return far;
    sprite->setPosition(position);
    sprite->setFlipX(part.flipX);
    sprite->setFlipY(part.flipY);
    sprite->setAnchorPoint(engine::CCPoint(0, 0));
    // The roll can only switch the flip on, so a part that is flipped by its layout stays flipped.
    if (option.randomFlipX && Chance51()) sprite->setFlipX(true);
    if (option.randomFlipY && Chance51()) sprite->setFlipY(true);
    if (m_sprite != nullptr) m_sprite->addChild(sprite);
    if (GraphicsSwitches::IsOn(kDecorSwitch)) {
        // The option's own groups are rolled before the part's. Each list counts its groups from
        // 0, so the index a hook receives does not tell which list it came from.
        if (!option.groups.empty()) CreateDecor(part, option.groups, size, sprite);
        if (!part.groups.empty()) CreateDecor(part, part.groups, size, sprite);
    }
    m_placed.emplace_back(key, sprite);
    // Comes last so that a kind can change the final position and scale, as the broken tree does
    // with its roots.
    OnPartSpriteCreated(part, option, sprite);
    return far;
}

// Rolls each group on its own and makes at most one decoration per group, chosen evenly from the
// candidates that allow this obstacle's size. The size is the drawn one in tiles, not the covered
// one.
void ComplexObstacle::CreateDecor(const Part& part, const std::vector<DecorGroup>& groups, const engine::CCSize& size,
                                  engine::CCSprite* partSprite) {
    for (size_t i = 0; i < groups.size(); ++i) {
        const DecorGroup& group = groups[i];
        // The draw runs from 0 to 100. A chance of 40 passes for 0 to 40, that is 41 of 101
        // values; 100 passes every time, and 0 still passes when 0 is drawn.
        if (group.chance < Random::Int(0, 101)) continue;
        std::vector<const DecorDesc*> candidates;
        for (const DecorDesc& decor : group.candidates)
            if (decor.FitsObstacle(size)) candidates.push_back(&decor);
        if (candidates.empty()) continue;
        const DecorDesc& decor = *candidates[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(candidates.size())))];
        engine::CCSprite* s = CreateDecorSprite(part, static_cast<int>(i), decor);
        // A kind returns null to leave a decoration out, as the ruined house does with trusses on
        // its right.
        if (s == nullptr) continue;

        if (decor.uniformScale) {
            s->setScale(Random::Float(decor.scaleMin.x, decor.scaleMax.x));
        } else {
            s->setScaleX(Random::Float(decor.scaleMin.x, decor.scaleMax.x));
            s->setScaleY(Random::Float(decor.scaleMin.y, decor.scaleMax.y));
        }
        // Replaces the drawn scale, so the picture fills its part exactly. An axis on which the
        // picture has no size keeps the drawn scale.
        if (decor.scaleToPart) {
            const engine::CCPoint points = PartPoints(part);
            const engine::CCSize content = s->getContentSize();
            if (content.width > 0) s->setScaleX(points.x / content.width);
            if (content.height > 0) s->setScaleY(points.y / content.height);
        }
        // Two statements: the draws keep their order whatever order a compiler gives arguments.
        const float x = Random::Float(decor.positionMin.x, decor.positionMax.x);
        const float y = Random::Float(decor.positionMin.y, decor.positionMax.y);
        s->setPosition(engine::CCPoint(x, y));
        s->setRotation(Random::Float(decor.rotationMin, decor.rotationMax));
        s->setColor(decor.colour);
        s->setAnchorPoint(engine::CCPoint(0, 0));

        if (partSprite->isFlipX()) s->setFlipX(false);
        if (partSprite->isFlipY()) s->setFlipY(false);
        if (decor.randomFlipX && Chance51()) s->setFlipX(true);
        if (decor.randomFlipY && Chance51()) s->setFlipY(true);
        // Placed after the random flips so that the opposite flip wins over them.
        if (decor.flipXOpposite) s->setFlipX(!partSprite->isFlipX());
        if (decor.flipYOpposite) s->setFlipY(!partSprite->isFlipY());

        // Only noted here, since the outline is not known until the walk ends.
        if (decor.keepInside) m_keepInside.push_back(s);
        // The red channel alone decides: at 0 or 255, as for black and white, the decoration
        // becomes a child of its part; any other tint sends it to the back sprite.
        if (decor.colour.r == 0 || decor.colour.r == 255) {
            partSprite->addChild(s);
        } else {
            const engine::CCPoint at = s->getPosition();
            // The back sprite knows nothing of the part, so the part's position is added. An
            // offset of (10, 5) on a part at (64, 0) becomes (74, 5).
            s->setPosition(engine::CCPoint(at.x + partSprite->getPositionX(), at.y + partSprite->getPositionY()));
            if (m_back != nullptr) m_back->addChild(s);
        }
        // Hanging comes after scale, position, colour and parent are set, because it reads or
        // shifts these values.
        if (decor.rope) Hang(s, decor, partSprite);
        OnDecorSpriteCreated(part, static_cast<int>(i), decor, s);
    }
}

// Hangs a decoration from the top of its part and lets it swing about the rope's upper end. If the
// rope picture is missing, it still swings about the same point.
void ComplexObstacle::Hang(engine::CCSprite* s, const DecorDesc& decor, engine::CCSprite* partSprite) {
    const engine::CCSize content = s->getContentSize();
    engine::CCSprite* rope = FrameSprite("decor_rope.png");
    const float length = Random::Float(decor.ropeMin, decor.ropeMax);
    s->setPositionY(s->getPositionY() + partSprite->getContentSize().height);
    if (rope != nullptr) {
        rope->setColor(s->getColor());
        // The rope starts inside the picture. With a height of 100, a rope point of 10 and a
        // length of 50, it runs from 90 up to 150.
        rope->setPosition(engine::CCPoint(content.width * 0.5f, content.height - decor.ropePoint));
        rope->setAnchorPoint(engine::CCPoint(0.5f, 0));
        // The rope is a child and takes on the decoration's scale, so that scale is divided out
        // again. The check avoids dividing by zero.
        if (s->getScaleX() != 0.0f) rope->setScaleX(s->getScale() * kRopeWidth / s->getScaleX());
        if (rope->getContentSize().height > 0)
            rope->setScaleY((decor.ropePoint + length) / rope->getContentSize().height);
        s->addChild(rope);
    }
    // The anchor lies above the picture at the rope's end: a length of 50 over a height of 100
    // gives 1.5, which is 150 points up. Rotation turns about this point.
    if (content.height > 0) s->setAnchorPoint(engine::CCPoint(0.5f, length / content.height + 1));
    // One draw serves both turns, so the swing takes equally long each way, from one to three
    // seconds.
    const float t = Random::Float(1, 3);
    engine::CCAction* swing = engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
        engine::CCEaseSineIn::create(engine::CCRotateTo::create(t, -kSwingDegrees)),
        engine::CCEaseSineIn::create(engine::CCRotateTo::create(t, kSwingDegrees))));
    s->runAction(swing);
    // Each hanging thing starts at its own point of the swing.
    swing->step(0.0f);
    // The first step of a cocos2d-x interval action only starts its clock, which is why the zero
    // step comes before this one. The draw stays within the first turn.
    swing->step(Random::Float(0, t));
}

// Shifts each listed decoration back between zero and the outline, both in points. If a picture
// sticks out on both sides, only the left or lower edge is corrected.
void ComplexObstacle::KeepInside(const engine::CCPoint& outline) {
    for (engine::CCSprite* s : m_keepInside) {
        engine::CCNode* parent = s->getParent();
        // Decorations hold positions relative to their parent, so the parent's is added before
        // comparing with the outline.
        const engine::CCPoint base = parent != nullptr ? parent->getPosition() : engine::CCPoint(0, 0);
        const engine::CCPoint p(s->getPositionX() + base.x, s->getPositionY() + base.y);
        const engine::CCSize size = s->getContentSize();
        const float left = p.x - size.width / 2, right = p.x + size.width / 2;
        const float bottom = p.y, top = p.y + size.height;
        // Only the overhang is taken off: with an outline of 128, a picture 40 wide at 120 reaches
        // 140 and moves 12 to the left.
        if (left < 0) s->setPositionX(s->getPositionX() - left);
        else if (right > outline.x) s->setPositionX(s->getPositionX() - (right - outline.x));
        if (bottom < 0) s->setPositionY(s->getPositionY() - bottom);
        else if (top > outline.y) s->setPositionY(s->getPositionY() - (top - outline.y));
    }
}

engine::CCSprite* ComplexObstacle::CreatePartSprite(const Part&, const SpriteOption& option, const engine::CCPoint&) {
    // The plain choice is the option's own frame. A kind that overrides this and shows another
    // option has to name it through UseOption.
    return FrameSprite(option.frame);
}

engine::CCSprite* ComplexObstacle::CreateDecorSprite(const Part&, int, const DecorDesc& decor) {
    // A null from the texture manager is passed on, and CreateDecor then leaves the decoration
    // out.
    return FrameSprite(decor.frame);
}

}  // namespace game
