// One of each interface widget on a page, drawn by the GL renderer at 960 x 640 as the game sets
// the screen up, with the "ui" sheet's frames and English captions; a second picture shows a
// message box open over the page. Set GALLERY_SHOTS_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/GLContext.h"
#include "Engine/Render/GLRenderer.h"
#include "Engine/Textures/Image.h"
#include "Engine/engine.h"
#include "Game/Assets/FrameSprite.h"
#include "Game/Scenes/Resolution.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/Checkbox.h"
#include "Game/UI/DiscreteProgressBar.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/ScrollingList.h"
#include "Game/UI/Slider.h"
#include "Game/UI/TouchArea.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/TempDir.h"

using namespace game;
using engine::CCPoint;
using engine::CCSize;

namespace {

// Used for the context, the window and the reading of the pixels. Covered computes its row offsets
// from kWidth, so the picture must have exactly this size.
constexpr int kWidth = 960;
constexpr int kHeight = 640;

class GalleryScene : public BasicScene {
public:
    // Autoreleased, so it has to be handed to the director before the pool is next drained; SetUp
    // does so at once.
    static GalleryScene* create() {
        auto* scene = new GalleryScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

// The page: buttons in its menu, the other widgets around them.
class GalleryPage : public BaseMenuPage {
public:
    // Returns null when init fails, after deleting the half-built page, so the test can stop at
    // its first assertion.
    static GalleryPage* create() {
        auto* page = new GalleryPage();
        if (!page->init()) {
            delete page;
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    // Builds the page from back to front: menu items first, then the frame, the list inside it and
    // the remaining widgets. It gives up at the first widget that cannot be created, so a page
    // that was returned holds them all.
    bool init() override {
        if (!BaseMenuPage::init()) return false;
        // Items are placed relative to the menu, which stands at the screen's centre.
        auto place = [](engine::CCNode* item, float x, float y) { item->setPosition(CCPoint(x - 240, y - 160)); };
        back = BackButton::create(this, menu_selector(GalleryPage::OnButton));
        caption = CCMenuItemSpriteLabel::createLocalized(1, 1, "fonts/basic", "Buttons/btn_buy_off.png",
                                                         "Buttons/btn_buy_on.png", nullptr, this,
                                                         menu_selector(GalleryPage::OnButton));
        plain = CCMenuItemSpriteSheet::create("Buttons/btn_options_off.png", "Buttons/btn_options_on.png", nullptr,
                                              this, menu_selector(GalleryPage::OnButton));
        checked = Checkbox::create("Buttons/btn_checkbox_off.png", "Buttons/btn_checkbox_on.png", 39, this,
                                   menu_selector(GalleryPage::OnButton));
        unchecked = Checkbox::create("Buttons/btn_checkbox_off.png", "Buttons/btn_checkbox_on.png", 39, this,
                                     menu_selector(GalleryPage::OnButton));
        // Tested before first use: the lines below call the check boxes directly and add the items
        // to the menu.
        if (!back || !caption || !plain || !checked || !unchecked) return false;
        checked->SetChecked(true);
        // Given in screen points: (30, 290) becomes (-210, 130) relative to the menu.
        place(back, 30, 290);
        place(caption, 300, 250);
        place(plain, 400, 250);
        place(checked, 270, 190);
        place(unchecked, 270, 150);
        // The two check boxes share their frames and differ in state, one ticked and one disabled,
        // so that both looks appear in the picture.
        unchecked->SetEnabled(false);
        // The casts give the list a single element type; the compiler cannot deduce one from
        // pointers to different classes.
        for (engine::CCNode* item : {static_cast<engine::CCNode*>(back), static_cast<engine::CCNode*>(caption),
                                     static_cast<engine::CCNode*>(plain), static_cast<engine::CCNode*>(checked),
                                     static_cast<engine::CCNode*>(unchecked)})
            m_menu->addChild(item);

        // A framed scrolling list on the left.
        FrameSpriteDesc desc = MenuFrame::Standard();
        desc.innerSize = CCSize(170, 230);
        frame = FrameSprite::create(desc);
        if (frame == nullptr) return false;
        frame->setPosition(CCPoint(115, 150));
        addChild(frame, 0);
        list = ScrollingList::create(true);
        if (list == nullptr) return false;
        // 10 points smaller than the frame's inner size both ways and centred on the same point,
        // which leaves a margin of 5 on each side.
        list->SetSize(CCSize(160, 220));
        list->setPosition(CCPoint(115, 150));
        // Above the frame, which is at 0; otherwise the order of adding would decide which one
        // covers the other.
        addChild(list, 1);
        TextManager& texts = TextManager::Instance();
        for (int id : {5, 6, 7, 8, 13, 14, 15, 22, 35, 36, 38, 39}) {
            auto* row = engine::CCLabelBMFont::create(texts.Text(1, id).c_str(), texts.GetFontFile("fonts/small"));
            // A row whose label cannot be created is left out and does not fail the page.
            if (row != nullptr) list->AddItem(row, false, id);
        }

        slider = Slider::create("slider_front_off.png", "slider_back.png", this, menu_selector(GalleryPage::OnButton));
        if (slider == nullptr) return false;
        slider->setPosition(CCPoint(350, 110));
        slider->setScale(0.5f);
        // The slider's listener is not called for this; a finger is what triggers it.
        slider->SetValue(0.6f);
        addChild(slider, 2);

        // The bar and its background use the same frame, so the two colours set below are what
        // tells the filled part from the rest.
        gauge = ProgressBar::create("character_hp_bar.png", "character_hp_bar.png", 100.f, false);
        if (gauge == nullptr) return false;
        gauge->GetProgressTimer()->setColor(engine::ccc3(150, 0, 0));
        gauge->GetBackground()->setColor(engine::ccc3(50, 50, 50));
        gauge->setScale(0.5f);
        gauge->setPosition(CCPoint(350, 75));
        gauge->SetValue(60.f);
        addChild(gauge, 2);

        // Two filled pips out of five. The frames for the next and the empty pips are the same, so
        // those look alike.
        DiscreteProgressBarDesc pipsDesc;
        pipsDesc.pipCount = 5;
        pipsDesc.nextBound = 4;
        pipsDesc.spacing = 4.f;
        pipsDesc.keepEmptyPips = true;
        pipsDesc.filledFrame = "Shop/shop_pearl.png";
        pipsDesc.emptyFrame = "Shop/shop_dent.png";
        pipsDesc.nextFrame = "Shop/shop_dent.png";
        pips = DiscreteProgressBar::create(pipsDesc);
        if (pips == nullptr) return false;
        pips->setPosition(CCPoint(350, 45));
        pips->SetValue(2);
        addChild(pips, 2);

        touchArea = TouchArea::create("Buttons/btn_attack_off.png", "Buttons/btn_attack_on.png");
        if (touchArea == nullptr) return false;
        touchArea->setPosition(CCPoint(440, 40));
        addChild(touchArea, 2);
        return true;
    }
    // The widgets need a target to call, but the test sends no touches, so there is nothing to do
    // here.
    void OnButton(engine::CCObject*) {}

    // Plain pointers to nodes that the menu or the page holds as children; they are valid as long
    // as the page is, and null until init has reached them.
    BackButton* back = nullptr;
    CCMenuItemSpriteLabel* caption = nullptr;
    CCMenuItemSpriteSheet* plain = nullptr;
    Checkbox* checked = nullptr;
    Checkbox* unchecked = nullptr;
    FrameSprite* frame = nullptr;
    ScrollingList* list = nullptr;
    Slider* slider = nullptr;
    ProgressBar* gauge = nullptr;
    DiscreteProgressBar* pips = nullptr;
    TouchArea* touchArea = nullptr;
};

// One context for the program: the GL driver stays loaded, so leak reports can name it.
struct GL {
    // A null renderer means that the set-up failed, and error then says why.
    engine::GLContext* context = nullptr;
    engine::GLRenderer* renderer = nullptr;
    std::string error;
};
// The lambda runs once, on the first call, and its result is kept for the whole program. A failure
// is kept as well: later callers get the same null renderer and message without another attempt.
GL& SharedGL() {
    static GL* gl = [] {
        auto* g = new GL();
        engine::GLContextOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        // release() takes the context out of its smart pointer, so nothing destroys it at the end
        // of a test.
        g->context = engine::GLContext::Create(options, &g->error).release();
        if (g->context != nullptr) {
            g->renderer = new engine::GLRenderer();
            // Cleared on failure, because SetUp looks at this pointer alone to decide whether
            // drawing is possible.
            if (!g->renderer->init(&g->error)) g->renderer = nullptr;
        }
        return g;
    }();
    return *gl;
}

// Sets up the director, the window and the shared resources for one test, and offers the steps of
// a picture check: Frames draws, Picture reads the pixels and saves them, and Covered measures how
// much of a rectangle is no longer plain background.
class WidgetGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GL& gl = SharedGL();
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown must not
        // rely on anything set below.
        ASSERT_NE(gl.renderer, nullptr) << gl.error;
        m_context = gl.context;

        // The screen as the game sets it up for this window.
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->resetForTesting();
        director->setRenderer(SharedGL().renderer);
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        view->setFrameSize(kWidth, kHeight);
        // The design size is derived from the frame size, so the frame size has to be set first.
        const CCSize design = FitDesignSize(view->getFrameSize());
        view->setDesignResolutionSize(design.width, design.height, engine::kResolutionNoBorder);
        director->setOpenGLView(view);
        // The window's height selects the entry, which then supplies the image directory and the
        // scale together; mixing entries would draw images at the wrong size.
        const ResolutionEntry& entry = ChooseResolution(kHeight);
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({entry.directory});
        director->setContentScaleFactor(entry.width / kDesignWidth);
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();
        // Divides by the content scale, so it must come after the scale is set. The result is 1
        // when the entry's factor equals that scale.
        ScreenUtils::ResourceScale = entry.factor / director->getContentScaleFactor();
        director->setProjection(engine::kCCDirectorProjection2D);

        // The sheet is looked up through the search paths, so those are set before.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        // Set before the page is built, since its rows fetch their texts while they are being
        // created.
        TextManager::Instance().SetLanguage(lang::English);
        // This state belongs to the class and outlasts a test, so it is cleared before and after.
        PopupWindow::ResetBusyForTesting();
        m_scene = GalleryScene::create();
        director->runWithScene(m_scene);
        Frames(1);
    }
    void TearDown() override {
        // The director lets go of the scene while it still has its renderer. The renderer object
        // stays with SharedGL for the next test.
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCDirector::sharedDirector()->setRenderer(nullptr);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        PopupWindow::ResetBusyForTesting();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60);
    }
    // Reads the frame and keeps it as a PNG where the developer asked for it.
    std::vector<uint8_t> Picture(const std::string& name) {
        std::vector<uint8_t> rgba;
        // Reads what has been drawn so far, so the caller has to run Frames after changing the
        // scene.
        m_context->readPixels(rgba);
        const char* dir = std::getenv("GALLERY_SHOTS_DIR");
        // Without the variable the picture goes to the fixture's temporary directory.
        const std::string path = dir != nullptr ? std::string(dir) + "/" + name : m_dir.file(name);
        // A picture that cannot be written fails the test but does not end it; the pixels are
        // still returned for the checks.
        EXPECT_TRUE(engine::SavePng(path, rgba.data(), kWidth, kHeight, true)) << path;
        return rgba;
    }
    // The share of pixels in the design-point rectangle that differ from the page's background.
    double Covered(const std::vector<uint8_t>& rgba, float x0, float y0, float x1, float y1) const {
        // 960 / 480 = 2 pixels per design point. The back button's rectangle, 20 to 40 by 280 to
        // 300, becomes columns 40 to 79 and rows 560 to 599, which is 1600 pixels.
        const float s = float(kWidth) / 480.f;
        int differing = 0, all = 0;
        for (int y = int(y0 * s); y < int(y1 * s); ++y)
            for (int x = int(x0 * s); x < int(x1 * s); ++x) {
                // Four bytes per pixel, with row 0 at the bottom as y points up. There is no range
                // check: the rectangle has to lie within 480 by 320. The loops stop before the
                // upper ends, so 480 itself is allowed.
                const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
                ++all;
                // One differing colour channel is enough, and alpha is not compared.
                if (p[0] != m_background[0] || p[1] != m_background[1] || p[2] != m_background[2]) ++differing;
            }
        // An empty rectangle counts as not covered, which also avoids dividing by zero.
        return all > 0 ? double(differing) / all : 0.0;
    }

    engine::GLContext* m_context = nullptr;
    GalleryScene* m_scene = nullptr;
    testsupport::TempDir m_dir;
    // Compared exactly, without tolerance, so the backdrop in the test is built from these same
    // values.
    const uint8_t m_background[3] = {60, 90, 70};
};

TEST_F(WidgetGalleryTest, EveryWidgetDrawsWhereItStandsAndAMessageBoxDimsThePage) {
    // Opaque and behind everything, so a pixel that no widget touches keeps exactly the background
    // colour.
    auto* backdrop = engine::CCLayerColor::create(engine::ccc4(m_background[0], m_background[1], m_background[2], 255));
    m_scene->addChild(backdrop, -1);
    GalleryPage* page = GalleryPage::create();
    ASSERT_NE(page, nullptr);
    m_scene->addChild(page, 10);
    Frames(2);
    const std::vector<uint8_t> gallery = Picture("gallery.png");

    struct Area {
        const char* what;
        float x0, y0, x1, y1;
    };
    // Small rectangles around the places set in GalleryPage::init, such as 20 to 40 by 280 to 300
    // for the button at (30, 290). Moving a widget there means moving its rectangle here.
    for (const Area& a : {Area{"back button", 20, 280, 40, 300}, Area{"captioned button", 290, 240, 310, 260},
                          Area{"plain button", 390, 240, 410, 260}, Area{"check box", 262, 182, 278, 198},
                          Area{"framed list", 30, 40, 200, 260}, Area{"slider", 330, 105, 370, 115},
                          Area{"gauge", 330, 72, 350, 78}, Area{"touch area", 432, 32, 448, 48}}) {
        // A share of 0.3 leaves room for transparent corners and for the gaps between the rows of
        // the list.
        EXPECT_GT(Covered(gallery, a.x0, a.y0, a.x1, a.y1), 0.3) << a.what;
    }

    // A message box over the page: the page is hidden under the dimmed backdrop, the box in front.
    ASSERT_TRUE(PopupWindow::Open(MessageBox::createWithTextId(1, 28, MessageBox::kTypeAcceptReject, 1.f)));
    // 40 frames are about 0.67 s, time for the box to open before the picture is taken.
    Frames(40);
    const std::vector<uint8_t> popup = Picture("gallery-popup.png");
    // Bare background counts too: once darkened, its colour no longer equals (60, 90, 70). A box
    // without the dimming would leave the free parts of the page unchanged and fall short of 0.9.
    EXPECT_GT(Covered(popup, 0, 0, 480, 320), 0.9) << "the popup's backdrop dims the whole screen";
}

}  // namespace
