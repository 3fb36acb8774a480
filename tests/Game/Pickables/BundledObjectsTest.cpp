// Every "pick", "pickfunc" and "trap" object of the game's own segments is built by its loader:
// no kind name the loaders do not know, no malformed property.
#include <filesystem>
#include <stdexcept>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/IGroundObjectGenerator.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/Utils/ScreenUtils.h"
#include "PickablesFixture.h"

using namespace game;
using pickabletest::PickableTest;

namespace {

// Builds the tile maps found under the tilesets folder one at a time and feeds their objects to
// the loaders. TileMap::Build reports ground objects to the current generator; Collector keeps the
// three kinds under test, and the loop hands each object to the loader for its kind. Failures are
// noted per object, so one run can list many. The host drops its objects after each map, before
// the next is built.
class Collector : public IGroundObjectGenerator {
public:
    void AddGroundObject(int kind, const engine::CCPoint world, const engine::CCPoint local, TileMap* segment,
                         const std::map<int, std::string> properties) override {
        if (kind == GroundObject::Pick || kind == GroundObject::Trap || kind == GroundObject::PickFunc)
            objects.push_back(std::make_shared<GroundObject>(kind, world, local, segment, properties));
    }
    void SpawnGroundObjects() override {}
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}
    std::vector<std::shared_ptr<GroundObject>> objects;
};

}  // namespace

TEST_F(PickableTest, EveryPickAndTrapOfTheBundledSegmentsIsBuilt) {
    ScreenUtils::ResetForTesting();
    ScreenUtils::Init();
    ScreenUtils::ResourceScale = 0.140625f;
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    const std::string root = files->getResourceRoot();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setResourceRoot(QUILL_RESOURCES_DIR);
    files->setSearchPaths({"ipad"});
    files->purgeCachedEntries();

    PickableLoader pickables(&host);
    pickables.Reset();
    TrapLoader traps(&host);
    const std::filesystem::path folder = std::filesystem::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
    size_t picks = 0, placedTraps = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".tmx") continue;
        // The map's name is its path below the folder, without the extension and with forward
        // slashes on any platform: a/b.tmx becomes a/b.
        const std::string name = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        Collector collector;
        TileMap::SetGroundObjectGenerator(&collector);
        TileMap map(name);
        map.Build();
        // The collector lives for one pass of the loop, so the generator has to be taken back
        // before its pointer goes stale.
        TileMap::ResetGenerators();
        for (const auto& object : collector.objects) {
            try {
                if (object->kind == GroundObject::Trap) {
                    traps.CreateTrap(object);
                    ++placedTraps;
                } else if (object->kind == GroundObject::Pick) {
                    pickables.CreatePickable(object);
                    ++picks;
                } else {
                    pickables.CreatePattern(object);
                }
            } catch (const char* message) {
                // A thrown string literal is not a std::exception and needs its own catch, or it
                // would end the test at the first bad object.
                ADD_FAILURE() << name << ": " << message;
            } catch (const std::exception& error) {
                ADD_FAILURE() << name << ": " << error.what();
            }
        }
        // Linking waits until the segment's objects have all been through the loaders, so their
        // order in the map does not matter.
        traps.LinkTriggers();
        // The level lets go of each segment's objects before the next.
        for (GameObject* object : std::vector<GameObject*>(host.added)) {
            // The loop walks a copy of the list, so Drop may change host.added, and the extra
            // reference keeps the object alive until Drop returns.
            object->retain();
            host.Drop(object);
            object->release();
        }
    }
    // Lower bounds, so that a folder with no maps cannot pass as a run without failures.
    EXPECT_GT(picks, 1000u);
    EXPECT_GT(placedTraps, 50u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform->reports.empty()) << platform->reports.front().reason << " (" << platform->reports.front().context
                                           << ")";
    // The pools are what they were built with, plus what ran dry in the busiest segment.
    EXPECT_LT(PickableFactory::Instance()->GetPooledCount(), 400u);

    PickableFactory::Instance()->ClearPools();
    FTCPrototypeCache::Clear();  // the figures the pack's traps and crystals loaded
    files->setResourceRoot(root);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    ScreenUtils::ResetForTesting();
}
