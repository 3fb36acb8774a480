// Every skeletal figure of the generated resource pack loads through the readers in both forms,
// applies its settings and plays each of its animations through without complaint.
#include <filesystem>

#include "DrawFixture.h"
#include "Game/Assets/FTCSprite.h"

using namespace game;

// Finds figures by scanning the resource folder for sheet files, so a figure added to the pack is
// covered without an edit here. Each is built twice, from binary and from XML, and the two are
// compared by part, animation and frame counts; only the binary one is played. The director,
// texture group and resource scale are shared state, set up before the scan and put back after it.
TEST(PackFigures, EveryFigureLoadsInBothFormsAndPlays) {
    const std::string root = std::string(QUILL_RESOURCES_DIR) + "/ipad/";
    assetstest::FixtureFiles files(root);
    engine::NullRenderer renderer;
    engine::CCDirector::sharedDirector()->resetForTesting();
    engine::CCDirector::sharedDirector()->setRenderer(&renderer);
    TextureManager textures;
    textures.AddAllToGroup(1, {"characters", "forest", "intro_01", "intro_02", "intro_forest"});
    const float savedScale = ScreenUtils::ResourceScale;
    ScreenUtils::ResourceScale = 0.140625f;

    int figures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = "_sheets.bin";
        // The length check comes first because the unsigned subtraction would wrap on a shorter
        // name. "fox_sheets.bin" has 14 characters, the suffix 11, so the compare starts at 3 and
        // the name is "fox".
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        std::shared_ptr<FTCSettings> settings;
        if (std::filesystem::exists(root + name + "_bones.xml")) settings = FTCSettings::Load(name);
        if (settings) {
            EXPECT_TRUE(settings->loadError.empty()) << settings->loadError;
        }

        // Cleared once per figure, so the error text checked below covers both loads and nothing
        // earlier.
        FTCLoader::ClearErrors();
        FTCCharacter* binary = FTCCharacter::CreateFromFile(name, FTCCharacter::kLoadBinary, settings);
        ASSERT_NE(binary, nullptr) << name << ": " << FTCLoader::GetErrors();
        FTCCharacter* xml = FTCCharacter::CreateFromFile(name, FTCCharacter::kLoadXml, settings);
        ASSERT_NE(xml, nullptr) << name << ": " << FTCLoader::GetErrors();
        EXPECT_TRUE(FTCLoader::GetErrors().empty()) << name << ": " << FTCLoader::GetErrors();
        EXPECT_FALSE(binary->GetParts().empty()) << name;
        EXPECT_EQ(binary->GetParts().size(), xml->GetParts().size()) << name;
        ASSERT_EQ(binary->Animations().GetAll().size(), xml->Animations().GetAll().size()) << name;
        for (const auto& [animation, info] : binary->Animations().GetAll()) {
            EXPECT_EQ(info.frameCount, xml->Animations().GetFrameCount(animation)) << name << " " << animation;
            binary->PlayAnimation(animation, 0);
            // Runs frameCount + 2 updates, 12 for a 10-frame animation, to step past the end. The
            // 1/60 fallback keeps time moving when frameTime is zero.
            for (int i = 0; i <= info.frameCount + 1; ++i) binary->Update(info.frameTime > 0 ? info.frameTime : 1.f / 60);
            EXPECT_EQ(binary->GetState().frameCount, 0) << name << " " << animation << " never ended";
        }
        ++figures;
    }
    // Without a minimum, a folder with no matching files would pass.
    EXPECT_GE(figures, 20);
    ScreenUtils::ResourceScale = savedScale;
    FTCSettings::ClearCache();
    engine::CCPoolManager::sharedPoolManager()->pop();
    textures.ReleaseGroup(1);
    engine::CCDirector::sharedDirector()->resetForTesting();
    // The renderer is a local, so the director must drop its pointer before this scope ends.
    engine::CCDirector::sharedDirector()->setRenderer(nullptr);
}
