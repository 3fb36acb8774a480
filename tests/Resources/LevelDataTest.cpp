// The generated level segments: every TMX map of the pack parses with the map properties and object
// groups the level reads, its ground joins at both ends on "firstTile"/"lastTile", its gaps and steps
// can be run through, its objects name kinds the level knows, and every family the game asks for is there.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Resources/PackFiles.h"

namespace {

namespace fs = std::filesystem;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Object {
    int x = 0, y = 0, w = 0, h = 0;
    std::map<std::string, std::string> props;
};
struct Map {
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::map<std::string, std::string> props;
    std::map<std::string, std::vector<Object>> groups;
};

std::string Attr(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}
bool Is(xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}
std::map<std::string, std::string> Props(xmlNode* parent) {
    std::map<std::string, std::string> out;
    for (xmlNode* p = parent->children; p; p = p->next)
        if (Is(p, "properties"))
            for (xmlNode* q = p->children; q; q = q->next)
                if (Is(q, "property")) out[Attr(q, "name")] = Attr(q, "value");
    return out;
}

bool LoadMap(const std::string& path, Map& map, std::string& error) {
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) { error = "does not parse"; return false; }
    xmlNode* root = xmlDocGetRootElement(doc);
    bool ok = root && Is(root, "map");
    if (ok) {
        map.width = std::atoi(Attr(root, "width").c_str());
        map.height = std::atoi(Attr(root, "height").c_str());
        map.tileWidth = std::atoi(Attr(root, "tilewidth").c_str());
        map.tileHeight = std::atoi(Attr(root, "tileheight").c_str());
        map.props = Props(root);
        for (xmlNode* g = root->children; g; g = g->next) {
            if (!Is(g, "objectgroup")) continue;
            auto& objects = map.groups[Attr(g, "name")];
            for (xmlNode* o = g->children; o; o = o->next) {
                if (!Is(o, "object")) continue;
                Object obj;
                obj.x = std::atoi(Attr(o, "x").c_str());
                obj.y = std::atoi(Attr(o, "y").c_str());
                obj.w = std::atoi(Attr(o, "width").c_str());
                obj.h = std::atoi(Attr(o, "height").c_str());
                obj.props = Props(o);
                objects.push_back(obj);
            }
        }
    } else {
        error = "root is not <map>";
    }
    xmlFreeDoc(doc);
    return ok;
}

std::string TilesetsDir(const char* res = "ipad") { return packtest::ResourcesDir() + "/" + res + "/tilesets"; }

// Every segment of the pack by its path below tilesets/ without ".tmx".
std::map<std::string, Map> LoadAll() {
    std::map<std::string, Map> all;
    const fs::path root = TilesetsDir();
    if (!fs::is_directory(root)) return all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".tmx") continue;
        std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
        Map map;
        std::string error;
        EXPECT_TRUE(LoadMap(e.path().string(), map, error)) << rel << ": " << error;
        all[rel] = map;
    }
    return all;
}

const std::map<std::string, Map>& Segments() {
    static const std::map<std::string, Map> all = LoadAll();
    return all;
}

const std::set<std::string> kKinds = {"trap", "pick", "pickfunc", "enemy", "character", "obstacle", "decor"};
const std::set<std::string> kTraps = {"smasher", "saw", "rotatingblades", "rollingstone", "projectile", "groundspears",
                                      "ground", "beartrap", "fallingtrunk", "rotatingsaw", "spear", "traptrigger",
                                      "teleport", "movingsaw"};
const std::set<std::string> kObstacles = {
    "static", "boulder", "smallboulder", "statue", "barrel", "dragonhead", "brokenhouse", "house", "bench", "cage",
    "gallows", "carriage", "stonehenge", "flowerpot", "brokentree", "skeletalbridge", "bridge", "woodenbridge",
    "steelbridge", "endtotem", "simplehouse", "stonebridge", "cavecarriage", "swampwoodenbridge", "obstacleplaceholder"};
const std::set<std::string> kPicks = {"crystal", "crystal1", "crystal2", "crystal3", "crystal4", "megacrystal", "mega",
                                      "magnet", "extrascore", "healing", "immortality", "ultra",
                                      // "1" a crystal, "2" to "4" a crystal or a power-up, "5" a spaced power-up
                                      "1", "2", "3", "4", "5"};
const std::set<std::string> kEnemyTags = {
    "orc", "ogre", "goblin", "gargoyle", "skeleton", "troll", "skeletalogre", "zombie", "yeti", "darkknight",
    "darkeldar", "meleewasp", "rangedwasp", "melee", "small", "large", "ranged", "air", "level1", "level2", "level3",
    "levelair1", "levelair2", "levelair3", "boss"};
const std::set<std::string> kCharacters = {"climb", "death", "slidereset", "default", "deadzone", "nocontrolzone",
                                           "lookoutupdown", "lookoutdownup", "resetposition", "tutorialstart",
                                           "tutorialfinish", "tutorialfailed", "tutorialcheckpoint", "custom"};
const std::set<std::string> kCategories = {"relax", "complex", "rare", "unique", "boss", "endlevel", "special"};

// The ground surface row of every column (-1 for a gap), from the "phx" rectangles and the decks
// of the bridges over gaps (without the tiles a broken one misses at an end).
std::vector<int> Surface(const Map& map) {
    std::vector<int> rows(map.width, -1);
    const auto cover = [&](int from, int to, int row) {
        for (int c = std::max(0, from); c < to && c < map.width; ++c) rows[c] = rows[c] < 0 ? row : std::min(rows[c], row);
    };
    for (const Object& o : map.groups.at("phx")) cover(o.x / map.tileWidth, (o.x + o.w) / map.tileWidth, o.y / map.tileHeight);
    if (!map.groups.count("triggers")) return rows;
    for (const Object& o : map.groups.at("triggers")) {
        auto name = o.props.find("obstacle");
        if (name == o.props.end() || name->second.find("bridge") == std::string::npos) continue;
        const auto props = o.props.count("props") ? o.props.at("props") : std::string();
        const auto missing = [&](const std::string& key) {
            const size_t at = props.find(key + ":");
            return at == std::string::npos ? 0 : std::atoi(props.c_str() + at + key.size() + 1);
        };
        const int left = missing("brokenleft");
        const int right = left > 0 ? 0 : missing("brokenright");
        cover(o.x / map.tileWidth + left, (o.x + o.w) / map.tileWidth - right, o.y / map.tileHeight);
    }
    return rows;
}

TEST(LevelDataTest, EverySegmentHasTheMapShapeAndGroupsTheLevelReads) {
    ASSERT_FALSE(Segments().empty()) << "no segments in " << TilesetsDir();
    for (const auto& [path, map] : Segments()) {
        SCOPED_TRACE(path);
        EXPECT_GT(map.width, 0);
        EXPECT_EQ(map.height, 10);
        EXPECT_EQ(map.tileWidth, 256);
        EXPECT_EQ(map.tileHeight, 256);
        ASSERT_TRUE(map.props.count("firstTile") && map.props.count("lastTile"));
        ASSERT_TRUE(map.groups.count("black") && map.groups.count("phx") && map.groups.count("triggers"));
        if (map.props.count("category")) { EXPECT_TRUE(kCategories.count(map.props.at("category"))); }
        if (map.props.count("rank")) {
            int rank = std::atoi(map.props.at("rank").c_str());
            EXPECT_TRUE(rank >= 0 && rank <= 5);
        }
        // Fill and collision rectangles stay inside the map (the tile layer does not bounds-check).
        for (const char* g : {"black", "phx"})
            for (const Object& o : map.groups.at(g)) {
                EXPECT_TRUE(o.x >= 0 && o.y >= 0 && o.w > 0 && o.h > 0);
                EXPECT_LE(o.x + o.w, map.width * map.tileWidth);
                EXPECT_LE(o.y + o.h, map.height * map.tileHeight);
            }
    }
}

TEST(LevelDataTest, GroundJoinsAtBothEndsAndCanBeRunThrough) {
    for (const auto& [path, map] : Segments()) {
        SCOPED_TRACE(path);
        if (!map.groups.count("phx") || map.width == 0) continue;
        const std::vector<int> rows = Surface(map);
        const int first = std::atoi(map.props.at("firstTile").c_str());
        const int last = std::atoi(map.props.at("lastTile").c_str());
        EXPECT_EQ(rows.front(), first) << "ground at the left end is not on firstTile";
        EXPECT_EQ(rows.back(), last) << "ground at the right end is not on lastTile";
        // Gaps at most 3 tiles wide, steps up at most 2 tiles.
        int gapRun = 0, lastGround = rows.front();
        for (int c = 0; c < map.width; ++c) {
            if (rows[c] < 0) {
                EXPECT_LE(++gapRun, 3) << "gap too wide at column " << c;
                // A fall into it ends the run lost: a death zone lies over the gap's bottom.
                bool pit = false;
                for (const Object& o : map.groups.at("triggers"))
                    pit = pit || (o.props.count("character") && o.props.at("character") == "deadzone" &&
                                  o.x / map.tileWidth <= c && c < (o.x + o.w) / map.tileWidth);
                EXPECT_TRUE(pit) << "no death zone under the gap at column " << c;
                continue;
            }
            gapRun = 0;
            EXPECT_LE(lastGround - rows[c], 2) << "step too high at column " << c;
            // A step up from the ground just before it is a wall to the running hero: he climbs it,
            // at a trigger in the cell before the wall, whose box straddles the wall face.
            if (c > 0 && rows[c - 1] > rows[c]) {
                bool climb = false;
                for (const Object& o : map.groups.at("triggers"))
                    climb = climb || (o.props.count("character") && o.props.at("character") == "climb" &&
                                      o.x / map.tileWidth == c - 1 && o.y / map.tileHeight == rows[c]);
                EXPECT_TRUE(climb) << "no climb trigger on the step up at column " << c;
            }
            lastGround = rows[c];
        }
    }
}

TEST(LevelDataTest, LevelObjectsNameKnownKindsAndStayInTheMap) {
    for (const auto& [path, map] : Segments()) {
        SCOPED_TRACE(path);
        if (!map.groups.count("triggers")) continue;
        for (const Object& o : map.groups.at("triggers")) {
            int kinds = 0;
            for (const auto& [key, value] : o.props) {
                if (!kKinds.count(key)) continue;
                ++kinds;
                if (key == "trap") { EXPECT_TRUE(kTraps.count(value)) << value; }
                if (key == "pick") { EXPECT_TRUE(kPicks.count(value)) << value; }
                if (key == "pickfunc") { EXPECT_EQ(value, "sinus"); }
                if (key == "obstacle") { EXPECT_TRUE(kObstacles.count(value)) << value; }
                // A movement zone (empty), or tags separated by ";" of which every one is known.
                if (key == "enemy") {
                    size_t from = 0;
                    while (from <= value.size() && !value.empty()) {
                        const size_t end = std::min(value.find(';', from), value.size());
                        const std::string tag = value.substr(from, end - from);
                        EXPECT_TRUE(tag.empty() || kEnemyTags.count(tag)) << value;
                        from = end + 1;
                    }
                }
                if (key == "character") { EXPECT_TRUE(kCharacters.count(value)) << value; }
            }
            EXPECT_EQ(kinds, 1) << "object at " << o.x << "," << o.y;
            if (o.props.count("prob")) { EXPECT_NE(o.props.at("prob").find_first_of("0123456789"), std::string::npos); }
            if (o.props.count("trigger")) { EXPECT_NE(o.props.at("trigger").find(','), std::string::npos); }
            EXPECT_TRUE(o.x >= 0 && o.y >= 0 && o.w > 0 && o.h > 0);
            EXPECT_LE(o.x + o.w, map.width * map.tileWidth);
            EXPECT_LE(o.y + o.h, map.height * map.tileHeight);
        }
    }
}

bool Has(const Map& map, const std::string& kind, const std::string& value) {
    if (!map.groups.count("triggers")) return false;
    for (const Object& o : map.groups.at("triggers")) {
        auto it = o.props.find(kind);
        if (it != o.props.end() && it->second == value) return true;
    }
    return false;
}

TEST(LevelDataTest, FixedSegmentsArePresent) {
    const auto& all = Segments();
    for (const char* name : {"release/R000", "special/connection", "special/menu", "release/E001"})
        EXPECT_TRUE(all.count(name)) << name;
    ASSERT_TRUE(all.count("release/E001"));
    EXPECT_EQ(all.at("release/E001").props.at("category"), "endlevel");
    EXPECT_TRUE(Has(all.at("release/E001"), "obstacle", "endtotem"));
    for (int step = 1; step <= 6; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "release/T%03d", step);
        ASSERT_TRUE(all.count(name)) << name;
        EXPECT_TRUE(Has(all.at(name), "character", "tutorialstart")) << name;
        EXPECT_TRUE(Has(all.at(name), "character", "tutorialfinish")) << name;
        if (step >= 5) { EXPECT_TRUE(Has(all.at(name), "enemy", "orc")) << name; }
        // Nothing in a lesson kills: a missed one fails, the hero runs on and its segment comes again.
        // So no death trigger and no pit: every column has ground under it.
        const Map& lesson = all.at(name);
        EXPECT_FALSE(Has(lesson, "character", "death")) << name;
        EXPECT_FALSE(Has(lesson, "character", "deadzone")) << name;
        std::vector<bool> ground(lesson.width, false);
        for (const Object& o : lesson.groups.at("phx"))
            for (int c = o.x / lesson.tileWidth; c < (o.x + o.w) / lesson.tileWidth && c < lesson.width; ++c)
                ground[c] = true;
        EXPECT_EQ(std::count(ground.begin(), ground.end(), false), 0) << name << " has a pit";
        // The lesson is passed or failed before the level picks the segment after the next
        // connection: it looks 600 points ahead of the camera, and the hero runs a quarter screen
        // in, so the finish lies at least ten tiles before the end.
        for (const Object& o : lesson.groups.at("triggers")) {
            if (o.props.count("character") && o.props.at("character") == "tutorialfinish") {
                EXPECT_LE(o.x / lesson.tileWidth, lesson.width - 10) << name;
            }
        }
    }
    const std::map<std::string, std::string> bosses = {
        {"BEE001", "electriceye"}, {"BEE002", "electriceye"}, {"BEE003", "electriceye"}, {"BEE004", "electriceye"},
        {"BGC001", "goblincarriage"}, {"BM001", "minotaurus"}, {"BS001", "scorpion"}};
    for (const auto& [name, type] : bosses) {
        auto it = all.find("release/" + name);
        ASSERT_NE(it, all.end()) << name;
        EXPECT_EQ(it->second.props.at("category"), "boss");
        EXPECT_EQ(it->second.props.at("bosstype"), type);
    }
}

// Every run begins at the start segment's restart point. The camera holds the hero a fifth of the
// screen from its left edge, so the point lies at least that far in (for screens up to twice as
// wide as high: 640 points, 256 art pixels a tile being 36 points), with the ground flat from the
// segment's start to a tile beyond it.
TEST(LevelDataTest, TheRunBeginsFarEnoughIntoTheStartSegmentForGroundAtTheScreensLeftEdge) {
    const auto& all = Segments();
    ASSERT_TRUE(all.count("release/R000"));
    const Map& start = all.at("release/R000");
    std::vector<const Object*> points;
    for (const Object& o : start.groups.at("triggers"))
        if (o.props.count("character") && o.props.at("character") == "resetposition") points.push_back(&o);
    ASSERT_EQ(points.size(), 1u);
    const Object& point = *points.front();
    const float pointsPerPixel = 36.f / 256.f;
    EXPECT_GE(point.x * pointsPerPixel, 0.2f * 640.f);
    const std::vector<int> surface = Surface(start);
    const int col = point.x / start.tileWidth;
    ASSERT_LT(col + 1, start.width);
    for (int c = 0; c <= col + 1; ++c) EXPECT_EQ(surface[c], std::atoi(start.props.at("firstTile").c_str())) << "column " << c;
    EXPECT_EQ((point.y + point.h) / start.tileHeight, surface[col]) << "it stands on the ground";
}

TEST(LevelDataTest, EachZonesRunsMeetEveryObstacleKindOfTheZoneAndWorkers) {
    // By name, the kinds the zone's level allows ("house" is the zone's house); bridges by name or
    // as "bridge"; placeholders; and the workers beside the track.
    const std::map<std::string, std::vector<std::string>> zones = {
        {"city", {"house", "bench", "cage", "flowerpot", "carriage", "stonehenge", "barrel", "gallows", "dragonhead"}},
        {"forest", {"brokentree", "house", "cage", "carriage", "stonehenge", "boulder", "gallows", "smallboulder", "statue"}},
        {"cave", {"cavecarriage", "house", "cage", "stonehenge", "flowerpot", "smallboulder", "dragonhead", "gallows"}},
        {"swamp", {"house", "cage", "stonehenge", "statue", "boulder", "gallows", "smallboulder"}}};
    const std::map<std::string, int> worlds = {{"city", 1}, {"forest", 2}, {"cave", 3}, {"swamp", 4}};
    for (const auto& [zone, kinds] : zones) {
        SCOPED_TRACE(zone);
        std::set<std::string> obstacles, decor;
        const std::string survival = "release/" + zone + "/";
        const std::string adventure = "levels/W0" + std::to_string(worlds.at(zone)) + "_";
        for (const auto& [path, map] : Segments()) {
            if (path.rfind(survival, 0) != 0 && path.rfind(adventure, 0) != 0) continue;
            if (!map.groups.count("triggers")) continue;
            for (const Object& o : map.groups.at("triggers")) {
                if (o.props.count("obstacle")) obstacles.insert(o.props.at("obstacle"));
                if (o.props.count("decor")) decor.insert(o.props.at("decor"));
            }
        }
        for (const std::string& kind : kinds) EXPECT_TRUE(obstacles.count(kind)) << kind;
        EXPECT_TRUE(obstacles.count("obstacleplaceholder"));
        EXPECT_TRUE(obstacles.count("bridge"));
        EXPECT_TRUE(decor.count("worker") || decor.count("goblinworker"));
    }
}

TEST(LevelDataTest, SurvivalCoversEveryCategoryAndRankInEveryFolder) {
    for (std::string folder : {"release", "release/city", "release/forest", "release/cave", "release/swamp"}) {
        SCOPED_TRACE(folder);
        std::set<std::pair<std::string, int>> cells;
        int count = 0;
        for (int n = 1; n <= 200; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "/R%03d", n);
            auto it = Segments().find(folder + name);
            if (it == Segments().end()) continue;
            ++count;
            const Map& map = it->second;
            ASSERT_TRUE(map.props.count("category") && map.props.count("rank"));
            cells.insert({map.props.at("category"), std::atoi(map.props.at("rank").c_str())});
        }
        EXPECT_GE(count, folder == "release" ? 40 : 20);
        for (const char* category : {"relax", "complex", "rare", "unique"})
            for (int rank = 0; rank <= 5; ++rank)
                EXPECT_TRUE(cells.count({category, rank})) << category << " rank " << rank;
    }
}

TEST(LevelDataTest, FromItsThirdRankOnASurvivalRunMeetsEveryTrapAndPickableKind) {
    // The survival segments of ranks 2 to 5 (the common ones and every zone's), by what they place.
    std::set<std::string> traps, picks;
    for (const auto& [path, map] : Segments()) {
        if (path.rfind("release/", 0) != 0 || !map.props.count("rank") || std::atoi(map.props.at("rank").c_str()) < 2)
            continue;
        for (const Object& o : map.groups.at("triggers")) {
            if (o.props.count("trap")) traps.insert(o.props.at("trap"));
            if (o.props.count("pick")) picks.insert(o.props.at("pick"));
        }
    }
    for (const char* kind : {"smasher", "saw", "rotatingblades", "rollingstone", "projectile", "groundspears", "beartrap",
                             "fallingtrunk", "rotatingsaw", "spear", "traptrigger", "teleport", "movingsaw"})
        EXPECT_TRUE(traps.count(kind)) << kind;
    for (const char* kind : {"crystal", "megacrystal", "magnet", "extrascore", "healing", "immortality"})
        EXPECT_TRUE(picks.count(kind)) << kind;
}

// A row of crystals that comes all or none is named by one of its crystals, which carries the
// row's chance, and its members are crystals too: an enemy waiting among them stands there whether
// or not they come.
TEST(LevelDataTest, ACrystalSetHoldsOnlyItsCrystals) {
    int sets = 0;
    for (const auto& [path, map] : Segments()) {
        if (!map.groups.count("triggers")) continue;
        const auto& objects = map.groups.at("triggers");
        std::set<std::string> crystalSets;
        for (const Object& o : objects) {
            if (o.props.count("enemy")) {
                EXPECT_FALSE(o.props.count("set") || o.props.count("member")) << path << " enemy at x " << o.x;
            }
            if (o.props.count("set") && o.props.count("pick")) {
                crystalSets.insert(o.props.at("set"));
                EXPECT_TRUE(o.props.count("prob")) << path << " set " << o.props.at("set");
            }
        }
        for (const Object& o : objects) {
            if (o.props.count("member") && crystalSets.count(o.props.at("member"))) {
                EXPECT_TRUE(o.props.count("pick")) << path << " member of " << o.props.at("member") << " at x " << o.x;
            }
        }
        sets += static_cast<int>(crystalSets.size());
    }
    EXPECT_GT(sets, 0);
}

TEST(LevelDataTest, ATeleportsExitStandsClearOfTraps) {
    // The runner comes out of the exit on the ground and runs on at once: a trap on the exit's tile
    // or the one after it would meet him before he could do anything about it (an enemy there is
    // a fight like any other).
    int exits = 0;
    for (const auto& [path, map] : Segments()) {
        if (!map.groups.count("triggers")) continue;
        const auto& objects = map.groups.at("triggers");
        for (const Object& exit : objects) {
            if (!exit.props.count("trap") || exit.props.at("trap") != "teleport" || !exit.props.count("props")) continue;
            ++exits;
            const int from = exit.x, to = exit.x + exit.w + map.tileWidth;
            for (const Object& o : objects) {
                const bool trap = o.props.count("trap") && o.props.at("trap") != "teleport" && o.props.at("trap") != "traptrigger";
                if (trap && o.x < to && o.x + o.w > from)
                    ADD_FAILURE() << path << ": the exit at " << exit.x / map.tileWidth << " meets " << o.props.at("trap")
                                  << " at " << o.x / map.tileWidth;
            }
        }
    }
    EXPECT_GT(exits, 0);
}

TEST(LevelDataTest, RotatingBladesTurnHighEnoughToSlideUnderAndOverAClearRun) {
    // The machetes reach two tiles from the pivot, which stands at the object's lower left corner:
    // four tiles up they pass over the sliding runner. Their turn reaches two tiles to each side;
    // the runner needs flat ground to time his slide before it and to slide out after it, with
    // nothing there that would stop him (an obstacle ends a slide before its face) but the plate
    // that arms them or the enemy that stands in their place when they are not there.
    int blades = 0;
    for (const auto& [path, map] : Segments()) {
        if (!map.groups.count("triggers") || !map.groups.count("phx")) continue;
        const std::vector<int> rows = Surface(map);
        for (const Object& trap : map.groups.at("triggers")) {
            if (!trap.props.count("trap") || trap.props.at("trap") != "rotatingblades") continue;
            ++blades;
            const int pivot = trap.x / map.tileWidth;
            const int from = pivot - 5, to = pivot + 7;
            ASSERT_TRUE(from >= 0 && pivot < map.width) << path << ": blades at " << pivot;
            EXPECT_GE(rows[pivot] - (trap.y + trap.h) / map.tileHeight, 4) << path << ": blades at " << pivot;
            for (int c = from; c < std::min(to, map.width); ++c)
                EXPECT_EQ(rows[c], rows[pivot]) << path << ": the ground under the blades at " << pivot << " is not flat at " << c;
            const std::string own = trap.props.count("switch") ? trap.props.at("switch") : "";
            for (const Object& o : map.groups.at("triggers")) {
                if (&o == &trap || o.x >= to * map.tileWidth || o.x + o.w <= from * map.tileWidth) continue;
                const bool stops = o.props.count("obstacle") ||
                                   (o.props.count("trap") && o.props.at("trap") != "traptrigger") ||
                                   (o.props.count("enemy") && !o.props.at("enemy").empty() &&
                                    (own.empty() || !o.props.count("switch") || o.props.at("switch") != own));
                EXPECT_FALSE(stops) << path << ": the blades at " << pivot << " meet something at " << o.x / map.tileWidth;
            }
        }
    }
    EXPECT_GT(blades, 0);
}

// The segments of an adventure level in the order they are played.
std::vector<std::pair<std::string, const Map*>> LevelSegments(int world, int level) {
    std::vector<std::pair<std::string, const Map*>> out;
    for (int n = 1;; ++n) {
        const std::string name = "levels/W" + TwoDigits(world) + "_L" + TwoDigits(level) + "_T" + TwoDigits(n);
        auto it = Segments().find(name);
        if (it == Segments().end()) return out;
        out.emplace_back(name, &it->second);
    }
}

// A segment's level objects from left to right.
std::vector<const Object*> InPlayOrder(const Map& map) {
    std::vector<const Object*> out;
    if (map.groups.count("triggers"))
        for (const Object& o : map.groups.at("triggers")) out.push_back(&o);
    std::stable_sort(out.begin(), out.end(), [](const Object* a, const Object* b) { return a->x < b->x; });
    return out;
}

std::string Prop(const Object& o, const std::string& key) {
    auto it = o.props.find(key);
    return it != o.props.end() ? it->second : std::string();
}

// Sure to be there when the segment is spawned: in no switch, and no chance below 100.
bool Sure(const Object& o) { return !o.props.count("switch") && (Prop(o, "prob").empty() || Prop(o, "prob") == "100"); }

bool IsEnemy(const Object& o) { return !Prop(o, "enemy").empty() && Prop(o, "enemy") != "boss"; }

TEST(LevelDataTest, TheFirstWorldsEarlyLevelsShowEachHintOnceBeforeItsFirstDanger) {
    // The hints of the "custom" triggers: 3 attack an enemy, 4 block (the arrow trap is the one trap a
    // block stops), 5 stand before a trap that lets a waiting runner by; 0 fades the hint out.
    struct Danger {
        std::string code;
        std::function<bool(const Object&)> is;
    };
    const std::set<std::string> waited = {"smasher", "movingsaw", "rotatingsaw", "rotatingblades"};
    const std::vector<Danger> dangers = {
        {"3", [](const Object& o) { return IsEnemy(o); }},
        {"4", [](const Object& o) { return Prop(o, "trap") == "projectile"; }},
        {"5", [&](const Object& o) { return waited.count(Prop(o, "trap")) != 0; }}};
    std::map<std::string, int> shown;
    for (const auto& [path, map] : Segments())
        for (const Object* o : InPlayOrder(map))
            if (Prop(*o, "character") == "custom") {
                ++shown[Prop(*o, "code")];
                EXPECT_EQ(path.rfind("levels/W01_L0", 0), 0u) << path << " holds a hint";
                EXPECT_EQ((o->y + o->h) / map.tileHeight, Surface(map)[o->x / map.tileWidth]) << path << " reaches the ground";
                EXPECT_EQ(o->y, 0) << path << " reaches the top of the map";
            }
    EXPECT_EQ(shown, (std::map<std::string, int>{{"0", 3}, {"3", 1}, {"4", 1}, {"5", 1}}));

    for (const Danger& danger : dangers) {
        SCOPED_TRACE("hint " + danger.code);
        bool announced = false, met = false;
        for (int level = 1; level <= 3 && !met; ++level) {
            for (const auto& [path, map] : LevelSegments(1, level)) {
                if (met) break;
                int hintAt = -1;
                for (const Object* o : InPlayOrder(*map)) {
                    const int col = o->x / map->tileWidth;
                    if (Prop(*o, "character") == "custom" && Prop(*o, "code") == danger.code) {
                        hintAt = col;
                        announced = true;
                    }
                    if (!danger.is(*o)) continue;
                    // Nothing of the kind, sure or by chance, comes before its hint.
                    EXPECT_TRUE(announced) << path << ": the " << Prop(*o, "enemy") << Prop(*o, "trap") << " at " << col
                                           << " comes before the hint";
                    if (!Sure(*o)) continue;
                    met = true;
                    // The hint comes a second's run or so before it, in its own segment (or at the
                    // segment's start), and fades a little after it.
                    EXPECT_GE(hintAt, 0) << path;
                    EXPECT_LE(col - hintAt, 12) << path;
                    EXPECT_GE(col - hintAt, std::min(col, 4)) << path;
                    bool fades = false;
                    for (const Object* after : InPlayOrder(*map))
                        fades = fades || (Prop(*after, "character") == "custom" && Prop(*after, "code") == "0" &&
                                          after->x >= o->x + o->w && after->x / map->tileWidth <= col + 14);
                    EXPECT_TRUE(fades) << path << ": the hint does not fade after the danger at " << col;
                    break;
                }
            }
        }
        EXPECT_TRUE(met) << "no sure danger for the hint in the first world's first three levels";
    }
}

TEST(LevelDataTest, EachWorldOfTheAdventureMeetsEveryEnemyKindItsZoneAllows) {
    // The kinds each zone allows (the spawner keeps the yeti to the cave, the dark knight to the city,
    // the dark eldar and both wasps to the forest and the swamp), and the run distance in metres
    // before which a kind does not come.
    const std::set<std::string> common = {"orc", "goblin", "skeleton", "zombie", "troll", "gargoyle", "ogre", "skeletalogre"};
    const auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> kinds = common;
        kinds.insert(more.begin(), more.end());
        return kinds;
    };
    const std::map<int, std::set<std::string>> zoneKinds = {{1, with({"darkknight"})},
                                                            {2, with({"darkeldar", "meleewasp", "rangedwasp"})},
                                                            {3, with({"yeti"})},
                                                            {4, with({"darkeldar", "meleewasp", "rangedwasp"})}};
    const std::map<std::string, float> minimumDistance = {{"yeti", 100.f}, {"darkknight", 100.f}, {"meleewasp", 50.f}};
    const float metresPerPixel = 36.f / 256.f / 100.f;  // 36 points a tile, 100 points a metre
    for (const auto& [world, allowed] : zoneKinds) {
        SCOPED_TRACE("world " + std::to_string(world));
        std::set<std::string> met, firstLevel;
        size_t before = 0;  // kinds met before the level
        std::vector<size_t> newByLevel;
        for (int level = 1; level <= 9; ++level) {
            int levelStart = 0;  // pixels of the level's segments before this one
            for (const auto& [path, map] : LevelSegments(world, level)) {
                for (const Object* o : InPlayOrder(*map)) {
                    if (!IsEnemy(*o)) continue;
                    // Each spot names one kind of its zone, so that every player meets the same ones.
                    const std::string kind = Prop(*o, "enemy");
                    EXPECT_TRUE(allowed.count(kind)) << path << ": \"" << kind << "\" at " << o->x / map->tileWidth;
                    auto minimum = minimumDistance.find(kind);
                    if (minimum != minimumDistance.end()) {
                        EXPECT_GE((levelStart + o->x) * metresPerPixel, minimum->second) << path << ": " << kind;
                    }
                    if (!Sure(*o)) continue;
                    met.insert(kind);
                    if (level == 1) firstLevel.insert(kind);
                }
                levelStart += map->width * map->tileWidth;
            }
            newByLevel.push_back(met.size() - before);
            before = met.size();
        }
        EXPECT_EQ(met, allowed);
        // New kinds arrive as the world goes on: its first level does not bring them all, later ones
        // bring more.
        EXPECT_LT(firstLevel.size(), allowed.size());
        EXPECT_GT(std::count_if(newByLevel.begin() + 1, newByLevel.end(), [](size_t n) { return n > 0; }), 0);
        if (world == 1) {
            const std::set<std::string> weakest = {"orc", "goblin", "skeleton"};
            EXPECT_TRUE(std::includes(weakest.begin(), weakest.end(), firstLevel.begin(), firstLevel.end()))
                << "the first level brings only the weakest kinds";
        }
    }
}

TEST(LevelDataTest, EveryAdventureSegmentOfTheNonBossLevelsIsPresentWithoutCategory) {
    int count = 0;
    for (int world = 1; world <= 4; ++world)
        for (int level = 1; level <= 9; ++level) {
            const int segments = (world == 1 && level == 8) ? 13 : 11;
            for (int n = 1; n <= segments; ++n) {
                const std::string name = "levels/W" + TwoDigits(world) + "_L" + TwoDigits(level) + "_T" + TwoDigits(n);
                auto it = Segments().find(name);
                ASSERT_NE(it, Segments().end()) << name;
                EXPECT_FALSE(it->second.props.count("category")) << name;
                EXPECT_FALSE(it->second.props.count("rank")) << name;
                ++count;
            }
        }
    EXPECT_EQ(count, 398);
}

TEST(LevelDataTest, BothResolutionsHoldTheSameSegments) {
    for (const auto& [path, map] : Segments()) {
        auto a = packtest::ReadFile(TilesetsDir("ipad") + "/" + path + ".tmx");
        auto b = packtest::ReadFile(TilesetsDir("ipadhd") + "/" + path + ".tmx");
        ASSERT_TRUE(a && b) << path;
        EXPECT_EQ(*a, *b) << path;
    }
}

}  // namespace
