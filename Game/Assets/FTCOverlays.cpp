/*
 * Attaches extra sprites to a figure's parts and keeps them in step with those parts. Add measures
 * each part in a chosen pose and stores a fixed offset from the part's anchor; Place later turns
 * that offset with the part and copies its depth and opacity. The sprites are children of the
 * figure, not of the parts, which is why Place has to be repeated after the parts move.
 */
#include "Game/Assets/FTCOverlays.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"

namespace game {

namespace {
constexpr float kDegToRad = 3.1415927f / 180.f;
}  // namespace

OverlayEntry::OverlayEntry(const std::string& part_, const engine::CCPoint& offset_, const engine::CCPoint& secondPoint_,
                           float angle_, bool reorder_, const std::string& frame_)
    : part(part_), offset(offset_), secondPoint(secondPoint_), angle(angle_), reorder(reorder_), frame(frame_) {}

OverlaySettings::OverlaySettings(int id_, const std::string& animation_, const std::string& frame_)
    : id(id_), animation(animation_), frame(frame_) {}

void FTCOverlays::Add(const std::shared_ptr<OverlaySettings>& settings) {
    if (!settings) return;
    FTCCharacter& figure = m_figure;
    // Push and the Pop at the end must stay paired, as the calls between them change what the
    // figure plays. The null test comes before the Push for that reason, and the loop skips bad
    // entries with continue rather than return.
    figure.SavedStates().Push();
    figure.PlayAnimation(settings->animation, 0, 0.f, engine::CCPoint(0.f, 0.f), 0);
    figure.ShowFrame(0, settings->animation);
    for (const OverlayEntry& entry : settings->entries) {
        FTCSprite* part = figure.GetPart(entry.part);
        if (part == nullptr) continue;
        const std::string& frame = entry.frame.empty() ? settings->frame : entry.frame;
        engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frame, 1);
        if (sprite == nullptr) {
            engine::CCLog("FTCCharacter: overlay frame \"%s\" is not in any loaded sheet", frame.c_str());
            continue;
        }
        const engine::CCSize partSize = part->getContentSize();
        const engine::CCSize ownSize = sprite->getContentSize();
        // Width and height are fitted separately: an 80x80 picture on a 40x20 part gets scales 0.5
        // and 0.25. The size test avoids dividing by zero.
        if (entry.sizeToPart && ownSize.width > 0.f && ownSize.height > 0.f) {
            sprite->setScaleX(partSize.width / ownSize.width);
            sprite->setScaleY(partSize.height / ownSize.height);
        }
        // The entry's offset counts from the part's centre and is converted to count from its
        // anchor. For a 40x20 part anchored at (10, 10), an offset of (5, 0) becomes (15, 0).
        const engine::CCPoint offset = entry.offset + engine::CCPoint(partSize.width / 2.f, partSize.height / 2.f) -
                                       part->getAnchorPointInPoints();
        figure.addChild(sprite, entry.reorder ? 100 : 0);
        // The scaled picture's full diagonal is added to the offset's length: a 30x40 picture at
        // offset (15, 0) gives 50 + 15 = 65. FTCPosingPass uses the largest such value to judge
        // whether the figure can be on the screen.
        const float picture = std::hypot(ownSize.width * sprite->getScaleX(), ownSize.height * sprite->getScaleY());
        m_reach = std::max(m_reach, offset.getLength() + picture);
        auto overlay = std::make_shared<SpriteOverlay>();
        *overlay = SpriteOverlay{settings->id, sprite, part, offset, entry.angle, entry.reorder};
        m_overlays.push_back(overlay);
    }
    figure.SavedStates().Pop();
}

void FTCOverlays::Update() {
    m_figure.EnsurePosed();
    Place();
}

void FTCOverlays::Place() const {
    for (const auto& overlay : m_overlays) {
        FTCSprite* part = overlay->part;
        // Node rotation is clockwise in degrees while ccpRotateByAngle turns counter-clockwise in
        // radians, hence the minus. A part turned by 90 moves an offset of (10, 0) to (0, -10).
        overlay->sprite->setPosition(part->getPosition() + engine::ccpRotateByAngle(overlay->offset, engine::CCPoint(0.f, 0.f),
                                                                                    -(part->getRotation() * kDegToRad)));
        overlay->sprite->setRotation(part->getRotation() + overlay->angle);
        // The depth is compared first so that reorderChild is called only when the part's depth
        // has changed.
        if (overlay->reorder && overlay->sprite->getZOrder() != part->getZOrder() + 1 && overlay->sprite->getParent()) {
            overlay->sprite->getParent()->reorderChild(overlay->sprite, part->getZOrder() + 1);
        }
        if (overlay->sprite->getOpacity() != part->getOpacity()) overlay->sprite->setOpacity(part->getOpacity());
    }
}

// Overlays from one settings object share its id, so they switch together. Place leaves visibility
// alone.
void FTCOverlays::SetVisible(int id, bool visible) {
    for (const auto& overlay : m_overlays) {
        if (overlay->id == id) overlay->sprite->setVisible(visible);
    }
}

// The value lasts only until the next Place, which copies each part's opacity again.
void FTCOverlays::SetOpacity(GLubyte opacity) {
    for (const auto& overlay : m_overlays) overlay->sprite->setOpacity(opacity);
}

}  // namespace game
