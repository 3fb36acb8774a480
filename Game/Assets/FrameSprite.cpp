/*
 * Builds a framed panel from small sheet images: four corners, edges repeated a whole number of
 * times, and a centre that is either one stretched image or a grid of tiles. create passes the
 * description to init, which works out the wanted outer size, measures the pieces, rounds down to
 * whole edge tiles and places child sprites from the result. The final size therefore follows the
 * tiles and can fall short of the request. Opacity changes are handed on to the children.
 */
#include "Game/Assets/FrameSprite.h"

#include <cmath>

#include "Game/Assets/TextureManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

// When init fails, even with some children already added, the object is deleted, so the caller
// gets a complete frame or null. The result is autoreleased: it must be retained or added to a
// parent to be kept.
FrameSprite* FrameSprite::create(const FrameSpriteDesc& desc) {
    auto* sprite = new FrameSprite();
    if (!sprite->init(desc)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

engine::CCSprite* FrameSprite::Piece(const std::string& name) {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(name, 1);
    if (sprite == nullptr) {
        engine::CCLog("FrameSprite: frame \"%s\" is not in any loaded sheet", name.c_str());
        // Nothing below clears the flag, so init can request several pieces in a row and test
        // once.
        m_failed = true;
    }
    return sprite;
}

engine::CCSprite* FrameSprite::Piece(const FrameSpritePiece& piece) {
    engine::CCSprite* sprite = Piece(piece.name);
    if (sprite != nullptr) {
        sprite->setFlipX(piece.flipX);
        sprite->setFlipY(piece.flipY);
    }
    return sprite;
}

bool FrameSprite::init(const FrameSpriteDesc& desc) {
    if (!CCSprite::init()) return false;
    m_desc = desc;
    const int mode = ScreenUtils::CurrentScaleMode;
    const float sx = ScreenUtils::GetScaleX(mode);
    const float sy = ScreenUtils::GetScaleY(mode);
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    // Refers to the member, not the argument, so the edge fallbacks filled in below are visible
    // through d too.
    const FrameSpriteDesc& d = m_desc;

    // The margin is measured to the inner area and the border lies outside it. With a screen 1000
    // wide, margin 30, border 10 and scale 1, the inner width is 940 and the wanted outer width
    // 960. innerSize is multiplied by the screen scale; innerSizeInPoints is taken as it is, with
    // only its border scaled.
    if (d.innerSize.width < 0.f && d.innerSizeInPoints.width < 0.f) {
        m_wanted.width = screen.width - 2.f * d.margin.width * sx + 2.f * d.border.width * sx;
    } else if (d.innerSize.width > 0.f) {
        m_wanted.width = (d.innerSize.width + 2.f * d.border.width) * sx;
    } else {
        m_wanted.width = d.innerSizeInPoints.width + 2.f * d.border.width * sx;
    }
    if (d.innerSize.height < 0.f && d.innerSizeInPoints.height < 0.f) {
        m_wanted.height = screen.height - 2.f * d.margin.height * sy + 2.f * d.border.height * sy;
    } else if (d.innerSize.height > 0.f) {
        m_wanted.height = (d.innerSize.height + 2.f * d.border.height) * sy;
    } else {
        m_wanted.height = d.innerSizeInPoints.height + 2.f * d.border.height * sy;
    }

    // The whole piece is copied, flips included, so a right edge that should mirror the left one
    // has to be named with its own flip.
    if (m_desc.right.name.empty()) m_desc.right = m_desc.left;
    if (m_desc.bottom.name.empty()) m_desc.bottom = m_desc.top;

    engine::CCSprite* tl = Piece(d.topLeft);
    engine::CCSprite* tr = Piece(d.topRight);
    engine::CCSprite* bl = Piece(d.bottomLeft);
    engine::CCSprite* br = Piece(d.bottomRight);
    engine::CCSprite* topMeasure = Piece(d.top);
    engine::CCSprite* leftMeasure = Piece(d.left);
    // Must come before the first use of the corners and measuring pieces, any of which may be
    // null.
    if (m_failed) return false;
    setTexture(tl->getTexture());

    const engine::CCSize TL = tl->getContentSize(), TR = tr->getContentSize(), BL = bl->getContentSize();
    const engine::CCSize T = topMeasure->getContentSize(), L = leftMeasure->getContentSize();
    // The cast drops the fraction: wanted width 500, corners 40 each and a 50 wide tile give 420 /
    // 50 = 8.4, so 8 tiles, innerW 400 and a frame 480 wide.
    const int n = T.width > 0.f ? static_cast<int>((m_wanted.width - TL.width - TR.width) / T.width) : 0;
    const int m = L.height > 0.f ? static_cast<int>((m_wanted.height - TL.height - TR.height) / L.height) : 0;
    const float innerW = static_cast<float>(n) * T.width;
    const float innerH = static_cast<float>(m) * L.height;
    // The centre also fills the space beside the corners, up to the edges' inner sides. With a
    // left edge 10 thick the example gives 400 + 2 * (40 - 10) = 460. The left and top pieces'
    // measures stand for both sides.
    const float centreW = innerW + 2.f * (TL.width - L.width);
    const float centreH = innerH + 2.f * (TL.height - T.height);

    if (!d.fillName.empty()) {
        engine::CCSprite* fill = Piece(d.fillName);
        if (fill == nullptr) return false;
        const engine::CCSize size = fill->getContentSize();
        if (size.width > 0.f && size.height > 0.f) fill->setScale(centreW / size.width, centreH / size.height);
        fill->setAnchorPoint(engine::CCPoint(0.f, 0.f));
        fill->setPosition(engine::CCPoint(L.width, T.height));
        addChild(fill, 1);
    } else if (!d.tileName.empty()) {
        engine::CCSprite* probe = Piece(d.tileName);
        if (probe == nullptr) return false;
        const engine::CCSize tile = probe->getContentSize();
        // Rounds to the nearest count, then scales the tiles to fit exactly: 460 over 100 wide
        // tiles gives 5 columns at scale 0.92. A centre under half a tile in either direction gets
        // no tiles.
        const int cols = tile.width > 0.f ? static_cast<int>(std::roundf(centreW / tile.width)) : 0;
        const int rows = tile.height > 0.f ? static_cast<int>(std::roundf(centreH / tile.height)) : 0;
        if (cols > 0 && rows > 0) {
            const float scaleX = centreW / tile.width / static_cast<float>(cols);
            const float scaleY = centreH / tile.height / static_cast<float>(rows);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    engine::CCSprite* piece = Piece(d.tileName);
                    if (piece == nullptr) return false;
                    piece->setScale(scaleX, scaleY);
                    piece->setAnchorPoint(engine::CCPoint(0.f, 0.f));
                    piece->setPosition(engine::CCPoint(L.width + static_cast<float>(c) * tile.width * scaleX,
                                                       T.height + static_cast<float>(r) * tile.height * scaleY));
                    addChild(piece, 1);
                }
            }
        }
    }

    // Each corner is anchored at the point where it meets the inner rectangle, which starts at
    // (TL.width, TL.height), so corners of different sizes still join there. They are drawn above
    // the edges (5) and the centre (1).
    tl->setAnchorPoint(engine::CCPoint(1.f, 0.f));
    tl->setPosition(engine::CCPoint(TL.width, TL.height + innerH));
    tr->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    tr->setPosition(engine::CCPoint(TL.width + innerW, TL.height + innerH));
    bl->setAnchorPoint(engine::CCPoint(1.f, 1.f));
    bl->setPosition(engine::CCPoint(TL.width, TL.height));
    br->setAnchorPoint(engine::CCPoint(0.f, 1.f));
    br->setPosition(engine::CCPoint(TL.width + innerW, TL.height));
    addChild(tl, 6);
    addChild(tr, 6);
    addChild(bl, 6);
    addChild(br, 6);

    // Every repeat needs its own sprite, since a node can have only one parent; the measuring
    // piece is never added. Tiles hang from the top line of the top left corner.
    for (int i = 0; i < n; ++i) {
        engine::CCSprite* top = Piece(m_desc.top);
        if (top == nullptr) return false;
        top->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        top->setPosition(engine::CCPoint(TL.width + static_cast<float>(i) * T.width, 2.f * TL.height + innerH));
        addChild(top, 5);
    }
    for (int i = 0; i < n; ++i) {
        engine::CCSprite* bottom = Piece(m_desc.bottom);
        if (bottom == nullptr) return false;
        bottom->setAnchorPoint(engine::CCPoint(0.f, 0.f));
        bottom->setPosition(engine::CCPoint(TL.width + static_cast<float>(i) * T.width, TL.height - BL.height));
        addChild(bottom, 5);
    }
    // Runs downwards from the upper corner; the last tile ends at TL.height, where the lower
    // corner begins.
    for (int j = 0; j < m; ++j) {
        engine::CCSprite* left = Piece(m_desc.left);
        if (left == nullptr) return false;
        left->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        left->setPosition(engine::CCPoint(0.f, TL.height + innerH - static_cast<float>(j) * L.height));
        addChild(left, 5);
    }
    for (int j = 0; j < m; ++j) {
        engine::CCSprite* right = Piece(m_desc.right);
        if (right == nullptr) return false;
        right->setAnchorPoint(engine::CCPoint(1.f, 1.f));
        right->setPosition(
            engine::CCPoint(TL.width + innerW + TR.width, TL.height + innerH - static_cast<float>(j) * L.height));
        addChild(right, 5);
    }

    setContentSize(engine::CCSize(TL.width + innerW + TR.width, TL.height + innerH + BL.height));
    setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    return true;
}

// Children without an opacity interface are skipped, and only those present at the time of the
// call are reached.
void FrameSprite::setOpacity(GLubyte opacity) {
    CCSprite::setOpacity(opacity);
    for (unsigned i = 0; i < getChildrenCount(); ++i) {
        if (auto* rgba = dynamic_cast<engine::CCRGBAProtocol*>(getChildren()->objectAtIndex(i))) rgba->setOpacity(opacity);
    }
}

void FrameSprite::updateDisplayedOpacity(GLubyte opacity) {
    CCSprite::updateDisplayedOpacity(opacity);
    for (unsigned i = 0; i < getChildrenCount(); ++i) {
        if (auto* rgba = dynamic_cast<engine::CCRGBAProtocol*>(getChildren()->objectAtIndex(i))) {
            rgba->updateDisplayedOpacity(opacity);
        }
    }
}

}  // namespace game
