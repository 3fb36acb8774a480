/*
 * Builds particle systems from plists written to a temporary directory and checks what they draw,
 * count and refuse. The tests start from BaseKeys and change some keys; write() turns the map into
 * text through Plist and stores it, and the engine reads it back by path, with dot.png beside it
 * as the texture. Particle time passes through frame(dt) and update(dt), so the chosen steps fix
 * how many particles exist when a check runs. A test that still reads a system after its removal
 * from a parent holds its own reference to it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Particles/CCParticleBatchNode.h"
#include "Engine/Particles/CCParticleSystem.h"
#include "Engine/Textures/Image.h"
#include "RenderFixture.h"
#include "Support/TempDir.h"

namespace {

using gltest::Px;

// Bits queue up in val and leave six at a time, highest first; bits is the number waiting, less
// six. The single byte 'M' (77) emits 77 >> 2 = 19, 'T', and leaves bits at -4.
std::string Base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(k[(val >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    // Leftover bits are filled with zeros to a full six: the last two of 'M' give 16, 'Q', and the
    // padding makes "TQ==". After a multiple of three bytes nothing waits and bits is back at -6.
    if (bits > -6) out.push_back(k[((val << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

std::string Gzip(const std::string& in) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // PNG data is already compressed, so the result can be longer than the input. The spare 128
    // bytes hold the gzip framing of a small picture, which lets one deflate call with Z_FINISH
    // end the stream.
    std::string out(in.size() + 128, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Without this cut the string would keep its unused zero bytes after the gzip trailer.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// One red particle of 20 points that lives 1 s, born every 0.1 s, at the node's position.
std::map<std::string, std::string> BaseKeys() {
    // Values are text because Plist copies them unchanged, which lets a test pass "nan" or "1e10".
    // Green and blue are left out and count as 0, as the pure red pixels below show.
    return {{"maxParticles", "10"},       {"duration", "-1"},        {"particleLifespan", "1"},
            {"startParticleSize", "20"},  {"finishParticleSize", "-1"}, {"startColorRed", "1"},
            {"startColorAlpha", "1"},     {"finishColorRed", "1"},   {"finishColorAlpha", "1"},
            {"blendFuncSource", "1"},     {"blendFuncDestination", "771"}, {"emitterType", "0"},
            {"textureFileName", "dot.png"}};
}

// The map keeps its keys sorted, so equal keys give the same layout and the text's size depends on
// the values' lengths alone. Values are not escaped: they must hold no '<' or '&', and the Base64
// alphabet has neither.
std::string Plist(const std::map<std::string, std::string>& keys) {
    std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const auto& [k, v] : keys) {
        bool text = k == "textureFileName" || k == "textureImageData";
        s += "<key>" + k + "</key>" + (text ? "<string>" + v + "</string>" : "<real>" + v + "</real>");
    }
    return s + "</dict></plist>";
}

class ParticleRenderTest : public gltest::RenderTest {
protected:
    // The picture is opaque white so that a drawn pixel shows the particle's own colour. It is
    // kept twice: as dot.png for descriptions that name the file, and as bytes in m_png for the
    // one that embeds it.
    void SetUp() override {
        gltest::RenderTest::SetUp();
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        ASSERT_TRUE(engine::SavePng(m_dir.file("dot.png"), white.data(), 4, 4, false, nullptr));
        ASSERT_TRUE(engine::EncodePng(white.data(), 4, 4, false, m_png));
    }
    // Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and would not compile in a
    // function that returns the path. A repeated name replaces the earlier file, as the loops over
    // mode.plist and bad.plist do.
    std::string write(const char* name, const std::map<std::string, std::string>& keys) {
        std::string path = m_dir.file(name);
        EXPECT_TRUE(engine::WriteFileAtomically(path, Plist(keys)));
        return path;
    }
    testsupport::TempDir m_dir;
    std::string m_png;
};

// Lets a test move the origin of free particles between steps and count the expiry calls.
class HookedSystem : public engine::CCParticleSystemQuad {
public:
    int expired = 0;
    engine::CCPoint origin{0, 0};
    engine::CCPoint freePositionOrigin() override { return origin; }
    void onParticleExpired(engine::tCCParticle*) override { ++expired; }
};

}  // namespace

TEST_F(ParticleRenderTest, AParticleIsDrawnAtItsEmitterInItsColour) {
    auto* system = engine::CCParticleSystemQuad::create(write("dot.plist", BaseKeys()).c_str());
    ASSERT_TRUE(system);
    system->setPosition(engine::CCPoint(100, 100));
    m_scene->addChild(system);
    frame(0.15f);  // one emission interval: one particle
    EXPECT_EQ(system->getParticleCount(), 1u);
    EXPECT_EQ(at(100, 100), (Px{255, 0, 0, 255}));
    // The 20 point square spans 90 to 110 on both axes: (109, 91) is just inside a corner, 112 and
    // 88 just outside an edge.
    EXPECT_EQ(at(109, 91), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(112, 100), (Px{0, 0, 0, 255}));
    EXPECT_EQ(at(100, 88), (Px{0, 0, 0, 255}));
}

TEST_F(ParticleRenderTest, EmitterModesMoveParticlesAsDescribed) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> extra;
        // The gravity steps add 12.1 + 21 + 31 = 64.1, so y ends at 35.9; speed 100 upwards for
        // 0.31 s gives 131. Equal radii hold the third particle 50 points to the left of its
        // emitter.
        float x, y;  // the particle's centre after the steps, points
    } cases[] = {
        // Steps of 0.11, 0.1, 0.1 s (the particle is born in the first and moves in it too). In
        // gravity mode dir grows by gravity * dt, then pos by dir * dt.
        {"gravity", {{"gravityy", "-1000"}}, 100, 100 - (110 * 0.11f + 210 * 0.1f + 310 * 0.1f)},
        {"speed and angle", {{"speed", "100"}, {"angle", "90"}}, 100, 100 + 100 * 0.31f},
        {"radius", {{"emitterType", "1"}, {"maxRadius", "50"}, {"minRadius", "50"}}, 50, 100},
    };
    for (const auto& c : cases) {
        auto keys = BaseKeys();
        for (const auto& [k, v] : c.extra) keys[k] = v;
        auto* system = engine::CCParticleSystemQuad::create(write("mode.plist", keys).c_str());
        ASSERT_TRUE(system) << c.name;
        // At ten births a second, 0.31 s would bring three particles; the cap of one keeps
        // quads()[0] the particle followed from the first step.
        system->setTotalParticles(1);
        system->setPosition(engine::CCPoint(100, 100));
        m_scene->addChild(system);
        frame(0.11f);
        system->update(0.1f);
        system->update(0.1f);
        ASSERT_EQ(system->quadCount(), 1u) << c.name;
        const auto& q = system->quads()[0];
        float cx = (q.bl.vertices.x + q.tr.vertices.x) / 2, cy = (q.bl.vertices.y + q.tr.vertices.y) / 2;
        // Free particles are drawn in the system's space, relative to where they were born.
        EXPECT_NEAR(cx + 100, c.x, 0.5f) << c.name;
        EXPECT_NEAR(cy + 100, c.y, 0.5f) << c.name;
        m_scene->removeChild(system, true);
    }
}

TEST_F(ParticleRenderTest, BatchDrawsVisibleChildrenInOneCall) {
    std::string path = write("dot.plist", BaseKeys());
    auto* a = engine::CCParticleSystemQuad::create(path.c_str());
    auto* b = engine::CCParticleSystemQuad::create(path.c_str());
    auto* hidden = engine::CCParticleSystemQuad::create(path.c_str());
    ASSERT_TRUE(a && b && hidden);
    auto* batch = engine::CCParticleBatchNode::createWithTexture(a->getTexture());
    batch->addChild(a);
    batch->addChild(b);
    batch->addChild(hidden);
    EXPECT_EQ(a->getBatchNode(), batch);
    a->setPosition(engine::CCPoint(50, 50));
    b->setPosition(engine::CCPoint(150, 50));
    hidden->setPosition(engine::CCPoint(100, 150));
    m_scene->addChild(batch);
    frame(0.15f);  // emits; hidden systems keep emitting but draw nothing
    // Hidden only after a frame that emitted, so it already has a particle: the black pixel then
    // comes from visibility, not from an empty system.
    hidden->setVisible(false);
    // A step of 0 s draws the same particles again, with no births or movement.
    EXPECT_EQ(frame(0), 1u) << "one draw call for the batch";
    EXPECT_EQ(at(50, 50)[0], 255);
    EXPECT_EQ(at(150, 50)[0], 255);
    EXPECT_EQ(at(100, 150)[0], 0) << "a hidden child is not drawn";

    // Taking a system out without cleanup keeps it scheduled.
    a->retain();
    // The batch gives up its reference here; the retain above keeps the system alive until the
    // scene has taken its own.
    batch->removeChild(a, false);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    m_scene->addChild(a);
    frame(0.1f);
    EXPECT_EQ(at(50, 50)[0], 255);
    a->release();
}

TEST_F(ParticleRenderTest, EmbeddedTexturesHooksAndAutoRemoval) {
    auto keys = BaseKeys();
    keys["textureFileName"] = "not-there.png";
    // Gzip first, then Base64: the compressed bytes are binary and must become plain text to fit
    // in an XML string.
    keys["textureImageData"] = Base64(Gzip(m_png));
    auto* embedded = engine::CCParticleSystemQuad::create(write("embedded.plist", keys).c_str());
    ASSERT_TRUE(embedded) << "the picture inside the description is used when the file is missing";
    EXPECT_EQ(embedded->getTexture()->getPixelsWide(), 4u);

    keys.erase("textureImageData");
    keys["textureFileName"] = "also-missing.png";  // the embedded one is cached under its name
    EXPECT_FALSE(engine::CCParticleSystemQuad::create(write("notexture.plist", keys).c_str()));
    EXPECT_FALSE(engine::CCParticleSystemQuad::create(m_dir.file("missing.plist").c_str()));

    // create() would make a plain CCParticleSystemQuad without the hooks, so construction, init
    // and autorelease are done by hand.
    auto* hooked = new HookedSystem();
    ASSERT_TRUE(hooked->initWithFile(write("dot.plist", BaseKeys()).c_str()));
    hooked->autorelease();
    hooked->origin = engine::CCPoint(30, 0);
    hooked->setDuration(0.1f);
    hooked->setAutoRemoveOnFinish(true);
    m_scene->addChild(hooked);
    // Auto removal drops the parent's reference during update, yet the expiry count and the parent
    // are read afterwards.
    hooked->retain();
    frame(0.15f);
    ASSERT_EQ(hooked->getParticleCount(), 1u);
    // The particle was born with the origin at x = 30; moving the origin by -30 shifts its drawn
    // centre from 0 to +30.
    hooked->origin = engine::CCPoint(0, 0);
    hooked->update(0.1f);
    const auto& q = hooked->quads()[0];
    EXPECT_NEAR((q.bl.vertices.x + q.tr.vertices.x) / 2, 30, 0.01f) << "moved against the origin's change";
    EXPECT_FALSE(hooked->isActive());
    // The particle has already aged, so a further 1 s exceeds its lifespan: it expires, and with
    // emission over the system leaves its parent.
    hooked->update(1.0f);
    EXPECT_EQ(hooked->expired, 1);
    EXPECT_EQ(hooked->getParent(), nullptr) << "removed from its parent when the last particle died";
    hooked->release();
}

// Counts and whole numbers out of range are refused before anything is allocated or converted.
TEST_F(ParticleRenderTest, OutOfRangeCountsAndWholeNumbersAreRefused) {
    // 10001 is one past the limit, which the 10000 below shows to be inclusive. NaN compares false
    // with every bound, so a check that only looks for "too small" or "too large" would let it
    // through.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"maxParticles", "2000000000"}, {"maxParticles", "10001"},   {"maxParticles", "nan"},
        {"emitterType", "1e10"},        {"emitterType", "-1e10"},    {"emitterType", "inf"},
        {"emitterType", "2"},           {"blendFuncSource", "1e12"}, {"blendFuncDestination", "-1"}};
    for (const auto& [key, value] : bad) {
        auto keys = BaseKeys();
        keys[key] = value;
        EXPECT_FALSE(engine::CCParticleSystemQuad::create(write("bad.plist", keys).c_str())) << key << " " << value;
    }
    auto keys = BaseKeys();
    keys["maxParticles"] = "10000";
    auto* largest = engine::CCParticleSystemQuad::create(write("largest.plist", keys).c_str());
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->getTotalParticles(), 10000u);
}

// Descriptions are kept once read; one written anew must still be seen, however it was written, even
// when the new text has the old one's size and the file was given back its old modification time.
TEST_F(ParticleRenderTest, ADescriptionWrittenAnewIsSeenHoweverItWasWritten) {
    enum class Rewrite { ReplacedSameSizeAndTime, InPlaceSameSizeAndTime, InPlaceNewSize, Removed };
    const struct {
        const char* name;
        Rewrite rewrite;
        unsigned particles;  // the new description's count; 0: no system can be made
    } cases[] = {
        {"replaced.plist", Rewrite::ReplacedSameSizeAndTime, 20},
        {"inplace.plist", Rewrite::InPlaceSameSizeAndTime, 30},
        {"longer.plist", Rewrite::InPlaceNewSize, 400},
        {"removed.plist", Rewrite::Removed, 0},
    };
    // 10, 20 and 30 have the same number of digits, so their texts are equally long; 400 makes the
    // file one byte longer.
    const auto keysWith = [](unsigned particles) {
        auto keys = BaseKeys();
        keys["maxParticles"] = std::to_string(particles);
        return keys;
    };
    std::map<std::string, std::filesystem::file_time_type> firstTimes;
    for (const auto& c : cases) firstTimes[c.name] = std::filesystem::last_write_time(write(c.name, keysWith(10)));
    // Old enough that a rewrite would give the files other times: the cache may trust what it sees.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    // The second pass asks for descriptions that the first has already read, so unchanged files
    // must keep giving 10.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            auto* system = engine::CCParticleSystemQuad::create(m_dir.file(c.name).c_str());
            ASSERT_TRUE(system) << c.name;
            EXPECT_EQ(system->getTotalParticles(), 10u) << c.name;
        }
    }
    for (const auto& c : cases) {
        const std::string path = m_dir.file(c.name);
        switch (c.rewrite) {
        case Rewrite::ReplacedSameSizeAndTime:
            write(c.name, keysWith(c.particles));  // a new file renamed over the old one
            break;
        case Rewrite::InPlaceSameSizeAndTime:
        case Rewrite::InPlaceNewSize:
            // The temporary stream is flushed and closed at the end of this statement, so the size
            // check below sees the whole text.
            std::ofstream(path, std::ios::trunc) << Plist(keysWith(c.particles));
            break;
        case Rewrite::Removed:
            std::filesystem::remove(path);
            break;
        }
        if (c.rewrite == Rewrite::ReplacedSameSizeAndTime || c.rewrite == Rewrite::InPlaceSameSizeAndTime) {
            // Guards the premise of these two cases: with equal size and restored time, a cache
            // that compared only those would still answer 10.
            ASSERT_EQ(std::filesystem::file_size(path), Plist(keysWith(10)).size()) << c.name;
            std::filesystem::last_write_time(path, firstTimes[c.name]);
        }
    }
    for (const auto& c : cases) {
        auto* system = engine::CCParticleSystemQuad::create(m_dir.file(c.name).c_str());
        // A description read earlier must not stand in for a file that is gone.
        if (c.particles == 0) {
            EXPECT_FALSE(system) << c.name;
            continue;
        }
        ASSERT_TRUE(system) << c.name;
        EXPECT_EQ(system->getTotalParticles(), c.particles) << c.name;
    }
}
