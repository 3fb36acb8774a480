#include "Game/LevelFramework/TileLayer.h"

#include "Game/Assets/TextureManager.h"

namespace game {

using CellList = std::vector<std::pair<int, int>>;

TileLayer::TileLayer(int cols, int rows, float tileWidth, float tileHeight)
    : m_grid(static_cast<size_t>(cols > 0 && rows > 0 ? cols * rows : 0), nullptr),
      m_cols(cols > 0 ? cols : 0),
      m_rows(rows > 0 ? rows : 0),
      m_tileWidth(tileWidth),
      m_tileHeight(tileHeight) {}

TileLayer* TileLayer::create(const std::string& imageName, int cols, int rows, float tileWidth, float tileHeight) {
    auto* layer = new TileLayer(cols, rows, tileWidth, tileHeight);
    // A known frame always makes a sprite: the frame is looked up without making one.
    if (TextureManager::Instance().GetSpriteFrame(imageName) == nullptr || !layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TileLayer::~TileLayer() { Clear(); }

const CellList* TileLayer::GetCells(engine::CCSprite* sprite) {
    return sprite != nullptr ? static_cast<const CellList*>(sprite->getUserData()) : nullptr;
}

engine::CCSprite* TileLayer::GetTile(int col, int row) const {
    return Contains(col, row) ? m_grid[static_cast<size_t>(col + row * m_cols)] : nullptr;
}

engine::CCPoint TileLayer::CellTopLeft(int col, int row) const {
    return engine::CCPoint(static_cast<float>(col) * m_tileWidth, static_cast<float>(m_rows - row) * m_tileHeight);
}

void TileLayer::PlaceAtCell(engine::CCSprite* sprite, int col, int row) const { sprite->setPosition(CellTopLeft(col, row)); }

engine::CCSprite* TileLayer::CreateTile(const std::string& imageName, int col, int row) {
    if (!Contains(col, row)) return nullptr;
    RemoveTile(col, row, true);
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(imageName, 1);
    if (sprite == nullptr) return nullptr;
    AddSprite(sprite, 0, kTileDepth);
    sprite->setUserData(new CellList{{col, row}});
    PlaceAtCell(sprite, col, row);
    m_grid[static_cast<size_t>(col + row * m_cols)] = sprite;
    return sprite;
}

void TileLayer::SetTile(engine::CCSprite* sprite, int col, int row) {
    if (sprite == nullptr || !Contains(col, row) || sprite->getUserData() == nullptr) return;
    if (GetTile(col, row) != nullptr) RemoveTile(col, row, true);
    auto* cells = static_cast<CellList*>(sprite->getUserData());
    if (cells == nullptr) return;  // the sprite itself was covering the cell and has just left
    cells->emplace_back(col, row);
    m_grid[static_cast<size_t>(col + row * m_cols)] = sprite;
}

void TileLayer::RemoveTile(int col, int row, bool remove) {
    engine::CCSprite* sprite = GetTile(col, row);
    if (sprite == nullptr) return;
    auto* cells = static_cast<CellList*>(sprite->getUserData());
    if (cells != nullptr) {
        for (const auto& [c, r] : *cells)
            if (Contains(c, r)) m_grid[static_cast<size_t>(c + r * m_cols)] = nullptr;
        delete cells;
    }
    m_grid[static_cast<size_t>(col + row * m_cols)] = nullptr;
    sprite->setUserData(nullptr);
    if (remove) sprite->removeFromParentAndCleanup(true);
}

void TileLayer::Clear() {
    // Most cells are empty: only those that hold a sprite are visited.
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            if (m_grid[static_cast<size_t>(col + row * m_cols)] != nullptr) RemoveTile(col, row, false);
    RemoveBatchNodes();
}

}  // namespace game
