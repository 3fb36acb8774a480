#pragma once
// Engine set-up for the drawing side of the asset layer: the null renderer, the fixture folder as
// the only resource folder, the art scale at 1 and the fixture sheet "figure" in the frame cache.
#include <gtest/gtest.h>

#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCLoader.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Utils/ScreenUtils.h"
#include "../Assets/AssetsFixture.h"

namespace assetstest {

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector* d = engine::CCDirector::sharedDirector();
        d->resetForTesting();
        d->setRenderer(&m_renderer);
        d->setContentScaleFactor(1.f);
        m_savedScale = game::ScreenUtils::ResourceScale;
        game::ScreenUtils::ResourceScale = 1.f;
        game::FTCSettings::ClearCache();
        game::FTCLoader::ClearErrors();
        m_textures.AddToGroupWithFormat(1, "figure", engine::kCCTexture2DPixelFormat_RGBA8888);
    }
    void TearDown() override {
        game::FTCPrototypeCache::Clear();
        m_textures.ReleaseGroup(1);
        game::FTCSettings::ClearCache();
        game::ScreenUtils::ResourceScale = m_savedScale;
        engine::CCPoolManager::sharedPoolManager()->pop();
        engine::CCDirector* d = engine::CCDirector::sharedDirector();
        d->resetForTesting();
        d->setRenderer(nullptr);
    }

    FixtureFiles m_files;
    engine::NullRenderer m_renderer;
    game::TextureManager m_textures;
    float m_savedScale = 1.f;
};

}  // namespace assetstest
