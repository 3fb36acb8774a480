/*
 * Lays a house in one row five tiles high and decides, piece by piece, which picture of a wall is
 * really shown. The counters live in the obstacle and run on from left to right, so they rely on
 * the pieces being made in column order.
 */
#include "Game/Obstacles/BrokenHouseBase.h"

#include <string>

#include "Game/Foundation/Random.h"

namespace game {
namespace {

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

bool BrokenHouseBase::LayOut(const std::vector<LayoutVariant>& variants) {
    AddVariants(variants);
    const engine::CCSize covered = BuildLayout(engine::CCSize(GetContext().size.width, 5));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("house");
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

engine::CCSprite* BrokenHouseBase::CreatePartSprite(const Part& part, const SpriteOption& option,
                                                    const engine::CCPoint& grid) {
    m_column = static_cast<int>(grid.x);
    if (Contains(option.frame, DoorMark())) {
        const int picked = m_doors++;
        // Refused doors count too, and the last column starts at 0, so a door at column 1 is
        // refused. The redraw ends only if the part has an option that is not a door.
        if (picked > 1 || m_column - m_lastDoorColumn < 2) {
            const SpriteOption& other = part.options[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(part.options.size())))];
            return CreatePartSprite(part, other, grid);
        }
        m_lastDoorColumn = m_column;
    }
    const SpriteOption* shown = &option;
    // Solid pieces at columns 1, 3 and 5 come out as drawn, last option, drawn.
    if (m_column > 0 && !Contains(option.frame, "trans") && ++m_solidCells > 1) {
        m_solidCells = 0;
        shown = &part.options.back();  // the gap or bare wall (the wall's end stays itself)
    }
    // PlacePart takes the decorations and random flips from this option, so a gap does not get a
    // window's trims.
    UseOption(*shown);
    return ComplexObstacle::CreatePartSprite(part, *shown, grid);
}

}  // namespace game
