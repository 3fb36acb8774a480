// The pack's pictures read as what they are: figures hang together at their joints and stand on
// their feet, no frame is a flat panel with its name written on it, and the shop's goods each show
// their own thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Textures/Image.h"
#include "Resources/PackFiles.h"

using namespace packtest;

namespace {

constexpr double kArtUnit = 0.140625;   // design points per figure art unit at scale 1

struct Atlas {
    engine::Image image;
    std::map<std::string, std::vector<double>> rects;   // frame -> x, y, w, h in pixels
};

Atlas LoadAtlas(const std::string& dir, const std::string& sheet) {
    Atlas atlas;
    std::string error;
    EXPECT_TRUE(engine::LoadImageFile(dir + sheet + ".png", atlas.image, &error)) << sheet << ": " << error;
    auto plist = ParsePlist(dir + sheet + ".plist", error);
    EXPECT_TRUE(plist) << error;
    if (!plist) return atlas;
    if (const PlistValue* frames = plist->Find("frames"))
        for (const auto& [name, f] : frames->dict)
            if (const PlistValue* r = f.Find("frame")) atlas.rects[name] = Numbers(r->text);
    return atlas;
}

// The ground mass's numbered tiles, "A_01_01.png" to "D_99_99.png": plain fills by design.
bool IsGroundMassFrame(std::string_view base) {
    const auto digit = [&](size_t i) { return base[i] >= '0' && base[i] <= '9'; };
    return base.size() == 11 && base[0] >= 'A' && base[0] <= 'D' && base[1] == '_' && digit(2) && digit(3) &&
           base[4] == '_' && digit(5) && digit(6) && base.ends_with(".png");
}

// A name made of `prefix`, a word of lower-case letters and `suffix`.
bool IsWordBetween(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    const std::string_view word = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The shop's goods (weapons, outfit pieces, upgrades) and the shop's and achievements' tabs.
bool IsShopGoodOrTab(std::string_view name) {
    return name.starts_with("Outfit/") || name.starts_with("ShopItems/") || IsWordBetween(name, "Shop/shop_", "_off.png") ||
           IsWordBetween(name, "Shop/shop_sub_", "_off.png") || IsWordBetween(name, "Achievements/ach_", "_off.png");
}

// Alpha of the frame's pixel at a point given in design points from its top-left corner.
int AlphaAt(const Atlas& atlas, const std::string& frame, double xPt, double yPt, double pxPerPt) {
    auto it = atlas.rects.find(frame);
    if (it == atlas.rects.end()) return -1;
    const auto& r = it->second;
    const int x = int(std::clamp(std::floor(xPt * pxPerPt), 0.0, r[2] - 1)) + int(r[0]);
    const int y = int(std::clamp(std::floor(yPt * pxPerPt), 0.0, r[3] - 1)) + int(r[1]);
    return atlas.image.rgba[(size_t(y) * size_t(atlas.image.width) + size_t(x)) * 4 + 3];
}

// Every sheet but two of the four zone sheets, which share their drawers: the first and the swamp.
std::vector<std::string> SheetsToCheck(const Json::Value& sheets) {
    std::vector<std::string> out;
    bool zoneDone = false;
    for (const std::string& sheet : sheets.getMemberNames()) {
        if (sheets[sheet]["zone"].asBool()) {
            if (zoneDone && sheet != "swamp") continue;
            zoneDone = true;
        }
        out.push_back(sheet);
    }
    return out;
}

struct Placed {
    double x, y, sx, sy, rot;   // points, y down; rotation clockwise in degrees
    std::pair<double, double> World(double lx, double ly) const {
        const double a = rot * M_PI / 180.0;
        lx *= sx;
        ly *= sy;
        return {x + lx * std::cos(a) - ly * std::sin(a), y + lx * std::sin(a) + ly * std::cos(a)};
    }
};

class PackArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_index = new Json::Value(LoadIndex()); }
    static void TearDownTestSuite() {
        delete s_index;
        s_index = nullptr;
    }
    const Json::Value& Index() const { return *s_index; }
    std::string Ipad() const { return ResourcesDir() + "/ipad/"; }
    static Json::Value* s_index;
};
Json::Value* PackArtTest::s_index = nullptr;

TEST_F(PackArtTest, HeroPartsMeetAtTheirJointsAndHisSolesAreOnTheGround) {
    const Json::Value& hero = Index()["figures"]["hero"];
    const Json::Value& joints = hero["joints"];
    ASSERT_GE(joints.size(), 7u) << "head, arm, forearm, sword, pelvis, thigh and leg hang from their parents";
    std::string error;
    auto animations = ReadAnimationsBinary(Ipad() + "hero_animations.bin", error);
    ASSERT_TRUE(animations) << error;
    const double pxPerPt = Index()["resolutions"]["ipad"].asDouble();
    const Atlas atlas = LoadAtlas(Ipad(), "characters");
    const double s = kArtUnit * hero["scale"].asDouble();

    // The standing pose, and every frame of the run: the joints stay together while he moves.
    for (const char* name : {"running_stand", "running_move"}) {
        const FigureAnimation* anim = nullptr;
        for (const auto& a : *animations)
            if (NormaliseName(a.name) == name) anim = &a;
        ASSERT_NE(anim, nullptr) << name;
        const int frames = std::string(name) == "running_stand" ? 1 : anim->frameCount;
        for (int f = 0; f < frames; ++f) {
            SCOPED_TRACE(std::string(name) + " frame " + std::to_string(f));
            std::map<std::string, Placed> placed;
            for (const auto& [part, keys] : anim->tracks) {
                ASSERT_GT(keys.size(), size_t(f));
                const auto& k = keys[size_t(f)];
                placed[part] = {k[0] * s, k[1] * s, k[2] != 0 ? k[2] : 1.0, k[3] != 0 ? k[3] : 1.0, k[4]};
            }
            for (const Json::Value& j : joints) {
                const std::string part = j["part"].asString(), parent = j["parent"].asString();
                ASSERT_TRUE(placed.count(part) && placed.count(parent)) << part << " / " << parent;
                const auto a = placed[part].World(j["at"][0].asDouble(), j["at"][1].asDouble());
                const auto b = placed[parent].World(j["socket"][0].asDouble(), j["socket"][1].asDouble());
                EXPECT_LT(std::hypot(a.first - b.first, a.second - b.second), 1.0)
                    << part << " comes off " << parent;
                if (f == 0) {
                    // The pictures are drawn there too: both parts are solid at the joint.
                    EXPECT_GT(AlphaAt(atlas, part + ".png", j["at"][0].asDouble(), j["at"][1].asDouble(), pxPerPt),
                              128) << part << " is empty at its joint";
                    EXPECT_GT(AlphaAt(atlas, parent + ".png", j["socket"][0].asDouble(),
                                      j["socket"][1].asDouble(), pxPerPt),
                              128) << parent << " is empty where " << part << " hangs";
                }
            }
            if (std::string(name) == "running_stand") {
                // Standing, the sole is on the figure's origin: the line where his body meets the ground.
                const Json::Value& leg = hero["parts"]["hero_leg"]["size"];
                const Placed& p = placed["hero_leg"];
                const double sole = std::max(p.World(0, leg[1].asDouble()).second,
                                             p.World(leg[0].asDouble(), leg[1].asDouble()).second);
                EXPECT_NEAR(sole, 0.0, 1.0);
                const double head = placed["hero_head"].y;
                EXPECT_LT(head, -90.0) << "he stands upright, head well above his feet";
            }
        }
    }
}

TEST_F(PackArtTest, NoFrameIsAFlatPanel) {
    // A labelled placeholder is one fill with its name written over it: its most common colour
    // covers most of the picture. Drawn art is shaded. Only the frames the game tints or stretches
    // as plain colour are flat by design: the white fills and the black slopes of the ground mass,
    // and the black under a piece of a story picture drawn in front of its people.
    const std::set<std::string> flatByDesign = {"tile_base.png", "splash_tile.png", "intro_swamp_shallows_under.png"};
    std::vector<std::string> flat;
    for (const std::string& sheet : SheetsToCheck(Index()["sheets"])) {
        const Atlas atlas = LoadAtlas(Ipad(), sheet);
        ASSERT_FALSE(atlas.rects.empty()) << sheet;
        for (const auto& [name, r] : atlas.rects) {
            const std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
            if (flatByDesign.count(base) || IsGroundMassFrame(base)) continue;
            std::unordered_map<uint32_t, int> colours;
            int opaque = 0;
            for (int y = int(r[1]); y < int(r[1] + r[3]); ++y)
                for (int x = int(r[0]); x < int(r[0] + r[2]); ++x) {
                    const uint8_t* p = &atlas.image.rgba[(size_t(y) * size_t(atlas.image.width) + size_t(x)) * 4];
                    if (p[3] < 128) continue;
                    ++opaque;
                    ++colours[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
                }
            if (opaque < 16) continue;   // transparent holders and specks
            int top = 0;
            for (const auto& [c, n] : colours) top = std::max(top, n);
            if (top * 2 >= opaque) flat.push_back(sheet + ":" + name);
        }
    }
    EXPECT_TRUE(flat.empty()) << flat.size() << " frames are mostly one flat colour, e.g. " << flat.front();
}

TEST_F(PackArtTest, TheLoginButtonLeavesTheMiddleToItsCaption) {
    // The main menu centres its Login / Logout caption on the button, fitted to 65 points: that
    // band of the button's face is plain, with the mark beside it, not under the text.
    constexpr double kCaptionWidth = 65.0;
    const Atlas atlas = LoadAtlas(Ipad(), "ui");
    const double pxPerPt = 1024.0 / 480.0;
    for (const char* frame : {"Buttons/btn_facebook_login_off.png", "Buttons/btn_facebook_login_on.png"}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(atlas.rects.count(frame));
        const auto& r = atlas.rects.at(frame);
        const double w = r[2] / pxPerPt, h = r[3] / pxPerPt;
        ASSERT_GT(w, kCaptionWidth + 0.2 * h) << "the caption and the button's rim fit across it";
        int worst = 0;
        for (double y = 0.3 * h; y <= 0.7 * h; y += 0.5) {
            const auto pixel = [&](double x) {
                const int px = int(r[0]) + int(std::floor(x * pxPerPt));
                const int py = int(r[1]) + int(std::floor(y * pxPerPt));
                return &atlas.image.rgba[(size_t(py) * size_t(atlas.image.width) + size_t(px)) * 4];
            };
            const uint8_t* first = pixel(w / 2 - kCaptionWidth / 2);
            for (double x = w / 2 - kCaptionWidth / 2; x <= w / 2 + kCaptionWidth / 2; x += 0.5) {
                const uint8_t* p = pixel(x);
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(p[c]) - int(first[c])));
            }
        }
        EXPECT_LT(worst, 16) << "something is drawn where the caption goes";
    }
}

TEST_F(PackArtTest, FramesShownMirroredReadTheSameBothWaysUp) {
    // The splash lays a second copy of its stripes over the first, flipped top to bottom, and the
    // immortality glow is shown twice, once flipped: a picture with an up and a down would show
    // upside down there, so these are symmetric about their middle line.
    for (const auto& [sheet, frame] : std::vector<std::pair<std::string, std::string>>{
             {"splash", "paralax_stripes.png"}, {"characters", "immortal.png"}}) {
        SCOPED_TRACE(frame);
        const Atlas atlas = LoadAtlas(Ipad(), sheet);
        ASSERT_TRUE(atlas.rects.count(frame));
        const auto& r = atlas.rects.at(frame);
        const int w = int(r[2]), h = int(r[3]);
        double diff = 0, ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto at = [&](int yy) {
                    return &atlas.image.rgba[(size_t(r[1] + yy) * size_t(atlas.image.width) + size_t(r[0] + x)) * 4];
                };
                const uint8_t* a = at(y);
                const uint8_t* b = at(h - 1 - y);
                for (int c = 0; c < 4; ++c) diff += std::abs(int(a[c]) - int(b[c]));
                ink += a[3];
            }
        ASSERT_GT(ink, 0.0) << "the frame shows something";
        EXPECT_LT(diff / (double(w) * h * 4), 6.0) << "the picture differs from its mirror image";
    }
}

TEST_F(PackArtTest, WhiteTextReadsOnTheInsideOfTheMenuFrames) {
    // Every text on a framed panel (popups, menu pages, the achievements list, the in-game menus)
    // is white or light grey, so the frame's stretched centre and the goal rows' strip are dark:
    // white on them keeps a contrast of at least 4.5 to 1 on average and 3 to 1 at their lightest.
    const auto luminance = [](const uint8_t* p) {
        const auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
    };
    const auto contrastWithWhite = [](double l) { return 1.05 / (l + 0.05); };
    const Atlas atlas = LoadAtlas(Ipad(), "ui");
    for (const char* frame : {"ingame_menu_frame_04.png", "item_back.png"}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(atlas.rects.count(frame));
        const auto& r = atlas.rects.at(frame);
        double sum = 0, lightest = 0;
        int opaque = 0;
        for (int y = int(r[1]); y < int(r[1] + r[3]); ++y)
            for (int x = int(r[0]); x < int(r[0] + r[2]); ++x) {
                const uint8_t* p = &atlas.image.rgba[(size_t(y) * size_t(atlas.image.width) + size_t(x)) * 4];
                if (p[3] < 128) continue;
                const double l = luminance(p);
                sum += l;
                lightest = std::max(lightest, l);
                ++opaque;
            }
        ASSERT_GT(opaque, 0) << "the frame shows something";
        EXPECT_GE(contrastWithWhite(sum / opaque), 4.5);
        EXPECT_GE(contrastWithWhite(lightest), 3.0);
    }
}

TEST_F(PackArtTest, TheCheckedBoxShowsATickAndTheUncheckedOneIsEmpty) {
    // The check box's two states are its two frames ("on" is checked, not a pressed look): the
    // checked one carries a green tick in its box, the unchecked one no green at all.
    const Atlas atlas = LoadAtlas(Ipad(), "ui");
    const auto greenShare = [&](const char* frame) {
        EXPECT_TRUE(atlas.rects.count(frame)) << frame;
        if (!atlas.rects.count(frame)) return 0.0;
        const auto& r = atlas.rects.at(frame);
        int green = 0, all = 0;
        for (int y = int(r[1]); y < int(r[1] + r[3]); ++y)
            for (int x = int(r[0]); x < int(r[0] + r[2]); ++x) {
                const uint8_t* p = &atlas.image.rgba[(size_t(y) * size_t(atlas.image.width) + size_t(x)) * 4];
                ++all;
                if (p[3] > 128 && p[1] > p[0] + 40 && p[1] > p[2] + 40) ++green;
            }
        return all > 0 ? double(green) / all : 0.0;
    };
    EXPECT_GT(greenShare("Buttons/btn_checkbox_on.png"), 0.05);
    EXPECT_LT(greenShare("Buttons/btn_checkbox_off.png"), 0.005);
}

// The frame's pixels, row by row, as RGBA.
std::vector<uint8_t> FramePixels(const Atlas& atlas, const std::vector<double>& r) {
    std::vector<uint8_t> out;
    for (int y = int(r[1]); y < int(r[1] + r[3]); ++y)
        for (int x = int(r[0]); x < int(r[0] + r[2]); ++x) {
            const uint8_t* p = &atlas.image.rgba[(size_t(y) * size_t(atlas.image.width) + size_t(x)) * 4];
            out.insert(out.end(), p, p + 4);
        }
    return out;
}

TEST_F(PackArtTest, EveryNamedFrameIsDrawn) {
    // A frame left as a placeholder is a flat fill: one or a few colours, nothing standing out.
    // A drawn one has dozens of colours (its shading and edges) and a visible shape: a silhouette
    // against transparency, or light and dark parts. The exceptions are the frames the game fills,
    // tints or hides itself, the ground mass's flat slopes, the menu frame's plain stretched centre
    // (white text goes on it), strips too thin to hold a picture, and the swamp story's water drawn
    // in front of the zombie (a cut of the still water of its place, in the 16 levels a channel of its
    // sheet) with the black under it.
    const std::set<std::string> plainByDesign = {"transparent.png", "transparent_button.png", "splash_gradient.png",
                                                 "splash_tile.png", "tile_base.png", "ingame_menu_frame_04.png",
                                                 "intro_swamp_shallows.png", "intro_swamp_shallows_under.png"};
    const double pxPerPt = Index()["resolutions"]["ipad"].asDouble();
    std::vector<std::string> undrawn;
    for (const std::string& sheet : SheetsToCheck(Index()["sheets"])) {
        const Atlas atlas = LoadAtlas(Ipad(), sheet);
        ASSERT_FALSE(atlas.rects.empty()) << sheet;
        for (const auto& [name, r] : atlas.rects) {
            const std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
            if (plainByDesign.count(base) || IsGroundMassFrame(base)) continue;
            if (std::min(r[2], r[3]) < 6 * pxPerPt) continue;
            const std::vector<uint8_t> px = FramePixels(atlas, r);
            std::set<uint32_t> colours;
            int darkest = 255, lightest = 0, leastAlpha = 255, mostAlpha = 0;
            for (size_t i = 0; i < px.size(); i += 4) {
                const uint8_t* p = &px[i];
                leastAlpha = std::min(leastAlpha, int(p[3]));
                mostAlpha = std::max(mostAlpha, int(p[3]));
                if (p[3] == 0) continue;
                colours.insert(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
                if (p[3] < 128) continue;
                const int l = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
                darkest = std::min(darkest, l);
                lightest = std::max(lightest, l);
            }
            const bool shape = mostAlpha - leastAlpha >= 96 || lightest - darkest >= 48;
            if (colours.size() < 36 || !shape)
                undrawn.push_back(sheet + ":" + name + " (" + std::to_string(colours.size()) + " colours" +
                                  (shape ? ")" : ", no shape)"));
        }
    }
    EXPECT_TRUE(undrawn.empty()) << undrawn.size() << " frames look like placeholders, e.g. " << undrawn.front();
}

TEST_F(PackArtTest, EachShopGoodAndTabHasAPictureOfItsOwn) {
    // Every weapon, outfit piece and upgrade, and every shop and achievements tab, shows the thing
    // it names: no two of them share a picture (the piece tabs once shared one shield).
    const Atlas atlas = LoadAtlas(Ipad(), "ui");
    std::map<std::pair<int, int>, std::vector<std::pair<std::string, std::vector<uint8_t>>>> bySize;
    for (const auto& [name, r] : atlas.rects)
        if (IsShopGoodOrTab(name)) bySize[{int(r[2]), int(r[3])}].emplace_back(name, FramePixels(atlas, r));
    size_t count = 0;
    for (const auto& [size, frames] : bySize) {
        count += frames.size();
        for (size_t a = 0; a < frames.size(); ++a)
            for (size_t b = a + 1; b < frames.size(); ++b) {
                const auto& pa = frames[a].second;
                const auto& pb = frames[b].second;
                // a picture of its own differs clearly somewhere, not only in a slightly other colour
                size_t differing = 0;
                for (size_t i = 0; i < pa.size(); i += 4) {
                    int most = 0;
                    for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
                    if (most > 48) ++differing;
                }
                EXPECT_GE(double(differing) / double(pa.size() / 4), 0.02)
                    << frames[a].first << " and " << frames[b].first << " show the same picture";
            }
    }
    EXPECT_GE(count, 23u + 4 * 8 + 9 + 8 + 2 + 2) << "weapons, pieces, upgrades and the tabs are all in the sheet";
}

}  // namespace

namespace {

TEST(PackArtHoles, FramesWithHolesShowWhatIsBehindThem) {
    // A hole drawn as a fill of alpha 0 leaves the picture as it was: the wheel would be a disc, the
    // cage a plate. A point inside each hole must be clear in every zone's sheet.
    struct Hole {
        const char* frame;
        double x, y;   // in the frame, as fractions of its width and height
    };
    const Hole kHoles[] = {
        {"carriage_wheel_01.png", 0.716, 0.625},      // between two spokes
        {"carriage_wheel_02.png", 0.716, 0.625},
        {"decor_noose_01.png", 0.5, 0.75},            // the loop
        {"broken_house_corner_01.png", 0.95, 0.04},   // the fallen corner
        {"broken_house_breaked_wall.png", 0.95, 0.04},
        {"bridge_steel_03.png", 0.97, 0.5},           // the torn end
        {"decor_cage_01.png", 0.22, 0.35},            // between the bars
        {"decor_cage_02.png", 0.22, 0.35},
    };
    const Json::Value index = LoadIndex();
    const double pxPerPt = index["resolutions"]["ipad"].asDouble();
    const std::string dir = ResourcesDir() + "/ipad/";
    int zones = 0;
    for (const std::string& sheet : index["sheets"].getMemberNames()) {
        if (!index["sheets"][sheet]["zone"].asBool()) continue;
        ++zones;
        const Atlas atlas = LoadAtlas(dir, sheet);
        for (const Hole& hole : kHoles) {
            auto it = atlas.rects.find(hole.frame);
            ASSERT_NE(it, atlas.rects.end()) << sheet << ": " << hole.frame;
            const double w = it->second[2] / pxPerPt, h = it->second[3] / pxPerPt;
            EXPECT_EQ(AlphaAt(atlas, hole.frame, hole.x * w, hole.y * h, pxPerPt), 0)
                << sheet << ": " << hole.frame << " is filled where it should be open";
        }
    }
    EXPECT_EQ(zones, 4);
}

}  // namespace
