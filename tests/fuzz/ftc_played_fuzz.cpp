// A skeletal character made from arbitrary files and played: the input's first byte picks XML (even)
// or binary (odd), the rest is cut at the first "\n--\n" into the sheets file and the animations
// file. Every part the sheets name gets a picture, so that the loader builds all of them; then each
// animation is played for a second, looped, blended into and queued, on the null renderer. Nothing
// may crash, overflow or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCFileData.h"
#include "Game/Assets/FTCLoader.h"

namespace {

using namespace game;

constexpr const char* kCut = "\n--\n";

struct Stage {
    Stage() {
        std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/quill-fuzz-XXXXXX" : "/tmp/quill-fuzz-XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        folder = tmpl + "/";
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->resetForTesting();
        director->setRenderer(&renderer);
        director->setContentScaleFactor(1.f);
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(folder);
        files->setSearchPaths({""});
        files->setSearchResolutionsOrder({""});
        const std::vector<uint8_t> white(8 * 8 * 4, 255);
        texture = new engine::CCTexture2D();
        if (!texture->initWithRGBA(white.data(), 8, 8, false, engine::kCCTexture2DPixelFormat_RGBA8888)) std::abort();
    }

    engine::NullRenderer renderer;
    std::string folder;
    engine::CCTexture2D* texture = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    if (size == 0) return 0;
    const bool xml = data[0] % 2 == 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = input.find(kCut);
    const std::string sheets = input.substr(0, cut);
    const std::string animations = cut == std::string::npos ? std::string() : input.substr(cut + 4);
    const std::string suffix = xml ? ".xml" : ".bin";
    if (!engine::WriteFileAtomically(stage.folder + "fig_sheets" + suffix, sheets) ||
        !engine::WriteFileAtomically(stage.folder + "fig_animations" + suffix, animations))
        std::abort();
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();

    // A picture for every part the sheets name.
    std::vector<FTCSheetRecord> records;
    std::string error;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sheets.data());
    if (xml) FTCFileData::ParseSheetsXml(bytes, sheets.size(), records, error);
    else FTCFileData::ParseSheetsBinary(bytes, sheets.size(), records, error);
    engine::CCSpriteFrameCache* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const FTCSheetRecord& record : records)
        for (const FTCPartEntry& part : record.parts)
            frames->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(stage.texture, engine::CCRect(0, 0, 8, 8)),
                                   (part.name + ".png").c_str());

    FTCLoader::ClearErrors();
    if (FTCCharacter* figure = FTCCharacter::CreateFromFile(
            "fig", xml ? FTCCharacter::kLoadXml : FTCCharacter::kLoadBinary, nullptr)) {
        figure->retain();
        std::vector<std::string> names;
        for (const auto& [name, info] : figure->Animations().GetAll()) names.push_back(name);
        for (const std::string& name : names) {
            figure->PlayAnimation(name, FTCCharacter::kLoop);
            for (int i = 0; i < 30; ++i) figure->Update(1.f / 30);
            figure->PlayAnimation(name, 0, 0.2f, engine::CCPoint(3, -2), 1);
            figure->PlayAnimation(name, FTCCharacter::kQueue);
            for (int i = 0; i < 30; ++i) figure->Update(1.f / 30);
            figure->Animations().GetFrameCount(name);
            figure->GetFrameDuration(name);
        }
        figure->StopAnimation();
        figure->visit();
        figure->release();
    }
    frames->removeSpriteFrames();
    engine::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
