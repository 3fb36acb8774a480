// The resource pack through the engine's own loaders: every picture decodes, every font loads
// with its page, every sound decodes to its listed length. Each failure names the entry.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Audio/Mp3Decoder.h"
#include "Engine/Audio/SimpleAudioEngine.h"
#include "Engine/Base/CCAutoreleasePool.h"
#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCString.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Files/CCFileUtils.h"
#include "Engine/Files/CCPlistReader.h"
#include "Engine/Labels/BMFontConfiguration.h"
#include "Engine/Labels/CCLabelBMFont.h"
#include "Engine/Particles/CCParticleSystem.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Sprites/CCSpriteFrameCache.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Textures/Image.h"
#include "Resources/PackFiles.h"

using namespace packtest;

namespace {

// Loads the pack through the engine in two ways. The tests on BundleFixture run once for each
// resolution and ask for files by bare name, with the engine's shared file lookup pointed at that
// folder. The plain tests at the end pass full paths straight to the decoders and need no such
// setup. Caches, the director's scale and the autorelease pool are shared by the whole process, so
// the tests that change them empty or reset them before they end.
std::string Ipad() { return ResourcesDir() + "/ipad/"; }

// The bundle as the game sees it: the pack's root with one resolution folder as the search path.
class BundleFixture : public ::testing::TestWithParam<const char*> {
protected:
    // The lookup object is shared, so entries remembered from the previous resolution are purged
    // once the new search path is set. Otherwise a name could still resolve into the other folder.
    void SetUp() override {
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(ResourcesDir());
        files->setSearchPaths({GetParam()});
        files->purgeCachedEntries();
    }
    // Popping the pool releases the autoreleased objects that the test left behind, before the
    // file lookup they were made with is dropped.
    void TearDown() override {
        engine::CCPoolManager::sharedPoolManager()->pop();
        engine::CCFileUtils::purgeFileUtils();
    }
};

// Every bundle file is found by its bare name ("hero_bones.xml", "particles/rain.plist", names with
// blanks), and every sheet and particle description reads as a dictionary with what the loaders use.
TEST_P(BundleFixture, EveryFileResolvesByNameAndEveryPlistReads) {
    Json::Value index = LoadIndex();
    ASSERT_TRUE(index.isObject());
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    // The slash matters: "ipad" alone would also match the start of "ipadhd/", while "ipad/" does
    // not.
    const std::string prefix = std::string(GetParam()) + "/";
    int resolved = 0;
    for (const auto& f : index["files"]) {
        std::string rel = f.asString();
        if (rel.compare(0, prefix.size(), prefix) != 0) continue;
        std::string name = rel.substr(prefix.size());
        EXPECT_TRUE(files->isFileExist(name)) << name;
        // Finding some file is not enough; the name must lead to the copy in the resolution folder
        // under test.
        EXPECT_EQ(files->fullPathForFilename(name), ResourcesDir() + "/" + rel) << name;
        ++resolved;
    }
    // Guards against a manifest whose paths do not match the prefix, in which case the loop would
    // skip everything and pass.
    EXPECT_GT(resolved, 300);
    engine::PlistReader reader;
    for (const std::string& sheet : index["sheets"].getMemberNames()) {
        engine::CCDictionary* dict = reader.readDictionaryFile(sheet + ".plist");
        ASSERT_TRUE(dict) << sheet << ": " << reader.lastError();
        // dynamic_cast gives null both for a missing key and for a value that is not a dictionary,
        // so the one assertion below covers both cases.
        auto* frames = dynamic_cast<engine::CCDictionary*>(dict->objectForKey("frames"));
        auto* meta = dynamic_cast<engine::CCDictionary*>(dict->objectForKey("metadata"));
        ASSERT_TRUE(frames && meta) << sheet;
        EXPECT_EQ(frames->count(), index["sheets"][sheet]["frames"].size()) << sheet;
        ASSERT_TRUE(meta->valueForKey("textureFileName")) << sheet;
        std::string texture = meta->valueForKey("textureFileName")->getCString();
        // The picture is looked for beside the plist that names it, starting from the plist's full
        // path.
        EXPECT_TRUE(files->isFileExist(files->fullPathFromRelativeFile(texture, files->fullPathForFilename(sheet + ".plist"))))
            << sheet << " names " << texture;
    }
    for (const auto& p : index["particles"]) {
        engine::CCDictionary* dict = reader.readDictionaryFile(p.asString());
        ASSERT_TRUE(dict) << p.asString() << ": " << reader.lastError();
        const engine::CCString* texture = dict->valueForKey("textureFileName");
        ASSERT_TRUE(texture) << p.asString();
        EXPECT_TRUE(files->isFileExist(files->fullPathFromRelativeFile(texture->getCString(), files->fullPathForFilename(p.asString()))))
            << p.asString();
        EXPECT_GT(dict->valueForKey("maxParticles")->intValue(), 0) << p.asString();
    }
    for (const std::string& figure : index["figures"].getMemberNames()) {
        for (const char* ending : {"_sheets.bin", "_animations.bin", "_sheets.xml", "_animations.xml"}) {
            unsigned long size = 0;
            // The buffer is handed over to the caller, hence the delete[] in each round, which
            // does nothing for a null pointer. The size starts at 0, so a read that fails cannot
            // appear to have enough bytes.
            unsigned char* data = files->getFileData((figure + ending).c_str(), "rb", &size);
            EXPECT_TRUE(data && size > 8) << figure << ending;
            delete[] data;
        }
    }
    for (const std::string& bones : index["bones"].getMemberNames()) {
        std::string text;
        EXPECT_TRUE(files->getFileContents(bones + "_bones.xml", text) && text.find("<bones>") != std::string::npos) << bones;
    }
}
// Every sheet through the engine's sprite-frame cache: every frame of the manifest is found, at its
// size in design points, on the sheet's own texture. One zone sheet at a time, as the game does.
TEST_P(BundleFixture, EverySheetGivesEveryFrameAtItsSizeFromTheFrameCache) {
    Json::Value index = LoadIndex();
    const double scale = index["resolutions"][GetParam()].asDouble();
    // With the factor set to the folder's pixels per point, the engine reports sizes in points: at
    // a factor of 2, a frame 128 pixels wide measures 64. That lets both resolutions be compared
    // with the same manifest numbers. The last line puts the shared director back to 1.
    engine::CCDirector::sharedDirector()->setContentScaleFactor(static_cast<float>(scale));
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    bool zoneDone = false;
    for (const std::string& sheet : index["sheets"].getMemberNames()) {
        const Json::Value& info = index["sheets"][sheet];
        // The big zone atlases of ipadhd are all alike: one of them stands for the four.
        if (info["zone"].asBool() && zoneDone && std::string(GetParam()) == "ipadhd") continue;
        // Set only after the skip above has been decided, so the first zone sheet is always
        // loaded. For "ipad" the skip does not apply and all zone sheets are tried.
        zoneDone = zoneDone || info["zone"].asBool();
        const std::string plist = sheet + ".plist";
        cache->addSpriteFramesWithFile(plist.c_str());
        engine::CCTexture2D* texture = engine::CCTextureCache::sharedTextureCache()->textureForKey((sheet + ".png").c_str());
        EXPECT_TRUE(texture) << sheet << ".png is not in the texture cache";
        for (const std::string& name : info["frames"].getMemberNames()) {
            engine::CCSpriteFrame* frame = cache->spriteFrameByName(name.c_str());
            if (!frame) {
                // Reported without ending the test, so one run names every missing frame.
                ADD_FAILURE() << sheet << ": no frame " << name;
                continue;
            }
            // Compares the texture objects themselves. As zone sheets share their frame names,
            // this also shows that the frame comes from the sheet just loaded and is not left over
            // from the one before.
            EXPECT_EQ(frame->getTexture(), texture) << sheet << ": " << name;
            EXPECT_NEAR(frame->getOriginalSize().width, info["frames"][name][0].asDouble(), 0.5) << sheet << ": " << name;
            EXPECT_NEAR(frame->getOriginalSize().height, info["frames"][name][1].asDouble(), 0.5) << sheet << ": " << name;
        }
        // Each sheet is dropped completely before the next is loaded. The frames have to go
        // because the next zone sheet brings the same names. The textures go because of their
        // size: 8192 by 8192 pixels at 4 bytes each take 256 MiB.
        cache->removeSpriteFramesFromFile(plist.c_str());
        engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    engine::CCDirector::sharedDirector()->setContentScaleFactor(1);
}

// Every particle description builds a particle system with its texture.
TEST_P(BundleFixture, EveryParticleDescriptionBuildsASystem) {
    Json::Value index = LoadIndex();
    for (const auto& p : index["particles"]) {
        engine::CCParticleSystemQuad* system = engine::CCParticleSystemQuad::create(p.asString().c_str());
        if (!system) {
            ADD_FAILURE() << p.asString() << " does not load";
            continue;
        }
        EXPECT_TRUE(system->getTexture()) << p.asString();
        EXPECT_GT(system->getTotalParticles(), 0u) << p.asString();
        EXPECT_EQ(system->getEmitterMode(), 0) << p.asString();
    }
    // The systems are released before the texture cache is emptied, so they no longer hold on to
    // their textures.
    engine::CCPoolManager::sharedPoolManager()->pop();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
}

// Every sound plays through the engine's audio engine by its bundle name (names with blanks too)
// and reports its listed length, which owned effects rely on; every track plays as music.
TEST_P(BundleFixture, EverySoundPlaysWithItsLengthAndEveryTrackPlays) {
    Json::Value index = LoadIndex();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::sharedEngine();
    for (const std::string& name : index["sounds"].getMemberNames()) {
        const std::string file = name + ".mp3";
        unsigned int id = audio->playEffect(file.c_str(), index["sounds"][name]["loop"].asBool());
        // An id of 0 means that the effect was not started, and there is then nothing to measure
        // or stop.
        if (!id) {
            ADD_FAILURE() << file << " does not play";
            continue;
        }
        // The duration is asked for by the id of the playing effect, so this has to come before
        // the stop. Unloading afterwards keeps the sounds already checked from piling up in
        // memory.
        EXPECT_NEAR(audio->getEffectDuration(id), index["sounds"][name]["seconds"].asDouble(), 0.03) << file;
        audio->stopEffect(id);
        audio->unloadEffect(file.c_str());
    }
    for (const std::string& name : index["music"].getMemberNames()) {
        const std::string file = name + ".mp3";
        // Played in a loop, so the track cannot have run out by the time the next line asks
        // whether it is playing.
        audio->playBackgroundMusic(file.c_str(), true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << file;
        audio->stopBackgroundMusic(true);
    }
    audio->stopAllEffects();
}

// Every font makes a label through the engine (its page texture loads), at a readable height.
TEST_P(BundleFixture, EveryFontMakesAReadableLabel) {
    Json::Value index = LoadIndex();
    // The label is measured in design points, so the same limits for width and height serve both
    // resolutions.
    engine::CCDirector::sharedDirector()->setContentScaleFactor(index["resolutions"][GetParam()].asFloat());
    for (const std::string& fnt : index["fonts"].getMemberNames()) {
        // The sample mixes letters, full stops, a blank, digits and a colon, so a font lacking
        // many of these would come out too narrow.
        engine::CCLabelBMFont* label = engine::CCLabelBMFont::create("Loading... 1:05", fnt.c_str());
        if (!label) {
            ADD_FAILURE() << fnt << " makes no label";
            continue;
        }
        EXPECT_GT(label->getContentSize().width, 50) << fnt;
        EXPECT_GE(label->getContentSize().height, 16) << fnt;
        EXPECT_LE(label->getContentSize().height, 80) << fnt;
    }
    // The labels go first, then the cached fonts they used, then the page textures, so that
    // nothing is still in use when its cache is emptied.
    engine::CCPoolManager::sharedPoolManager()->pop();
    engine::CCLabelBMFont::purgeCachedData();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
    engine::CCDirector::sharedDirector()->setContentScaleFactor(1);
}

// GoogleTest numbers the runs by position: a name ending in /0 is "ipad" and one ending in /1 is
// "ipadhd".
INSTANTIATE_TEST_SUITE_P(BothResolutions, BundleFixture, ::testing::Values("ipad", "ipadhd"));

TEST(PackLoadTest, EverySheetAtlasAndStandalonePictureDecodes) {
    Json::Value index = LoadIndex();
    ASSERT_TRUE(index.isObject());
    std::vector<std::string> pictures;
    for (const std::string& sheet : index["sheets"].getMemberNames()) pictures.push_back(sheet + ".png");
    for (const auto& i : index["images"]) pictures.push_back(i.asString());
    // Added by hand to the sheets and single images gathered from the manifest.
    pictures.push_back("particles/particle.png");
    for (const std::string& p : pictures) {
        engine::Image image;
        std::string error;
        // Not fatal, so a broken picture does not hide the ones after it. The image is created
        // afresh in each round and carries nothing over from the last.
        EXPECT_TRUE(engine::LoadImageFile(Ipad() + p, image, &error)) << p << ": " << error;
        EXPECT_GT(image.width, 0) << p;
        EXPECT_TRUE(image.hasAlpha) << p;
        // Four bytes for each pixel with no padding between rows: 100 by 50 pixels need exactly
        // 20000 bytes. The sides are widened to size_t first, so the product is not computed in
        // int.
        EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4) << p;
    }
}

TEST(PackLoadTest, EveryFontLoadsWithItsPageInBothFolders) {
    Json::Value index = LoadIndex();
    // Three typefaces in four language variants each make twelve.
    ASSERT_EQ(index["fonts"].size(), 12u);
    for (const char* res : {"/ipad/", "/ipadhd/"}) {
        for (const std::string& f : index["fonts"].getMemberNames()) {
            const std::string path = ResourcesDir() + res + f;
            std::string error;
            auto font = engine::BMFontConfiguration::LoadFile(path, &error);
            ASSERT_TRUE(font) << path << ": " << error;
            EXPECT_GT(font->glyphCount(), 400u) << path;
            // One letter stands for each script: U+0436 is the Cyrillic ж and U+011F the Turkish
            // ğ. The count above rules out a font that holds little more than these.
            EXPECT_TRUE(font->glyph('A') && font->glyph(0x436) && font->glyph(0x11F)) << path << " lacks Latin, Cyrillic or Turkish";
        }
    }
}

TEST(PackLoadTest, EverySoundAndTrackDecodesToItsListedLength) {
    Json::Value index = LoadIndex();
    std::vector<std::pair<std::string, double>> all;
    for (const std::string& n : index["sounds"].getMemberNames()) all.emplace_back(n, index["sounds"][n]["seconds"].asDouble());
    for (const std::string& n : index["music"].getMemberNames()) all.emplace_back(n, index["music"][n].asDouble());
    // Makes sure that the manifest has delivered its lists, as the loop would otherwise have
    // nothing to decode and pass.
    ASSERT_GE(all.size(), 150u);
    for (const auto& [name, seconds] : all) {
        engine::PcmSound pcm;
        std::string error;
        // Fatal, so the first file that cannot be decoded ends the test, and the duration below is
        // read only from a decoded sound.
        ASSERT_TRUE(engine::DecodeMp3File(Ipad() + name + ".mp3", pcm, &error)) << name << ": " << error;
        EXPECT_NEAR(pcm.duration(), seconds, 0.03) << name;
    }
}

}  // namespace
