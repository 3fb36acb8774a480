// The generated resource pack, checked file by file at the format level: every listed file exists
// and parses, frames lie inside their atlases, figures are consistent, fonts cover the text tables,
// sounds decode to their listed lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Resources/PackFiles.h"

using namespace packtest;
namespace fs = std::filesystem;

namespace {

// Walks the pack's manifest and compares each entry with the files it names, reading them with the
// small parsers of PackFiles.h instead of the engine's loaders. The manifest is parsed once for
// the whole suite into the shared s_index, and the tests only read it through Index(), so they may
// run in any order. Because that reference is const, a missing key yields a null value and is not
// added, and a loop over it simply runs zero times. That is why most tests assert a size before
// they loop.
class PackFormatTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_index = new Json::Value(LoadIndex()); }
    static void TearDownTestSuite() {
        delete s_index;
        s_index = nullptr;
    }
    const Json::Value& Index() const { return *s_index; }
    // JsonCpp returns member names in sorted order, so the first test can compare this with a
    // fixed list in which "ipad" comes before "ipadhd".
    std::vector<std::string> Resolutions() const { return Index()["resolutions"].getMemberNames(); }
    // The result ends in a slash, so callers append a file name directly.
    std::string Dir(const std::string& res) const { return ResourcesDir() + "/" + res + "/"; }
    static Json::Value* s_index;
};
Json::Value* PackFormatTest::s_index = nullptr;

TEST_F(PackFormatTest, IndexListsBothResolutionsAndEveryFileExists) {
    ASSERT_TRUE(Index().isObject()) << "no pack_index.json in " << ResourcesDir();
    ASSERT_EQ(Resolutions(), (std::vector<std::string>{"ipad", "ipadhd"}));
    std::map<std::string, std::set<std::string>> perRes;
    for (const auto& f : Index()["files"]) {
        std::string rel = f.asString();
        EXPECT_TRUE(fs::is_regular_file(ResourcesDir() + "/" + rel)) << rel;
        // The first slash parts the resolution folder from the rest: "ipad/fonts/basic.fnt" goes
        // into the set for "ipad" as "fonts/basic.fnt". With the folder stripped, the two sets can
        // be compared as they are.
        auto slash = rel.find('/');
        perRes[rel.substr(0, slash)].insert(rel.substr(slash + 1));
    }
    EXPECT_EQ(perRes["ipad"], perRes["ipadhd"]) << "both resolution folders hold the same names";
    // Files that do not depend on pixels are byte-identical in both folders.
    for (const auto& f : Index()["common_files"]) {
        auto a = ReadFile(Dir("ipad") + f.asString());
        auto b = ReadFile(Dir("ipadhd") + f.asString());
        // Fatal, because the next line dereferences both results and a file that could not be read
        // has none.
        ASSERT_TRUE(a && b) << f.asString();
        EXPECT_EQ(*a, *b) << f.asString();
    }
}

TEST_F(PackFormatTest, SheetsMatchTheirPlistsAndAtlases) {
    const Json::Value& sheets = Index()["sheets"];
    // A lower bound, so that a manifest without sheets fails here and does not pass with nothing
    // checked.
    ASSERT_GE(sheets.size(), 15u);
    for (const std::string& res : Resolutions()) {
        // Pixels per design point in this folder. The manifest lists frame sizes in points, while
        // plists and pictures are in pixels.
        const double scale = Index()["resolutions"][res].asDouble();
        const int maxSide = res == "ipad" ? 4096 : 8192;
        for (const std::string& sheet : sheets.getMemberNames()) {
            SCOPED_TRACE(res + "/" + sheet);
            std::string error;
            auto plist = ParsePlist(Dir(res) + sheet + ".plist", error);
            ASSERT_TRUE(plist) << error;
            const PlistValue* frames = plist->Find("frames");
            const PlistValue* meta = plist->Find("metadata");
            ASSERT_TRUE(frames && meta);
            // These have to be fatal: the lines below follow the returned pointers without another
            // test.
            ASSERT_TRUE(meta->Find("format") && meta->Find("textureFileName") && meta->Find("size"));
            EXPECT_EQ(meta->Find("format")->text, "2");
            EXPECT_EQ(meta->Find("textureFileName")->text, sheet + ".png");
            int w = 0, h = 0;
            ASSERT_TRUE(PngSize(Dir(res) + sheet + ".png", w, h));
            // The plist repeats the atlas size as text. It must equal the size read from the
            // picture itself, as the bounds checks below use w and h from the picture.
            EXPECT_EQ(Numbers(meta->Find("size")->text), (std::vector<double>{double(w), double(h)}));
            EXPECT_LE(w, maxSide);
            EXPECT_LE(h, maxSide);

            const Json::Value& listed = sheets[sheet]["frames"];
            std::set<std::string> inPlist;
            for (const auto& [name, f] : frames->dict) {
                inPlist.insert(name);
                // This shows that each plist frame is listed. The size comparison after the loop
                // supplies the other direction.
                ASSERT_TRUE(listed.isMember(name)) << "frame not in the manifest: " << name;
                const PlistValue* rect = f.Find("frame");
                ASSERT_TRUE(rect && f.Find("offset") && f.Find("rotated") && f.Find("sourceSize") &&
                            f.Find("sourceColorRect")) << name;
                // The four numbers are x, y, width and height in atlas pixels, in that order.
                auto r = Numbers(rect->text);
                ASSERT_EQ(r.size(), 4u) << name;
                EXPECT_GE(r[0], 0) << name;
                EXPECT_GE(r[1], 0) << name;
                // Touching the edge is allowed: in an atlas 4096 wide, a frame at x 4000 may be 96
                // wide, since 4000 + 96 = 4096, but not 97.
                EXPECT_LE(r[0] + r[2], w) << name << " leaves the atlas";
                EXPECT_LE(r[1] + r[3], h) << name << " leaves the atlas";
                // The bounds above take r[2] as the width and r[3] as the height in the atlas,
                // which holds only for frames that are stored unrotated.
                EXPECT_EQ(f.Find("rotated")->text, "0") << name;
                // The source size equals the packed size, so no transparent border has been
                // trimmed from a frame.
                EXPECT_EQ(Numbers(f.Find("sourceSize")->text), (std::vector<double>{r[2], r[3]})) << name;
                // pixel size = design points x the folder's pixels per point
                EXPECT_NEAR(r[2], std::max(1.0, std::round(listed[name][0].asDouble() * scale)), 1.0) << name;
                // A side never rounds down to nothing. With 2 pixels per point, 10.3 points give
                // round(20.6) = 21, and 20 to 22 pass; 0.1 points give round(0.2) = 0, which max
                // raises to 1. The tolerance of one pixel leaves room for another way of rounding.
                EXPECT_NEAR(r[3], std::max(1.0, std::round(listed[name][1].asDouble() * scale)), 1.0) << name;
            }
            // All names in the plist are already known to be listed, so equal counts mean that the
            // two sets are the same.
            EXPECT_EQ(inPlist.size(), listed.size()) << "every manifest frame is in the plist";
        }
    }
}

TEST_F(PackFormatTest, FrameNamesAreUniqueAcrossSheetsThatCanBeLoadedTogether) {
    // Zone sheets are never loaded together and share one name set; every other pair can be.
    std::map<std::string, std::string> owner;
    std::set<std::string> zoneNames;
    std::vector<std::set<std::string>> zoneSets;
    const Json::Value& sheets = Index()["sheets"];
    for (const std::string& sheet : sheets.getMemberNames()) {
        std::set<std::string> names;
        for (const std::string& f : sheets[sheet]["frames"].getMemberNames()) names.insert(f);
        if (sheets[sheet]["zone"].asBool()) {
            zoneSets.push_back(names);
            zoneNames.insert(names.begin(), names.end());
            continue;
        }
        for (const std::string& f : names) {
            // emplace leaves an existing entry alone, so when fresh is false, it->second still
            // names the earlier sheet and the message can give both.
            auto [it, fresh] = owner.emplace(f, sheet);
            EXPECT_TRUE(fresh) << f << " in " << it->second << " and " << sheet;
        }
    }
    // Fatal, as front() on the next line needs at least one set.
    ASSERT_EQ(zoneSets.size(), 4u);
    for (const auto& s : zoneSets) EXPECT_EQ(s, zoneSets.front()) << "zone sheets carry the same names";
    // GoogleTest evaluates the streamed message only when the check fails. The lookup owner[f]
    // therefore adds no zone name to owner while the check holds.
    for (const std::string& f : zoneNames) EXPECT_FALSE(owner.count(f)) << f << " in a zone sheet and " << owner[f];
    // A skin shows every cached frame that begins with its prefix: only its own frames may.
    std::set<std::string> all = zoneNames;
    for (const auto& [f, s] : owner) all.insert(f);
    // Each member of "skins" is a prefix, and its value lists the frames that belong to that skin.
    // The search covers zone and other frames together, since a collision may come from either.
    for (const std::string& prefix : Index()["skins"].getMemberNames()) {
        std::set<std::string> own;
        for (const auto& f : Index()["skins"][prefix]) own.insert(f.asString());
        for (const std::string& f : all)
            if (f.compare(0, prefix.size(), prefix) == 0) {
                EXPECT_TRUE(own.count(f)) << f << " collides with skin " << prefix;
            }
    }
}

// Sprites that share a batch (one texture per layer depth) must come from one sheet: every figure
// and sprite of the level's game layer from "characters", everything on the tile and background
// layers from the zone sheets, frames used after their sheet's group is released elsewhere.
TEST_F(PackFormatTest, FramesLiveInTheSheetTheirBatchUses) {
    // The sheet is either a sheet's own name or the word "zone", which stands for all sheets that
    // the manifest marks as zone sheets.
    struct Placement { const char* frame; const char* sheet; };
    static const Placement kFrames[] = {
        {"hero_torso.png", "characters"}, {"enemy_orc_head.png", "characters"}, {"immortal.png", "characters"},
        {"blast_01.png", "characters"}, {"arrow_01.png", "characters"}, {"arrow_Blood.png", "characters"},
        {"star_front.png", "characters"}, {"enemy_scorpion_claw_up.png", "characters"},
        {"coachman/enemy_goblin_torso.png", "characters"}, {"Worker/enemy_goblin_head_eyes.png", "characters"},
        {"Outfit_jaws/enemy_electric_eye_jaw.png", "characters"}, {"lightning_bolt.png", "characters"},
        {"tile_base.png", "zone"}, {"transparent.png", "zone"}, {"decor_rope.png", "zone"}, {"s_01_01.png", "zone"},
        {"fog.png", "zone"}, {"circular_saw.png", "zone"}, {"construction_02.png", "zone"},
        {"bear_trap_base_Blood.png", "zone"}, {"pikes_base_blood.png", "zone"}, {"ignis_crystal.png", "zone"},
        {"colectible_stone_light.png", "zone"}, {"stone_01.png", "zone"}, {"totem_head.png", "zone"},
        {"exclamation_mark.png", "ui"}, {"adv_star_off.png", "ui"}, {"adv_star_on.png", "ui"}, {"sale_badge.png", "ui"},
        {"Buttons/btn_block_on.png", "ui"}, {"splash_tile.png", "splash"}, {"loading_front.png", "splash"},
        {"map.png", "adventure"}, {"dot.png", "adventure"}, {"transparent_button.png", "mainmenu"},
    };
    const Json::Value& sheets = Index()["sheets"];
    for (const Placement& p : kFrames) {
        // Gathers every sheet that holds the frame, not just the first, so a frame that is also
        // packed into a second sheet fails as well as one that is in none.
        std::vector<std::string> holders;
        for (const std::string& s : sheets.getMemberNames()) {
            if (sheets[s]["frames"].isMember(p.frame)) holders.push_back(sheets[s]["zone"].asBool() ? "zone" : s);
        }
        std::sort(holders.begin(), holders.end());
        // std::unique drops only neighbouring repeats, hence the sort before it. A frame held by
        // four zone sheets gives "zone" four times and ends as one entry, while one held by
        // "characters" and a zone sheet keeps two and fails.
        holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
        EXPECT_EQ(holders, std::vector<std::string>{p.sheet}) << p.frame;
    }
    // Intro parts are spread over the six story sheets, none elsewhere.
    for (const std::string& part : Index()["figures"]["intro"]["parts"].getMemberNames()) {
        std::string sheet = Index()["figures"]["intro"]["parts"][part]["sheet"].asString();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(sheet.rfind("intro_", 0), 0u) << part;
    }
    for (const std::string& figure : Index()["figures"].getMemberNames()) {
        static const std::set<std::string> kZoneFigures = {"construction", "bear_trap", "pikes", "teleport", "ignis"};
        std::string sheet = Index()["figures"][figure]["sheet"].asString();
        // The intro has no single sheet to compare; its parts have been checked one by one above.
        if (figure == "intro") continue;
        EXPECT_EQ(sheet, kZoneFigures.count(figure) ? "zone" : "characters") << figure;
    }
}

// Animations whose frame callbacks or hit frames the game relies on: at least this many frames.
struct MinimumFrames {
    const char* figure;
    // Written without the frame rate, in the form that NormaliseName returns, because the counts
    // are looked up under that form.
    const char* animation;
    // A lower bound, not an exact length: an animation may grow, but one that gets shorter than
    // this fails.
    int frames;
};
// An entry must match both the figure and the animation exactly. The same animation name can occur
// under two figures, as "wasp_battle_attack" does for the two wasps, and each is checked
// separately.
const MinimumFrames kMinimumFrames[] = {
    {"hero", "running_move", 21},        {"hero", "running_climb_2a", 7},   {"hero", "running_climb_2b", 7},
    {"hero", "running_climb_3a", 14},    {"hero", "running_climb_4a", 24},  {"hero", "running_climb_5a", 27},
    {"hero", "running_touch", 31},       {"hero", "running_stand_attack", 9}, {"hero", "walking_attack_b", 8},
    {"hero", "running_jump_attack", 5},  {"orc", "orc_battle_atack_a", 15}, {"orc", "zombie_battle_attack_a", 31},
    {"ogre", "ogre_battle_attack_b", 19}, {"ogre", "troll_battle_attack_c", 13}, {"ogre", "yeti_battle_attack_b", 26},
    {"ogre", "minotaur_battle_prepare_for_run", 52}, {"ogre", "skeleton_ogre_trip", 7},
    {"goblin", "goblin_battle_attack_c", 22}, {"goblin", "goblin_battle_attack_d", 22},
    {"goblin", "goblin_battle_idle_a", 29}, {"goblin", "goblin_battle_idle_c_boost", 10},
    {"darknight", "darknight_battle_attack_a", 39}, {"darknight", "darknight_battle_attack_b", 44},
    {"darknight", "eldar_battle_attack_c", 29}, {"darknight", "eldar_battle_attack_b", 27},
    {"gargoyle", "gargoyle_battle_attack_a", 6}, {"wasp_big", "wasp_battle_attack", 15},
    {"wasp_small", "wasp_battle_attack", 15}, {"electric_eye", "electric_eye_attack", 55},
    {"electric_eye", "feeler_attack", 3}, {"scorpion", "scorpion_battle_attack_a", 28},
    {"scorpion", "scorpion_battle_attack_c", 28}, {"lightning_effect", "lightning_effect", 3},
    {"lightning_effect", "totem_teleport", 5}, {"bear_trap", "beartrap", 3}, {"pikes", "pikes", 2},
    {"ignis", "ignis_1b", 2},
};

TEST_F(PackFormatTest, FiguresAreConsistentInBothForms) {
    const Json::Value& figures = Index()["figures"];
    ASSERT_EQ(figures.size(), 21u);
    const std::string dir = Dir("ipad");
    // Frame count by figure and then by normalised animation name. It is filled while the figures
    // are read and compared with kMinimumFrames once all of them are in.
    std::map<std::string, std::map<std::string, int>> frameCounts;
    for (const std::string& name : figures.getMemberNames()) {
        SCOPED_TRACE(name);
        std::string error;
        // Each figure is stored twice, as binary and as XML. Both forms are read here so that the
        // rest of the loop can check the binary one in depth and hold the XML against it.
        auto sheets = ReadSheetsBinary(dir + name + "_sheets.bin", error);
        ASSERT_TRUE(sheets) << error;
        auto anims = ReadAnimationsBinary(dir + name + "_animations.bin", error);
        ASSERT_TRUE(anims) << error;
        auto sheetsXml = ReadSheetsXml(dir + name + "_sheets.xml", error);
        ASSERT_TRUE(sheetsXml) << error;
        auto animsXml = ReadAnimationsXml(dir + name + "_animations.xml", error);
        ASSERT_TRUE(animsXml) << error;
        EXPECT_EQ(sheets->sheets, sheetsXml->sheets) << "XML and binary sheets differ";

        std::set<std::string> sheetNames, parts;
        for (const auto& [sheet, entries] : sheets->sheets) {
            // Sheet names are normalised in the same way as the animation names below, otherwise a
            // rate carried by one of them would keep the two from matching.
            sheetNames.insert(NormaliseName(sheet));
            for (const auto& e : entries) parts.insert(e.first);
        }
        // Every part's frame is in the sheet(s) the figure is drawn from.
        for (const std::string& part : parts) {
            std::string sheet = figures[name]["parts"][part]["sheet"].asString();
            // A part that the manifest does not know gives a null value, which reads as an empty
            // string and stops the test here.
            ASSERT_FALSE(sheet.empty()) << part;
            for (const std::string& s : Index()["sheets"].getMemberNames()) {
                // A part on the "zone" sheet must be present in every zone sheet, since any of
                // them may be the one loaded. Other parts are looked up only in the sheet they
                // name.
                bool drawnFrom = s == sheet || (sheet == "zone" && Index()["sheets"][s]["zone"].asBool());
                if (drawnFrom) {
                    EXPECT_TRUE(Index()["sheets"][s]["frames"].isMember(part + ".png")) << part << " in " << s;
                }
            }
        }
        // The two lists are compared by position, so they need the same length before animsXml is
        // indexed with i. The order of animations must agree as well.
        ASSERT_EQ(anims->size(), animsXml->size());
        for (size_t i = 0; i < anims->size(); ++i) {
            const FigureAnimation& a = (*anims)[i];
            // Starts at 0, so a name from which no rate is read cannot pass as 30.
            double rate = 0;
            std::string canonical = NormaliseName(a.name, &rate);
            EXPECT_EQ(rate, 30) << a.name << " carries its rate";
            EXPECT_TRUE(sheetNames.count(canonical)) << "no sheet for animation " << a.name;
            EXPECT_GE(a.frameCount, 1) << a.name;
            EXPECT_FALSE(a.tracks.empty()) << a.name;
            for (const auto& [part, keys] : a.tracks) {
                EXPECT_TRUE(parts.count(part)) << a.name << " moves unknown part " << part;
                // Tracks are dense: each part has one key for each frame, with no gaps to be
                // filled in between.
                EXPECT_EQ(static_cast<int>(keys.size()), a.frameCount) << a.name << "/" << part;
            }
            const FigureAnimation& x = (*animsXml)[i];
            EXPECT_EQ(x.name, a.name);
            EXPECT_EQ(x.frameCount, a.frameCount);
            // Fatal, like the check on the key counts below, because the loops take their limits
            // from the binary form and index the XML form with them.
            ASSERT_EQ(x.tracks.size(), a.tracks.size()) << a.name;
            for (size_t t = 0; t < a.tracks.size(); ++t) {
                ASSERT_EQ(x.tracks[t].second.size(), a.tracks[t].second.size());
                // A key holds six numbers. They are compared within 0.01, so the decimal text need
                // not reproduce the binary floats to the last bit.
                for (size_t k = 0; k < a.tracks[t].second.size(); ++k)
                    for (int v = 0; v < 6; ++v)
                        EXPECT_NEAR(x.tracks[t].second[k][v], a.tracks[t].second[k][v], 0.01f)
                            << a.name << "/" << a.tracks[t].first << " key " << k;
            }
            frameCounts[name][canonical] = a.frameCount;
        }
        // A humanoid stands on its origin, where its character's body has its feet: standing or
        // running, every part's top-left corner (y down) lies above it.
        if (figures[name]["layout"].asString() == "humanoid") {
            for (const FigureAnimation& a : *anims) {
                const auto has = [&a](const char* word) { return a.name.find(word) != std::string::npos; };
                // Attacks are left out even when their names contain a walking word:
                // "walking_attack_b" is skipped, while "goblin_battle_idle_a" and "running_move"
                // are checked. Climbs and jumps match none of the words.
                const bool upright = (has("idle") || has("walk") || has("running_move")) && !has("attack");
                if (!upright) continue;
                for (const auto& [part, keys] : a.tracks) {
                    // Only the first key is looked at, so a part may dip lower later in the
                    // animation. With y pointing down, a negative value lies above the origin.
                    EXPECT_LT(keys.front()[1], 0.0f) << a.name << "/" << part << " starts below the feet";
                }
            }
        }
        // The lightning strikes onto its origin (the hero's feet, the totem's head) and ends there:
        // no part of it reaches below that point (y down, 0.140625 design points per file unit).
        if (name == "lightning_effect") {
            // Turns file units into design points for this figure. At a scale of 1, a y of -320
            // becomes -320 x 0.140625 = -45 points.
            const double unit = 0.140625 * figures[name]["scale"].asDouble();
            for (const FigureAnimation& a : *anims)
                for (const auto& [part, keys] : a.tracks) {
                    const double height = figures[name]["parts"][part]["size"][1].asDouble();
                    // The top edge plus the scaled height gives the bottom edge. A part 45 points
                    // high at -45 ends at 0 with a vertical scale of 1 and passes; at a scale of
                    // 1.1 it ends at 4.5 and fails. Half a point is tolerated.
                    for (const auto& k : keys)
                        EXPECT_LE(k[1] * unit + height * k[3], 0.5) << a.name << "/" << part << " reaches below the point struck";
                }
        }
        // A looping or moving animation must actually move something.
        for (const FigureAnimation& a : *anims) {
            // A single frame is a still pose and has nothing to compare with.
            if (a.frameCount < 2) continue;
            bool moves = false;
            // Each key is compared with the first key of its own track. One value of one part that
            // changes by more than 0.001 is enough to count as motion.
            for (const auto& [part, keys] : a.tracks)
                for (const auto& k : keys)
                    for (int v = 0; v < 6; ++v) moves = moves || std::fabs(k[v] - keys.front()[v]) > 1e-3;
            EXPECT_TRUE(moves) << a.name << " shows no motion";
        }
    }
    for (const MinimumFrames& m : kMinimumFrames) {
        // The count is tested before the value is read, because operator[] would quietly add a
        // missing animation with 0 frames and hide that the name is absent.
        ASSERT_TRUE(frameCounts[m.figure].count(m.animation)) << m.figure << ": no " << m.animation;
        EXPECT_GE(frameCounts[m.figure][m.animation], m.frames) << m.figure << ": " << m.animation;
    }
}

TEST_F(PackFormatTest, BonesFilesNameRealBonesAndParts) {
    const Json::Value& bones = Index()["bones"];
    ASSERT_EQ(bones.size(), 21u);
    for (const std::string& name : bones.getMemberNames()) {
        SCOPED_TRACE(name);
        auto text = ReadFile(Dir("ipad") + name + "_bones.xml");
        ASSERT_TRUE(text);
        // The parser is told not to use the network. The document it returns belongs to this test
        // and is released with xmlFreeDoc further down.
        xmlDoc* doc = xmlReadMemory(text->data(), static_cast<int>(text->size()), nullptr, nullptr, XML_PARSE_NONET);
        ASSERT_TRUE(doc);
        xmlNode* root = xmlDocGetRootElement(doc);
        ASSERT_STREQ(reinterpret_cast<const char*>(root->name), "bones");
        std::map<std::string, std::string> config;
        std::set<std::string> boneKeys;
        std::map<std::string, std::string> parentOf;  // a bone listed under another hangs from it
        for (xmlNode* s = root->children; s; s = s->next) {
            // Line breaks and blanks between elements are nodes of their own in libxml2, so each
            // level skips whatever is not an element.
            if (s->type != XML_ELEMENT_NODE) continue;
            std::string section = reinterpret_cast<const char*>(s->name);
            for (xmlNode* c = s->children; c; c = c->next) {
                if (c->type != XML_ELEMENT_NODE) continue;
                // Reads an attribute of the current element; a missing one gives an empty string.
                // xmlGetProp hands over a copy that the caller must free, so the text is moved
                // into a std::string first.
                auto prop = [&](const char* k) {
                    xmlChar* v = xmlGetProp(c, reinterpret_cast<const xmlChar*>(k));
                    std::string r = v ? reinterpret_cast<const char*>(v) : "";
                    xmlFree(v);
                    return r;
                };
                if (section == "config") config[prop("key")] = prop("value");
                if (section == "skeleton") {
                    boneKeys.insert(prop("key"));
                    EXPECT_FALSE(prop("type").empty()) << prop("key");
                    // The scale holds two numbers and neither may be 0, or the bone's ragdoll box
                    // would have no extent in that direction.
                    auto scale = Numbers(prop("scale"));
                    ASSERT_EQ(scale.size(), 2u) << prop("key");
                    EXPECT_TRUE(scale[0] != 0 && scale[1] != 0) << "zero ragdoll box for " << prop("key");
                    EXPECT_NE(prop("offset").find(','), std::string::npos);
                    for (xmlNode* part = c->children; part; part = part->next) {
                        if (part->type != XML_ELEMENT_NODE) continue;
                        xmlChar* v = xmlGetProp(part, reinterpret_cast<const xmlChar*>("key"));
                        // Maps the child to the bone that lists it. These links are followed
                        // upwards below to prove that the skeleton is joined.
                        if (v) parentOf[reinterpret_cast<const char*>(v)] = prop("key");
                        xmlFree(v);
                    }
                }
            }
        }
        // Everything needed later has been copied into the maps and the set, so the tree can go
        // before the remaining checks.
        xmlFreeDoc(doc);
        if (config.count("pivot")) {
            EXPECT_NE(config["pivot"].find(','), std::string::npos);
        }
        // Bones and parts come from the file itself or from its template.
        std::string figure = bones[name]["figure"].asString();
        const Json::Value& parts = Index()["figures"][figure]["parts"];
        // A file that names a template takes its skeleton from there and must list no bones
        // itself. Any other file has to give its own root and scale.
        if (config.count("template")) {
            EXPECT_TRUE(bones.isMember(config["template"])) << "template " << config["template"];
            EXPECT_TRUE(boneKeys.empty());
        } else {
            ASSERT_TRUE(config.count("root") && config.count("scale"));
            EXPECT_TRUE(boneKeys.count(config["root"])) << "root is no bone";
            // The ragdoll holds together: every other bone hangs, through its parents, from the root.
            for (const std::string& bone : boneKeys) {
                // Climbs from parent to parent. If the root is a torso that lists an arm, and the
                // arm lists a hand, the hand reaches the root in two steps. A bone without a
                // parent stops at itself and fails. The limit on hops ends the walk when bones
                // list each other in a circle.
                std::string at = bone;
                for (int hops = 0; at != config["root"] && parentOf.count(at) && hops <= static_cast<int>(boneKeys.size()); ++hops)
                    at = parentOf[at];
                EXPECT_EQ(at, config["root"]) << bone << " is not joined to the root";
            }
        }
        if (config.count("weapon")) {
            EXPECT_TRUE(parts.isMember(config["weapon"])) << "weapon " << config["weapon"];
        }
        if (config.count("ragdoll")) {
            // The pose must be one of the animations that the manifest lists for this figure,
            // spelled exactly as there.
            bool found = false;
            for (const std::string& a : Index()["figures"][figure]["animations"].getMemberNames()) found |= a == config["ragdoll"];
            EXPECT_TRUE(found) << "ragdoll pose " << config["ragdoll"];
        }
    }
}

TEST_F(PackFormatTest, ParticlesHaveTheKeysTheEngineReadsAndATexture) {
    static const char* kKeys[] = {
        "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
        "emitterType", "blendFuncSource", "blendFuncDestination", "textureFileName", "startColorRed",
        "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceAlpha",
        "finishColorRed", "finishColorAlpha", "finishColorVarianceRed", "startParticleSize",
        "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "sourcePositionx",
        "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey", "rotationStart",
        "rotationStartVariance", "rotationEnd", "rotationEndVariance", "gravityx", "gravityy", "speed",
        "speedVariance", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
        "tangentialAccelVariance", "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond",
        "rotatePerSecondVariance"};
    // name, finite burst (duration > 0), minimum maxParticles
    struct Rule { const char* name; bool finite; int minParticles; };
    // Effects are named by their file name without folder and extension, the form used as the key
    // of byName.
    static const Rule kRules[] = {{"crystal_pick", true, 1}, {"mino01", true, 1}, {"mino02", true, 1},
                                  {"goblin_bomb2", true, 1}, {"goblin_smoke1", true, 1}, {"totem_city", false, 50},
                                  {"forest_flies", false, 1}, {"forest_wind", false, 1}, {"rain", false, 1}};
    std::map<std::string, const PlistValue*> byName;
    std::vector<PlistValue> keep;
    // byName points into keep, so keep must not move its elements while it grows. Reserving room
    // for all particles up front rules out a reallocation; without it the earlier pointers would
    // dangle.
    keep.reserve(Index()["particles"].size());
    ASSERT_EQ(Index()["particles"].size(), 18u);
    for (const auto& p : Index()["particles"]) {
        std::string rel = p.asString();
        SCOPED_TRACE(rel);
        std::string error;
        auto plist = ParsePlist(Dir("ipad") + rel, error);
        ASSERT_TRUE(plist) << error;
        for (const char* k : kKeys) EXPECT_TRUE(plist->Find(k)) << "missing " << k;
        EXPECT_EQ(plist->Find("emitterType")->text, "0");
        EXPECT_NE(plist->Find("blendFuncDestination")->text, "0") << "a GL_ZERO destination collides in batches";
        // The texture is named relative to the plist's own folder, so "particles/rain.plist" looks
        // for its picture in "particles/".
        std::string texture = fs::path(rel).parent_path().string() + "/" + plist->Find("textureFileName")->text;
        // The description is read from one folder only, but its picture has to be present in both.
        for (const std::string& res : Resolutions()) {
            int w = 0, h = 0;
            EXPECT_TRUE(PngSize(Dir(res) + texture, w, h)) << res << "/" << texture;
        }
        keep.push_back(*plist);
        byName[fs::path(rel).stem().string()] = &keep.back();
    }
    for (const Rule& r : kRules) {
        ASSERT_TRUE(byName.count(r.name)) << r.name;
        // An endless effect is written as exactly -1 and a burst as a positive time, so a duration
        // of 0 fits neither rule.
        double duration = std::stod(byName[r.name]->Find("duration")->text);
        if (r.finite) {
            EXPECT_GT(duration, 0) << r.name;
        }
        else EXPECT_EQ(duration, -1) << r.name;
        EXPECT_GE(std::stoi(byName[r.name]->Find("maxParticles")->text), r.minParticles) << r.name;
    }
    // The minotaur's stamp raises its dust from the ground line: none of it is thrown into the ground.
    const PlistValue* dust = byName["mino01"];
    const double angle = std::stod(dust->Find("angle")->text), spread = std::stod(dust->Find("angleVariance")->text);
    // Directions vary by the spread to both sides, and 0 to 180 degrees is the upper half circle.
    // An angle of 90 with a spread of 60 covers 30 to 150 and passes; a spread of 100 would reach
    // -10 and fail.
    EXPECT_GE(angle - spread, 0.0);
    EXPECT_LE(angle + spread, 180.0);
    EXPECT_EQ(std::stod(dust->Find("sourcePositionVariancey")->text), 0.0);
}

// Collects the characters used by the game's text tables. An empty language means all tables but
// the Chinese, Japanese and Korean ones; otherwise only the named language is read. Without the
// folder the result is empty, and the fonts are then held to the fixed ranges alone.
std::set<uint32_t> TextTableCodePoints(const std::string& language) {
    std::set<uint32_t> out;
    const fs::path dir = SourceDir() + "/Game/Texts";
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string file = e.path().filename().string();
        // The language is whatever stands before "Texts.". The length limit drops a bare "Texts.h"
        // with its 7 characters, while "Texts.cpp" has 9 and passes with an empty language, which
        // counts among the western tables.
        if (file.size() < 9 || file.find("Texts.") == std::string::npos) continue;
        std::string lang = file.substr(0, file.find("Texts."));
        bool cjk = lang == "Chinese" || lang == "Japanese" || lang == "Korean";
        // The condition says which files to skip: the three East Asian ones when no language is
        // asked for, or else every file of another language.
        if (language.empty() ? cjk : lang != language) continue;
        auto text = ReadFile(e.path().string());
        if (text) {
            auto cps = LiteralCodePoints(*text);
            out.insert(cps.begin(), cps.end());
        }
    }
    return out;
}

TEST_F(PackFormatTest, FontsParseAndCoverEveryCharacterOfTheirTextTables) {
    std::set<uint32_t> western;
    for (uint32_t c = 0x20; c < 0x7F; ++c) western.insert(c);
    for (uint32_t c = 0xA1; c < 0x180; ++c) western.insert(c);     // Latin-1, Latin Extended-A (Czech, Turkish)
    for (uint32_t c = 0x410; c < 0x450; ++c) western.insert(c);    // Russian
    // The letters Ё and ё lie outside the Russian range above. The others are the two dashes, the
    // curly apostrophe and the ellipsis.
    western.insert({0x401, 0x451, 0x2013, 0x2014, 0x2019, 0x2026});
    auto tables = TextTableCodePoints("");
    western.insert(tables.begin(), tables.end());
    // Pairs a file suffix with the language whose table that font must cover in addition. The
    // plain font has no suffix and no extra language.
    const std::pair<const char*, const char*> kVariants[] = {{"", ""}, {"_zh", "Chinese"}, {"_jp", "Japanese"},
                                                              {"_kr", "Korean"}};
    for (const std::string& res : Resolutions()) {
        for (const char* base : {"basic", "small", "title"}) {
            for (const auto& [suffix, language] : kVariants) {
                std::string file = std::string("fonts/") + base + suffix + ".fnt";
                SCOPED_TRACE(res + "/" + file);
                std::string error;
                auto fnt = ParseFnt(Dir(res) + file, error);
                ASSERT_TRUE(fnt) << error;
                EXPECT_EQ(fnt->pages, 1);
                int w = 0, h = 0;
                ASSERT_TRUE(PngSize(Dir(res) + "fonts/" + fnt->pageFile, w, h)) << fnt->pageFile;
                // Glyph positions are given against the size stated in the font file, so it has to
                // be the true size of the page picture.
                EXPECT_EQ(w, fnt->scaleW);
                EXPECT_EQ(h, fnt->scaleH);
                EXPECT_LE(std::max(w, h), 4096);
                int tallest = 0;
                for (const auto& [id, c] : fnt->chars) {
                    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= w && c.y + c.height <= h) << "glyph " << id;
                    EXPECT_EQ(c.page, 0);
                    tallest = std::max(tallest, c.height);
                }
                ASSERT_TRUE(fnt->chars.count(' '));
                EXPECT_GT(fnt->chars[' '].xadvance, 0) << "blanks are measured";
                if (std::string(base) == "basic") {
                    // The division is on integers and rounds down: with a tallest glyph of 31, 31
                    // * 3 / 2 = 46 is the smallest line height that passes.
                    EXPECT_GE(fnt->lineHeight, tallest * 3 / 2) << "message boxes step half a line";
                }
                // The East Asian fonts need the whole western set as well as their own characters,
                // so mixed text finds all its glyphs in one font.
                std::set<uint32_t> need = western;
                if (*language) {
                    auto own = TextTableCodePoints(language);
                    need.insert(own.begin(), own.end());
                }
                int missing = 0;
                for (uint32_t cp : need)
                    if (!fnt->chars.count(cp) && cp != 0xFEFF && ++missing <= 10) ADD_FAILURE() << "no glyph U+" << std::hex << cp;
                EXPECT_EQ(missing, 0);
            }
        }
    }
}

TEST_F(PackFormatTest, SoundsAndMusicDecodeToTheirListedLength) {
    ASSERT_GE(Index()["sounds"].size(), 147u);
    ASSERT_EQ(Index()["music"].size(), 7u);
    std::vector<std::pair<std::string, double>> all;
    // A sound is an object with a "seconds" member, while a piece of music is listed as a bare
    // number.
    for (const std::string& name : Index()["sounds"].getMemberNames())
        all.emplace_back(name, Index()["sounds"][name]["seconds"].asDouble());
    for (const std::string& name : Index()["music"].getMemberNames()) all.emplace_back(name, Index()["music"][name].asDouble());
    for (const auto& [name, seconds] : all) {
        double decoded = Mp3Seconds(Dir("ipad") + name + ".mp3");
        // At 44.1 kHz an MP3 frame of 1152 samples lasts about 0.026 seconds, so being one frame
        // off is tolerated and two frames, about 0.052, are not.
        EXPECT_NEAR(decoded, seconds, 0.03) << name << ".mp3";
        EXPECT_TRUE(fs::is_regular_file(Dir("ipadhd") + name + ".mp3")) << name;
    }
}

}  // namespace
