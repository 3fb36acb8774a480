#pragma once
// An obstacle assembled from several sprites on a grid of tiles: a kind describes one or more
// layout variants, each a small nine-slice scheme (corner, edge and centre parts a few tiles large,
// each with sprite frames to choose from and optional decorations lying on them or hanging from
// them on ropes). At initialisation the obstacle picks a variant that fits the place it was given,
// lays the parts out cell by cell over that size, dresses them, and answers the size it covered,
// which the kind gives to the obstacle's box. Afterwards it is a still picture but for the swinging
// of its hanging decorations.
//
// Draw order on the segment's tile layer (depth 0): the parts in the front container (batch z 4),
// decorations that are not drawn on their part in the back container (batch z 1).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Obstacles/Obstacle.h"

namespace game {

class ComplexObstacle : public Obstacle {
public:
    static constexpr int kLayerDepth = 0;
    static constexpr int kFrontZ = 4;
    static constexpr int kBackZ = 1;
    static constexpr int kDecorSwitch = 5;  // graphics switch of the decorations

    // Part keys (the roles of the cells).
    enum PartKey : int {
        kCentre = 0, kTop = 1, kLeft = 2, kRight = 3, kBottom = 4,
        kTopLeft = 5, kTopRight = 6, kBottomLeft = 7, kBottomRight = 8,
    };

    // One possible decoration sprite of a group.
    struct DecorDesc {
        DecorDesc(std::string_view frame, bool randomFlipX, bool randomFlipY, bool keepInside, bool scaleToPart)
            : frame(frame), randomFlipX(randomFlipX), randomFlipY(randomFlipY), keepInside(keepInside),
              scaleToPart(scaleToPart) {}
        // Both corners of the position range (points from the part sprite's lower left corner).
        DecorDesc& At(float x, float y) { return Between(x, y, x, y); }
        DecorDesc& Between(float x0, float y0, float x1, float y1);
        // One scale from a to b for both axes.
        DecorDesc& Scale(float a, float b);
        DecorDesc& Colour(const engine::ccColor3B& colour);
        // Hangs on a rope that starts `point` below the decoration's top, of a free length from
        // `minLength` to `maxLength` (points).
        DecorDesc& Rope(float point, float minLength, float maxLength);
        // A candidate only when the obstacle is at least this large (tiles; 0 x 0: always).
        bool FitsObstacle(const engine::CCSize& size) const;

        std::string frame;
        bool randomFlipX;
        bool randomFlipY;
        bool flipXOpposite = false;
        bool flipYOpposite = false;
        engine::CCPoint positionMin{0.0f, 0.0f};
        engine::CCPoint positionMax{0.0f, 0.0f};
        engine::CCPoint scaleMin{1.0f, 1.0f};
        engine::CCPoint scaleMax{1.0f, 1.0f};
        bool uniformScale = false;
        float rotationMin = 0.0f;  // degrees
        float rotationMax = 0.0f;
        engine::ccColor3B colour{255, 255, 255};  // red 0 or 255: drawn on the part; else behind
        bool keepInside;
        engine::CCSize minObstacleSize{0.0f, 0.0f};  // tiles
        bool scaleToPart;
        bool rope = false;
        float ropePoint = 0.0f;  // points below the decoration's top edge
        float ropeMin = 0.0f;
        float ropeMax = 0.0f;
    };

    // Candidates of which at most one is drawn, with the group's chance (percent).
    struct DecorGroup {
        std::vector<DecorDesc> candidates;
        int chance = 100;
    };

    struct SpriteOption {
        std::string frame;
        bool randomFlipX = false;
        bool randomFlipY = false;
        int value = 100;  // carried to the hooks
        std::vector<DecorGroup> groups;  // used only when this option is chosen
    };

    // One cell role of a variant.
    struct Part {
        Part() = default;
        Part(int tag, const engine::CCSize& size, bool flipX = false, bool flipY = false)
            : tag(tag), size(size), flipX(flipX), flipY(flipY) {}
        SpriteOption& AddOption(const std::string& frame, bool randomFlipX = false, bool randomFlipY = false);
        // Into the first group (a new one with the chance when there is none; a negative chance
        // is the part's default); later candidates ignore the chance.
        DecorDesc& AddDecor(const DecorDesc& decor, int chance = -1);
        // A group of its own with the chance (negative: the part's default).
        DecorGroup& AddGroup(int chance = -1);

        int tag = 1;
        std::vector<DecorGroup> groups;
        engine::CCSize size{0.0f, 0.0f};  // tiles
        int defaultChance = 100;
        bool flipX = false;
        bool flipY = false;
        std::vector<SpriteOption> options;
    };

    // One candidate picture of a kind.
    struct LayoutVariant {
        LayoutVariant() = default;
        LayoutVariant(const engine::CCSize& minimum, const engine::CCSize& maximum, bool randomFlipX, bool randomFlipY)
            : minSize(minimum), maxSize(maximum), randomFlipX(randomFlipX), randomFlipY(randomFlipY) {}
        bool Fits(const engine::CCSize& requested) const;

        std::map<int, Part> parts;
        engine::CCSize minSize{0.0f, 0.0f};
        engine::CCSize maxSize{0.0f, 0.0f};  // per axis 0: unbounded
        bool randomFlipX = false;
        bool randomFlipY = false;
    };

    explicit ComplexObstacle(std::unique_ptr<ObstacleContext>& context) : Obstacle(context) {}
    ~ComplexObstacle() override;

    // The creator every complex kind registers: constructs the kind and initialises it, or deletes
    // it and answers null.
    template <class Kind>
    static Obstacle* Make(std::unique_ptr<ObstacleContext>& context) {
        auto* obstacle = new Kind(context);
        if (!obstacle->init()) {
            delete obstacle;
            return nullptr;
        }
        obstacle->autorelease();
        return obstacle;
    }

    // Then the back container to the context's position (on the segment's layer).
    void setPosition(const engine::CCPoint& position) override;
    // Takes the back container out of its batch with the parts.
    void OnRemove() override;

    void AddVariants(const std::vector<LayoutVariant>& variants);
    // Chooses a fitting variant, makes the containers, places the parts and their decorations;
    // answers the covered size (tiles), 0 x 0 when no variant fits.
    engine::CCSize BuildLayout(const engine::CCSize& requested);

    const std::vector<LayoutVariant>& GetVariantList() const { return m_variants; }
    int GetLaidOutWidth() const { return m_width; }
    engine::CCSprite* GetFrontContainer() const { return m_sprite; }
    engine::CCSprite* GetBackContainer() const { return m_back; }
    const LayoutVariant* GetChosenVariant() const { return m_chosen; }
    // Every part sprite placed, in order, with the key of its part.
    const std::vector<std::pair<int, engine::CCSprite*>>& GetPlacedParts() const { return m_placed; }

protected:
    // The hooks of the layout, in the order they run for a cell.
    virtual engine::CCSprite* CreatePartSprite(const Part& part, const SpriteOption& option, const engine::CCPoint& grid);
    virtual void OnPartSpriteCreated(const Part& part, const SpriteOption& option, engine::CCSprite* sprite) {}
    virtual engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor);
    virtual void OnDecorSpriteCreated(const Part& part, int group, const DecorDesc& decor, engine::CCSprite* sprite) {}

    // The part's size in design points.
    engine::CCPoint PartPoints(const Part& part) const;
    // The zone (LevelType) of the level being built.
    int LevelZone() const;
    // What the zone of the factory's last refresh builds and how: for the kinds' conditions.
    static const ZoneObstacleLooks& RefreshedZoneLooks();
    // The level's tint of the colour index (white when the level has none).
    engine::ccColor3B ZoneTint(int index) const;
    // A layout that covered nothing (the place is too small for every variant): reported with the
    // level object, and the kind's initialisation fails so that the obstacle is left out.
    bool RefuseEmptyLayout(const char* kind) const;
    // From a part-sprite hook: the cell shows this option of the part instead of the one drawn, and
    // takes its flips and decorations.
    void UseOption(const SpriteOption& option) { m_usedOption = &option; }

private:
    engine::CCPoint PlacePart(int key, const Part& part, const engine::CCPoint& position, const engine::CCSize& size,
                              const engine::CCPoint& grid);
    void CreateDecor(const Part& part, const std::vector<DecorGroup>& groups, const engine::CCSize& size,
                     engine::CCSprite* partSprite);
    void Hang(engine::CCSprite* decoration, const DecorDesc& decor, engine::CCSprite* partSprite);
    void KeepInside(const engine::CCPoint& outline);

    std::vector<LayoutVariant> m_variants;
    std::vector<engine::CCSprite*> m_keepInside;  // not owned
    int m_width = 0;                              // tiles
    engine::CCSprite* m_back = nullptr;           // owned by the batch node
    const LayoutVariant* m_chosen = nullptr;
    const SpriteOption* m_usedOption = nullptr;  // of the cell being placed
    std::vector<std::pair<int, engine::CCSprite*>> m_placed;
};

}  // namespace game
