#pragma once
// Shared set-up for engine tests: a 480 x 320 design area on a 960 x 640 frame, the null renderer,
// and a director reset before and after each test so tests never see each other's scenes.
#include <gtest/gtest.h>

#include <string>

#include "Engine/engine.h"
#include "Support/ScreenSetUp.h"

namespace enginetest {

// A new autoreleased node of a test kind that keeps its name in a public `m_name`, set before init().
template <class Node>
Node* CreateNamed(const std::string& name) {
    auto* node = new Node();
    node->m_name = name;
    node->init();
    node->autorelease();
    return node;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::StartDirector(&m_renderer, 960, 640); }
    void TearDown() override { testsupport::StopDirector(); }
    engine::CCDirector* director() { return engine::CCDirector::sharedDirector(); }
    // One frame of `dt` seconds.
    void step(float dt = 1.f / 60) { director()->drawSceneWithDelta(dt); }

    engine::NullRenderer m_renderer;
};

}  // namespace enginetest
