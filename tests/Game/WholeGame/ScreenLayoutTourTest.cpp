// Every screen outside the running level, and the in-level menus, laid out in five languages: one
// launch per language walks the main menu with its quit question and the cloud's conflict dialog,
// the shop scene's pages (options, about, character, achievements, the shop with its tutorial,
// every tab and its popups), the world map with a level's detail popup, the story scene, the
// pre-level shop and the level's pause and level-complete menus. On each screen, read from the
// scene graph: every shown label and button lies on the visible screen, a label that reaches onto
// a panel (a frame, a list's window) lies wholly inside it, and no label covers another label or a
// button. Each failure names the screen, the language and the node. The pictures of every screen
// stay in the build folder (playthrough/ScreenLayoutTour...).
//
// A fault not mended yet is listed in kKnown with its reason, and reported instead of failing; a
// listed fault that no longer shows is reported too, so that the list only shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Assets/FrameSprite.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/FlagSprite.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Menus/ScreenLayout.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/MapLayer.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/ShopNodeInfoPopup.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/TouchArea.h"
#include "Game/UI/TouchMoveNode.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

// A fault seen and not mended yet: on the screen named (every screen when empty), in the language
// (every language when empty), on the node whose description holds `node`.
struct KnownFault {
    const char* screen;
    const char* language;
    const char* node;
    const char* reason;
};

const KnownFault kKnown[] = {
    {"shop tutorial", "English", "\"Level: 1\"",
     "the tutorial's frame stands over the level line; there is no room for it between the tab's title and the hero's "
     "figures until its text wraps at a legible size and the figures move"},
    {"shop tutorial", "German", "\"Level: 1\"", "the same frame over the level line"},
    {"shop tutorial", "Russian", "\"Уровень: 1\"", "the same frame over the level line"},
    {"shop tutorial", "Japanese", "\"レベル: 1\"", "the same frame over the level line"},
    {"shop tutorial", "Brazilian", "\"Nível: 1\"", "the same frame over the level line"},
    {"not enough crystals", "Russian", "cover each other",
     "a message box spaces its lines at half their height while its frame counts them whole: the text runs over its "
     "buttons (mended with the message box)"},
    {"not enough crystals", "Brazilian", "cover each other", "the same message box: its text runs over its buttons"},
};

struct Language {
    game::TextLanguage id;
    const char* name;
};

const Language kLanguages[] = {{game::LanguageEnglish, "English"},
                               {game::LanguageGerman, "German"},
                               {game::LanguageRussian, "Russian"},
                               {game::LanguageJapanese, "Japanese"},
                               {game::LanguageBrazilian, "Brazilian"}};

constexpr int kFrameCentreZ = 1;  // the frame's fill or tiles, below its edges
// The pack's frames draw their wood (up to the gold line) over the outer share of the edge
// pieces; the rest of the edge is the panel's face.
constexpr float kRimShare = 0.42f;

bool IsLabel(const screenlayout::Item& item) { return item.name.rfind("label", 0) == 0; }
bool IsButton(const screenlayout::Item& item) { return item.name == "button" || item.name == "touch button"; }

// A framed panel's face, inside its wooden rim; other panels are all face.
engine::CCRect InnerBox(const screenlayout::Item& panel) {
    auto* frame = dynamic_cast<game::FrameSprite*>(panel.node);
    if (frame == nullptr || frame->getChildren() == nullptr) return panel.box;
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (engine::CCObject* object : *frame->getChildren()) {
        auto* child = static_cast<engine::CCNode*>(object);
        if (child->getZOrder() != kFrameCentreZ) continue;
        const engine::CCRect box = screenlayout::ScreenBox(child);
        minX = any ? std::min(minX, box.getMinX()) : box.getMinX();
        maxX = any ? std::max(maxX, box.getMaxX()) : box.getMaxX();
        minY = any ? std::min(minY, box.getMinY()) : box.getMinY();
        maxY = any ? std::max(maxY, box.getMaxY()) : box.getMaxY();
        any = true;
    }
    if (!any) return panel.box;
    const float insetX = (minX - panel.box.getMinX()) * kRimShare, insetY = (minY - panel.box.getMinY()) * kRimShare;
    return engine::CCRect(panel.box.getMinX() + insetX, panel.box.getMinY() + insetY, panel.box.size.width - 2 * insetX,
                          panel.box.size.height - 2 * insetY);
}

std::string InsideText(const engine::CCRect& box) {
    char text[80];
    std::snprintf(text, sizeof text, " (inside %.0f..%.0f x %.0f..%.0f)", box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY());
    return text;
}

// The faults of one screen, one line each.
// `scrolled`: a surface that the player drags about under the screen (the map), seen through it.
std::vector<std::string> ScreenFaults(engine::CCNode* root, engine::CCNode* scrolled = nullptr) {
    const engine::CCSize size = engine::CCDirector::sharedDirector()->getVisibleSize();
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    const engine::CCRect screen(origin.x, origin.y, size.width, size.height);
    screenlayout::Layout layout;
    std::set<engine::CCNode*> ignored;
    if (scrolled != nullptr) {
        ignored.insert(scrolled);
        screenlayout::ReadThrough(scrolled, screen, layout, {}, {});
    }
    screenlayout::Read(root, layout, {}, ignored);
    // A label or a list's window on a panel keeps off its border: it lies inside the panel's centre.
    struct Panel {
        screenlayout::Item item;
        engine::CCRect inner;
    };
    std::vector<Panel> panels;
    for (const auto& panel : layout.panels) panels.push_back({panel, InnerBox(panel)});
    for (const auto& piece : layout.pieces)
        if (piece.name == "list") panels.push_back({piece, piece.box});
    std::vector<std::string> faults;
    for (const auto& piece : layout.pieces)
        if ((IsLabel(piece) || IsButton(piece)) && !screenlayout::Inside(piece.box, screen))
            faults.push_back(screenlayout::Where(piece) + " leaves the screen");
    for (const auto& piece : layout.pieces) {
        if (!IsLabel(piece) && piece.name != "list") continue;
        for (const auto& panel : panels)
            if (panel.item.node != piece.node && screenlayout::Covers(piece.box, panel.item.box) &&
                !screenlayout::Inside(piece.box, panel.inner))
                faults.push_back(screenlayout::Where(piece) + " lies on the border of " + screenlayout::Where(panel.item) +
                                 InsideText(panel.inner));
    }
    for (size_t a = 0; a < layout.pieces.size(); ++a)
        for (size_t b = a + 1; b < layout.pieces.size(); ++b) {
            const auto& first = layout.pieces[a];
            const auto& second = layout.pieces[b];
            if (!(IsLabel(first) || IsLabel(second)) || !(IsLabel(first) || IsButton(first)) ||
                !(IsLabel(second) || IsButton(second)))
                continue;
            if (screenlayout::IsAncestor(first.node, second.node) || screenlayout::IsAncestor(second.node, first.node)) continue;
            if (screenlayout::Covers(first.box, second.box))
                faults.push_back(screenlayout::Where(first) + " and " + screenlayout::Where(second) + " cover each other");
        }
    return faults;
}

// One screen of the tour: once `ready` holds (and the screen settled) its layout is read from
// `root` (none: a step that only moves on), then `next` leads on to the following screen.
struct Visit {
    std::string screen;
    std::function<bool()> ready;
    std::function<engine::CCNode*()> root;
    std::function<void()> next;
    std::function<engine::CCNode*()> scrolled = nullptr;
};

game::ShopScene* Shop() { return RunningAs<game::ShopScene>(); }
game::BaseMenuPage* ShopScenePage(int id) {
    game::ShopScene* shop = Shop();
    return shop != nullptr && shop->GetCurrentPage() == shop->GetPageById(id) && shop->GetCurrentPage()->isVisible()
               ? shop->GetCurrentPage()
               : nullptr;
}
game::MapLayer* Map() {
    auto* scene = RunningAs<game::AdventureScene>();
    return scene != nullptr ? scene->GetMap() : nullptr;
}
game::LevelBase* Level() { return InLevel() ? game::LevelSession::Instance().GetCurrentLevel() : nullptr; }

class ScreenLayoutTour : public PlayThrough, public ::testing::WithParamInterface<Language> {};

TEST_P(ScreenLayoutTour, EveryScreenKeepsItsTextOnScreenInsideItsPanelsAndApart) {
    const Language language = GetParam();
    // The launch speaks the language of the device's service as it is installed.
    auto device = std::make_unique<testsupport::FakePlatformService>();
    device->language = language.id;
    game::IPlatformService::SetInstance(std::move(device));
    auto* player = new Player(m_pictures);
    std::vector<Visit> visits;
    // The screen shows only its popup while one is up.
    auto noPopup = [] { return Popup() == nullptr; };
    visits.push_back({"main menu", [=] { return MainPage() != nullptr && noPopup(); }, [] { return MainPage(); },
                      [] { MainPage()->OnBack(); }});
    visits.push_back({"quit question", [] { return MainPage() != nullptr && dynamic_cast<game::MessageBox*>(Popup()) != nullptr; },
                      [] { return Popup(); },
                      [=] {
                          player->Back();
                          game::MenuScene::Current()->OnSyncConflict({game::SyncCharacter, game::SyncLevelProgress});
                      }});
    visits.push_back({"cloud conflict", [] { return game::MenuScene::Current() != nullptr && game::MenuScene::Current()->GetSyncDialog() != nullptr &&
                                                    Popup() == game::MenuScene::Current()->GetSyncDialog(); },
                      [] { return Popup(); },
                      [=] { player->Tap(dynamic_cast<game::MessageBox*>(Popup())->GetRejectButton()); }});
    // With no cloud to answer, the device's side kept is followed by the connection notice.
    visits.push_back({"cloud connection notice",
                      [] {
                          auto* box = dynamic_cast<game::MessageBox*>(Popup());
                          return MainPage() != nullptr && box != nullptr && box->GetType() == game::MessageBox::kTypeAccept;
                      },
                      [] { return Popup(); },
                      [=] { player->Tap(dynamic_cast<game::MessageBox*>(Popup())->GetAcceptButton()); }});
    visits.push_back({"to options", [=] { return MainPage() != nullptr && noPopup(); }, nullptr,
                      [] { MainPage()->OpenShopPage(game::MainMenu::kPageOptions); }});
    const std::pair<int, const char*> pages[] = {{game::ShopScene::kPageOptions, "options"},
                                                 {game::ShopScene::kPageAbout, "about"},
                                                 {game::ShopScene::kPageCharacter, "character"},
                                                 {game::ShopScene::kPageAchievements, "achievements"}};
    for (size_t i = 0; i < std::size(pages); ++i) {
        const int id = pages[i].first;
        const int following = i + 1 < std::size(pages) ? pages[i + 1].first : game::ShopScene::kPageShop;
        visits.push_back({pages[i].second, [=] { return ShopScenePage(id) != nullptr && noPopup(); },
                          [=] { return ShopScenePage(id); }, [=] { Shop()->ShowPage(following); }});
    }
    visits.push_back({"shop tutorial",
                      [] {
                          return ShopPage() != nullptr && game::GameSettings::Instance().GetShopTutorial() &&
                                 ShopPage()->GetTutorialFrame()->numberOfRunningActions() == 0;
                      },
                      [] { return ShopPage(); }, [=] { player->Tap(ShopPage()->GetTutorialFrame()->GetAcceptButton()); }});
    // Every sub-category of both tabs.
    const std::pair<game::EShopCategory, game::EShopSubcategory> tabs[] = {
        {game::ShopCategoryInventory, game::SubcategoryWeapons}, {game::ShopCategoryInventory, game::SubcategoryHelmets},
        {game::ShopCategoryInventory, game::SubcategoryArmor},   {game::ShopCategoryInventory, game::SubcategoryGloves},
        {game::ShopCategoryInventory, game::SubcategoryBoots},   {game::ShopCategoryUpgrades, game::SubcategoryCharacter},
        {game::ShopCategoryUpgrades, game::SubcategoryPowerups}, {game::ShopCategoryUpgrades, game::SubcategorySkills},
        {game::ShopCategoryUpgrades, game::SubcategoryBoosts}};
    auto shownTab = [](game::EShopCategory category, game::EShopSubcategory subcategory) {
        game::ShopMenu* page = ShopPage();
        if (page == nullptr || game::GameSettings::Instance().GetShopTutorial() || Popup() != nullptr) return false;
        game::ShopCategory* tab = page->GetCurrentCategory();
        return tab != nullptr && tab->GetCategory() == category && tab->GetCurrentTab() != nullptr &&
               tab->GetCurrentTab()->subcategory == subcategory;
    };
    auto selectTab = [](game::EShopCategory category, game::EShopSubcategory subcategory) {
        game::ShopCategory* tab = ShopPage()->GetCategory(category);
        ShopPage()->SelectCategory(category, true);
        if (game::ShopSubcategoryTab* sub = tab->FindTab(subcategory)) tab->SelectSubcategory(sub);
    };
    auto hiddenTab = [](game::EShopCategory category, game::EShopSubcategory subcategory) {
        game::ShopMenu* page = ShopPage();
        if (page == nullptr || Popup() != nullptr || page->GetCategory(category) == nullptr) return false;
        game::ShopSubcategoryTab* tab = page->GetCategory(category)->FindTab(subcategory);
        return tab == nullptr || !tab->toggle->isVisible();
    };
    visits.push_back({"shop", [] { return ShopPage() != nullptr && !game::GameSettings::Instance().GetShopTutorial() && Popup() == nullptr; },
                      nullptr, [=] { selectTab(tabs[0].first, tabs[0].second); }});
    for (size_t i = 0; i < std::size(tabs); ++i) {
        const auto [category, subcategory] = tabs[i];
        const char* categoryName = category == game::ShopCategoryInventory ? "outfit" : "upgrades";
        visits.push_back({std::string("shop ") + categoryName + " tab " + std::to_string(subcategory),
                          [=] { return shownTab(category, subcategory) || hiddenTab(category, subcategory); },
                          [=]() -> engine::CCNode* { return hiddenTab(category, subcategory) ? nullptr : ShopPage(); },
                          [=] {
                              if (i + 1 < std::size(tabs)) selectTab(tabs[i + 1].first, tabs[i + 1].second);
                              else game::PopupWindow::Open(game::ShopNodeInfoPopup::create(game::ShopCatalogue::Instance().GetItem(kFirstHelmetItem)));
                          }});
    }
    visits.push_back({"shop item information", [] { return dynamic_cast<game::ShopNodeInfoPopup*>(Popup()) != nullptr; },
                      [] { return Popup(); }, [=] { player->Back(); }});
    visits.push_back({"to not enough crystals", [] { return ShopPage() != nullptr && Popup() == nullptr; }, nullptr,
                      [] { game::PopupWindow::Open(game::NotEnoughCoinsPopup::create(0)); }});
    visits.push_back({"not enough crystals", [] { return dynamic_cast<game::NotEnoughCoinsPopup*>(Popup()) != nullptr; },
                      [] { return Popup(); }, [=] { player->Back(); }});
    visits.push_back({"back to the menu", [] { return ShopPage() != nullptr && Popup() == nullptr; }, nullptr,
                      [=] { player->Tap(ShopPage()->GetBackButton()); }});
    visits.push_back({"to the map", [=] { return MainPage() != nullptr && noPopup(); }, nullptr,
                      [=] { player->Tap(MainPage()->GetAdventureCard()); }});
    visits.push_back({"world map", [] { return Map() != nullptr && !Map()->GetBanners().empty() && Popup() == nullptr; },
                      [] { return Map(); },
                      [=] { player->TapAt(Map()->GetBanners()[0]->GetBannerArea(), engine::CCPointZero); },
                      [] { return Map()->GetDragLayer(); }});
    visits.push_back({"level detail", [] { return Map() != nullptr && dynamic_cast<game::LevelDetailPopup*>(Popup()) != nullptr; },
                      [] { return Popup(); },
                      [=] { player->Tap(Popup()->GetButtonMenu()->getChildByTag(game::PopupButtonResume)); }});
    visits.push_back({"story", [] { return RunningAs<game::IntroScene>() != nullptr; }, [] { return Running(); },
                      [=] { player->Tap(RunningAs<game::IntroScene>()); }});
    visits.push_back({"pre-level shop", [] { return ShopPage() != nullptr && Popup() == nullptr; }, [] { return ShopPage(); },
                      [=] { player->Tap(ShopPage()->GetResumeButton()); }});
    visits.push_back({"to the pause menu", [] { return Level() != nullptr && !Level()->IsMenuShown(); }, nullptr,
                      [] { Level()->ShowMenu(false); }});
    visits.push_back({"pause menu", [] { return Level() != nullptr && Level()->IsMenuShown() && Level()->GetInGameMenu() != nullptr; },
                      [] { return Level()->GetInGameMenu(); },
                      [] { Level()->HideMenu(); }});
    visits.push_back({"to level complete", [] { return Level() != nullptr && !Level()->IsMenuShown(); }, nullptr,
                      [completed = std::make_shared<bool>(false)] {
                          if (!*completed) game::LevelSession::Instance().CompleteLevel();
                          *completed = true;
                      }});
    visits.push_back({"level complete",
                      [] {
                          auto* menu = Level() != nullptr ? dynamic_cast<game::AdvInGameMenuLayer*>(Level()->GetInGameMenu()) : nullptr;
                          return menu != nullptr && Level()->IsLevelFinished() && menu->GetGoals() != nullptr && menu->GetGoals()->IsFinishedSent();
                      },
                      [] { return Level()->GetInGameMenu(); }, [] {}});

    std::map<std::string, std::vector<std::string>> faults;  // by screen
    std::set<std::string> visited;
    for (size_t i = 0; i < visits.size(); ++i) {
        const Visit visit = visits[i];
        std::function<bool()> done = i + 1 < visits.size() ? visits[i + 1].ready : std::function<bool()>([] { return true; });
        // The screen is read (and its picture kept) first; the step after leads on.
        if (visit.root)
            player->Add({visit.screen, visit.ready,
                         [&faults, &visited, visit] {
                             engine::CCNode* root = visit.root();
                             // A tab the player's level does not show yet is passed over.
                             if (root != nullptr) faults[visit.screen] = ScreenFaults(root, visit.scrolled ? visit.scrolled() : nullptr);
                             visited.insert(visit.screen);
                         },
                         [] { return true; }, 60 * 60, false});
        Step leave{"leave " + visit.screen, visit.ready, visit.next, done, 60 * 60};
        leave.picture = !visit.root;
        player->Add(leave);
    }
    Run(player, 60 * 60 * 5);
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    player->release();

    // Each fault against the known list.
    std::vector<std::string> unknown, known;
    std::set<const KnownFault*> seen;
    for (const auto& [screen, lines] : faults)
        for (const std::string& line : lines) {
            const KnownFault* match = nullptr;
            for (const KnownFault& k : kKnown)
                if (k.reason[0] != '\0' && (k.screen[0] == '\0' || screen == k.screen) &&
                    (k.language[0] == '\0' || std::string(language.name) == k.language) && line.find(k.node) != std::string::npos)
                    match = &k;
            const std::string named = screen + " (" + language.name + "): " + line;
            if (match != nullptr) {
                seen.insert(match);
                known.push_back(named + "  -- known: " + match->reason);
            } else {
                unknown.push_back(named);
            }
        }
    for (const std::string& line : known) std::printf("known layout fault: %s\n", line.c_str());
    for (const KnownFault& k : kKnown)
        if (k.reason[0] != '\0' && seen.count(&k) == 0 && (k.language[0] == '\0' || std::string(language.name) == k.language))
            std::printf("listed layout fault no longer seen: %s / %s / %s\n", k.screen, k.language, k.node);
    for (const Visit& visit : visits)
        if (visit.root) EXPECT_TRUE(visited.count(visit.screen) != 0) << "never reached: " << visit.screen;
    EXPECT_TRUE(unknown.empty()) << screenlayout::Join(unknown);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTour, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
