#include "Game/LevelFramework/TileLayer.h"

#include <algorithm>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/TextureManager.h"

namespace game {

namespace {

// More than a segment's tiles: what the segments dropped at once leave for those built next.
constexpr size_t kMaxSpareTiles = 1024;

using CellList = std::vector<std::pair<int, int>>;

// One retain each. Never destroyed: the level's end gives them back while the engine is up.
std::vector<engine::CCSprite*>& SpareTiles() {
    static auto* spare = new std::vector<engine::CCSprite*>();
    return *spare;
}

// Emptied cell lists, shared like the tiles: most segments are built once in a while, each
// with a layer of its own.
std::vector<CellList*>& SpareCellLists() {
    static auto* spare = new std::vector<CellList*>();
    return *spare;
}

CellList* TakeCellList() {
    std::vector<CellList*>& spare = SpareCellLists();
    if (spare.empty()) return new CellList();
    CellList* cells = spare.back();
    spare.pop_back();
    return cells;
}

void GiveBackCellList(CellList* cells) {
    std::vector<CellList*>& spare = SpareCellLists();
    if (spare.size() >= kMaxSpareTiles) {
        delete cells;
        return;
    }
    cells->clear();
    spare.push_back(cells);
}

// A sprite of the frame: a spare made anew when one is free, otherwise a new one.
engine::CCSprite* MakeTileSprite(engine::CCSpriteFrame* frame) {
    std::vector<engine::CCSprite*>& spare = SpareTiles();
    while (!spare.empty()) {
        engine::CCSprite* sprite = spare.back();
        spare.pop_back();
        // The spare list's reference goes to the autorelease pool, as a new sprite's own does.
        if (sprite->reinitWithSpriteFrame(frame)) return static_cast<engine::CCSprite*>(sprite->autorelease());
        sprite->release();  // held elsewhere since its layer let it go: not a spare
    }
    return engine::CCSprite::createWithSpriteFrame(frame);
}

// A level that ends gives them back; a test that stops in the middle of one leaves them, with
// the textures they hold.
const bool kResetRegistered =
    engine::ProgramState::AddReset("tiles: spare tiles", engine::StateScope::kProcess, [] { TileLayer::DropSpareTiles(); });

}  // namespace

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

void TileLayer::DropSpareTiles() {
    std::vector<engine::CCSprite*> spare;
    spare.swap(SpareTiles());
    for (engine::CCSprite* sprite : spare) sprite->release();
    std::vector<CellList*> lists;
    lists.swap(SpareCellLists());
    for (CellList* cells : lists) delete cells;
}

size_t TileLayer::GetSpareTileCount() { return SpareTiles().size(); }

const std::vector<std::pair<int, int>>* TileLayer::GetCells(engine::CCSprite* sprite) {
    return sprite != nullptr ? static_cast<const CellList*>(sprite->getUserData()) : nullptr;
}

engine::CCPoint TileLayer::CellTopLeft(int col, int row) const {
    return engine::CCPoint(static_cast<float>(col) * m_tileWidth, static_cast<float>(m_rows - row) * m_tileHeight);
}

void TileLayer::PlaceAtCell(engine::CCSprite* sprite, int col, int row) const { sprite->setPosition(CellTopLeft(col, row)); }

engine::CCSprite* TileLayer::CreateTile(const std::string& imageName, int col, int row) {
    if (!Contains(col, row)) return nullptr;
    RemoveTile(col, row, true);
    engine::CCSpriteFrame* frame = TextureManager::Instance().GetSpriteFrame(imageName);
    if (frame == nullptr) return nullptr;
    engine::CCSprite* sprite = MakeTileSprite(frame);
    if (sprite == nullptr) return nullptr;
    AddSprite(sprite, 0, kTileDepth);
    CellList* cells = TakeCellList();
    cells->emplace_back(col, row);
    sprite->setUserData(cells);
    PlaceAtCell(sprite, col, row);
    m_grid[static_cast<size_t>(col + row * m_cols)] = sprite;
    m_gridEmpty = false;
    return sprite;
}

void TileLayer::SetTile(engine::CCSprite* sprite, int col, int row) {
    if (sprite == nullptr || !Contains(col, row) || sprite->getUserData() == nullptr) return;
    if (GetTile(col, row) != nullptr) RemoveTile(col, row, true);
    auto* cells = static_cast<CellList*>(sprite->getUserData());
    if (cells == nullptr) return;  // the sprite itself was covering the cell and has just left
    cells->emplace_back(col, row);
    m_grid[static_cast<size_t>(col + row * m_cols)] = sprite;
    m_gridEmpty = false;
}

void TileLayer::CoverEmptyCells(engine::CCSprite* sprite, int col, int row, int cols, int rows) {
    auto* cells = sprite != nullptr ? static_cast<CellList*>(sprite->getUserData()) : nullptr;
    if (cells == nullptr) return;
    const int firstCol = std::max(col, 0);
    const int endCol = std::min(col + cols, m_cols);
    const int bottomRow = std::min(row, m_rows - 1);
    const int topRow = std::max(row - rows + 1, 0);
    if (firstCol >= endCol || topRow > bottomRow) return;
    // A black area covers whole columns of the grid: the list grows once.
    cells->reserve(cells->size() + static_cast<size_t>(endCol - firstCol) * static_cast<size_t>(bottomRow - topRow + 1));
    for (int c = firstCol; c < endCol; ++c) {
        for (int r = bottomRow; r >= topRow; --r) {
            engine::CCSprite*& cell = m_grid[static_cast<size_t>(c + r * m_cols)];
            if (cell != nullptr) continue;
            cells->emplace_back(c, r);
            cell = sprite;
            m_gridEmpty = false;
        }
    }
}

void TileLayer::RemoveTile(int col, int row, bool remove) {
    engine::CCSprite* sprite = GetTile(col, row);
    if (sprite == nullptr) return;
    auto* cells = static_cast<CellList*>(sprite->getUserData());
    if (cells != nullptr) {
        for (const auto& [c, r] : *cells)
            if (Contains(c, r)) m_grid[static_cast<size_t>(c + r * m_cols)] = nullptr;
        GiveBackCellList(cells);
    }
    m_grid[static_cast<size_t>(col + row * m_cols)] = nullptr;
    sprite->setUserData(nullptr);
    if (remove) sprite->removeFromParentAndCleanup(true);
}

void TileLayer::Clear() {
    if (!m_gridEmpty) {
        // Most cells are empty: only those that hold a sprite are visited. Each sprite leaves all
        // its cells at once, so it is met once.
        std::vector<engine::CCSprite*>& spare = SpareTiles();
        for (int row = 0; row < m_rows; ++row) {
            for (int col = 0; col < m_cols; ++col) {
                engine::CCSprite* sprite = m_grid[static_cast<size_t>(col + row * m_cols)];
                if (sprite == nullptr) continue;
                RemoveTile(col, row, false);
                if (spare.size() < kMaxSpareTiles) {
                    sprite->retain();
                    spare.push_back(sprite);
                }
            }
        }
        m_gridEmpty = true;
    }
    // The spares leave their batches here, with onExit and clean-up like every other child.
    RemoveBatchNodes();
}

}  // namespace game
