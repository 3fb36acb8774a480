/*
 * Builds a bridge that may lack tiles at one end. init reads the missing count from the properties
 * and turns it into a span of standing tiles, from m_firstTile up to but not including m_endTile.
 * The layout is asked for at full width, and CreatePartSprite leaves out the parts that start
 * outside the span, while the physics box covers the span alone. These fields must therefore be
 * set before the layout is built.
 */
#include "Game/Obstacles/BridgeObstacle.h"

#include <stdexcept>

#include "Game/Foundation/ErrorReport.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {

void ReportRefused(const std::string& why, const ObstacleContext& context) {
    ReportErrorToPlatform(std::runtime_error(why),
                          "Building bridge: props \"" + context.properties + "\" at {" +
                              StringUtils::IntToString(static_cast<int>(context.position.x)) + "," +
                              StringUtils::IntToString(static_cast<int>(context.position.y)) + "} of its segment" +
                              (context.origin.empty() ? "" : " (" + context.origin + ")"),
                          "BridgeObstacle::init", __LINE__);
}

}  // namespace

std::map<std::string, std::vector<ComplexObstacle::LayoutVariant>>& BridgeObstacle::VariantCache() {
    static std::map<std::string, std::vector<LayoutVariant>> cache;
    return cache;
}

bool BridgeObstacle::init() {
    if (!CCNode::init()) return false;

    std::vector<LayoutVariant> variants;
    auto& cache = VariantCache();
    // Variants are built once per name and copied from the cache for later bridges of that name.
    auto cached = cache.find(GetName());
    if (cached == cache.end()) {
        BuildLayoutVariants(variants);
        cache[GetName()] = variants;
    } else {
        variants = cached->second;
    }

    m_widthTiles = static_cast<int>(GetContext().size.width);
    m_endTile = m_spanSum = m_widthTiles;

    // The missing count: "brokenleft" wins over "brokenright"; a count that does not parse
    // leaves the bridge whole.
    const PropertyMap& props = GetProperties();
    const bool left = props.Has("brokenleft");
    if (left || props.Has("brokenright")) {
        int missing = 0;
        if (StringUtils::FromString(missing, props.Get(left ? "brokenleft" : "brokenright", "0"))) {
            // Nothing would remain to stand on (or the span would reach out of the bridge's place).
            if (missing < 0 || missing >= m_widthTiles) {
                ReportRefused("a bridge " + StringUtils::IntToString(m_widthTiles) + " tiles wide cannot miss " +
                                  StringUtils::IntToString(missing) + " tiles",
                              GetContext());
                return false;
            }
            // Cast before dividing, as whole numbers would give 0 for any broken bridge.
            m_remaining = static_cast<float>(m_widthTiles - missing) / static_cast<float>(m_widthTiles);
            m_arcAngle = m_remaining * kPi;
            if (left) {
                m_brokenLeft = true;
                m_firstTile = missing;
                // m_spanSum is the first tile plus the end tile, twice the span's centre. Six
                // tiles with two missing on the left stand from 2 to 6: the sum is 8 and the box,
                // 4 wide, is centred at 4.
                m_spanSum = m_widthTiles + missing;
            } else {
                m_brokenRight = true;
                m_endTile = m_spanSum = m_widthTiles - missing;
            }
        }
    } else {
        m_arcAngle = kPi;
    }
    if (m_widthTiles <= 0) {
        ReportRefused("a bridge needs a width of at least one tile", GetContext());
        return false;
    }
    // Called once the span is known and before any part is made.
    OnPropertiesRead();

    AddVariants(variants);
    const engine::CCSize covered = BuildLayout(engine::CCSize(static_cast<float>(m_widthTiles), 1));
    CreatePhysics(engine::CCSize(static_cast<float>(m_endTile - m_firstTile), covered.height),
                  engine::CCPoint(static_cast<float>(m_spanSum) / 2, covered.height / 2));
    return true;
}

engine::CCSprite* BridgeObstacle::CreatePartSprite(const Part& part, const SpriteOption& option,
                                                   const engine::CCPoint& grid) {
    const int x = static_cast<int>(grid.x);
    if (x < m_firstTile || x >= m_endTile) return nullptr;  // a missing tile
    m_partPosition = static_cast<float>(x) / static_cast<float>(m_widthTiles);
    m_currentIsEdge = false;
    bool edge = false;
    // The first part made on the left, or the part that reaches the end tile on the right.
    if (!m_edgeMade && (m_brokenLeft || (m_brokenRight && m_endTile <= x + static_cast<int>(part.size.width)))) {
        m_edgeMade = m_currentIsEdge = edge = true;
        m_edgeColumn = x;
    }
    return CreateBridgePartSprite(part, option.frame, grid, edge);
}

void BridgeObstacle::SetFlipped(bool flipped) {
    ComplexObstacle::SetFlipped(flipped);
    // Mirroring x to m_spanSum - x keeps the span in place: with a sum of 8, tiles 2 to 6 map onto
    // 6 to 2.
    if (flipped)
        SetSpriteOffset(engine::CCPoint(static_cast<float>(m_spanSum) * GetTileSize().width, GetSpriteOffset().y));
}

}  // namespace game
