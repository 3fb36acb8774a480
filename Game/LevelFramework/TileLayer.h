#pragma once
// The drawing surface of one segment: a batch layer over a grid of cells the size of the segment's
// map. Each cell is empty or points at the sprite covering it; one sprite may cover many cells (a
// black fill area covers its whole rectangle). Row 0 is the top row, column 0 the left column;
// cells outside the grid read as empty and are never written.
#include <string>
#include <utility>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"

namespace game {

class TileLayer : public BatchNodeLayer {
public:
    static constexpr int kTileDepth = 4;  // batch node depth of the tiles

    // Null when `imageName` is no known sprite frame or the layer cannot be made.
    static TileLayer* create(const std::string& imageName, int cols, int rows, float tileWidth, float tileHeight);
    ~TileLayer() override;

    engine::CCSprite* GetTile(int col, int row) const {
        return Contains(col, row) ? m_grid[static_cast<size_t>(col + row * m_cols)] : nullptr;
    }
    // Empties the cell (removing its sprite from the layer), then covers it with a new sprite of
    // the frame placed at the cell's top-left corner. Null for a cell outside the grid or an
    // unknown frame. The sprite is autoreleased, as one of createWithSpriteFrame; it may be a
    // spare tile made anew (see Clear).
    engine::CCSprite* CreateTile(const std::string& imageName, int col, int row);
    // Lets a sprite made by CreateTile cover one more cell.
    void SetTile(engine::CCSprite* sprite, int col, int row);
    // SetTile on every empty cell of the `cols` columns from `col` and the `rows` rows from `row`
    // upward that lie in the grid: column by column from the left, each from its bottom row up.
    void CoverEmptyCells(engine::CCSprite* sprite, int col, int row, int cols, int rows);
    // Empties every cell of the sprite covering the cell; `remove` also takes the sprite away.
    void RemoveTile(int col, int row, bool remove);
    void PlaceAtCell(engine::CCSprite* sprite, int col, int row) const;
    engine::CCPoint CellTopLeft(int col, int row) const;
    // Every cell emptied and every batch node dropped; the grid keeps its size. The tiles that
    // were in the grid are kept as spares, shared by every tile layer, which CreateTile makes anew
    // instead of new sprites (a segment's tiles are dropped and built by the hundred).
    void Clear();
    // Gives back the spare tiles and their cell lists (a level's end: the tiles hold their
    // sheets' textures).
    static void DropSpareTiles();
    static size_t GetSpareTileCount();

    int GetCols() const { return m_cols; }
    int GetRows() const { return m_rows; }
    bool Contains(int col, int row) const { return col >= 0 && row >= 0 && col < m_cols && row < m_rows; }
    // The cells that point at a sprite of this layer (empty for others).
    static const std::vector<std::pair<int, int>>* GetCells(engine::CCSprite* sprite);

private:
    TileLayer(int cols, int rows, float tileWidth, float tileHeight);

    std::vector<engine::CCSprite*> m_grid;  // col + row * cols; not retained (the batch holds them)
    bool m_gridEmpty = true;                 // no cell has been written since the last Clear
    int m_cols;
    int m_rows;
    float m_tileWidth;   // design points
    float m_tileHeight;
};

}  // namespace game
