// Every screen outside the running level, and the in-level menus, laid out in each of the game's
// fourteen languages (and in English in two larger windows): one launch per language walks the main
// menu with its quit question and the cloud's conflict dialog,
// the shop scene's pages (options, about, character, achievements with its leaderboard tab, the
// shop with its tutorial, every tab and its popups), the world map with its locked flags' messages
// and a level's detail popup, the story scene, the pre-level shop and the level's pause and
// level-complete menus. On each screen, read from the scene graph: every shown label and button
// lies on the visible screen, a label that reaches onto a panel (a frame, a list's window) lies
// wholly inside it, no label covers another label or a button, and no list cuts off the top or
// the side of what it holds; on the screen's picture every title's letters (and the map's level
// numbers) stand out from what borders them at a contrast of at least 4.5 : 1. Each failure names
// the screen, the language and the node. The pictures of every screen stay in the build folder
// (playthrough/ScreenLayoutTour...).
//
// A fault not mended yet is listed in kKnown with its reason, and reported instead of failing; a
// listed fault that no longer shows is reported too, so that the list only shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Engine/Textures/Image.h"
#include "Game/Assets/FrameSprite.h"
#include "Game/Menus/AchievementsMenu.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/FlagSprite.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Menus/ScreenLayout.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Services/GameServices.h"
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
#include "Platform/MainThreadDispatcher.h"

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

// An entry is {screen, language, node, reason}, and one stays only while it shows.
const KnownFault kKnown[] = {
    {"", "", "", ""},  // none at present: an entry with no reason matches nothing
};

struct Language {
    game::TextLanguage id;
    const char* name;
};

const Language kLanguages[] = {{game::LanguageEnglish, "English"},
                               {game::LanguageGerman, "German"},
                               {game::LanguageRussian, "Russian"},
                               {game::LanguageJapanese, "Japanese"},
                               {game::LanguageBrazilian, "Brazilian"},
                               {game::LanguageChinese, "Chinese"}, {game::LanguageSpanish, "Spanish"},
                               {game::LanguageItalian, "Italian"}, {game::LanguageCzech, "Czech"},
                               {game::LanguageTurkish, "Turkish"}, {game::LanguageDutch, "Dutch"},
                               {game::LanguageFrench, "French"}, {game::LanguageKorean, "Korean"},
                               {game::LanguagePortuguese, "Portuguese"}};

// One walk of the tour: its language, and its window (frame pixels), since the layout and the
// titles' outlines scale with the window.
struct Tour {
    Language language;
    int width = kWindowWidth, height = kWindowHeight;
};

// Named in the test's listing by its language and window.
void PrintTo(const Tour& tour, std::ostream* out) {
    *out << tour.language.name << " in " << tour.width << "x" << tour.height;
}

std::vector<Tour> Tours() {
    std::vector<Tour> tours;
    for (const Language& language : kLanguages) tours.push_back({language});
    // The desktop's default window, and a 4:3 one whose design area is taller.
    tours.push_back({kLanguages[0], 1136, 640});
    tours.push_back({kLanguages[0], 1024, 768});
    return tours;
}

constexpr int kFrameCentreZ = 1;  // the frame's fill or tiles, below its edges
// The pack's frames draw their wood (up to the gold line) over the outer share of the edge
// pieces; the rest of the edge is the panel's face.
constexpr float kRimShare = 0.42f;

// A text, or a text with its icon or caption (a price, a score line) read as one piece.
bool IsLabel(const screenlayout::Item& item) { return item.name.rfind("label", 0) == 0 || item.name == "icon with text"; }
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
        // The map is dragged about: what the screen's top edge cuts off is seen by dragging.
        for (auto& piece : layout.pieces) piece.cutAbove = piece.cutAside = 0.f;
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
    // Every list scrolls up and down and is read at rest at its start: what it cuts off is below,
    // never above its first row nor beside its rows.
    for (const auto& piece : layout.pieces) {
        if (!IsLabel(piece) && !IsButton(piece) && piece.name != "bar") continue;
        char text[80];
        if (piece.cutAbove > 0.75f) {
            std::snprintf(text, sizeof text, " is cut %.1f points short at its top by the list it is in", piece.cutAbove);
            faults.push_back(screenlayout::Where(piece) + text);
        }
        if (piece.cutAside > 0.75f) {
            std::snprintf(text, sizeof text, " is cut %.1f points short at its side by the list it is in", piece.cutAside);
            faults.push_back(screenlayout::Where(piece) + text);
        }
    }
    // A button or a picture on a panel keeps off its border too; one that holds the whole panel
    // is what the panel is drawn on.
    for (const auto& piece : layout.pieces) {
        if (!IsLabel(piece) && !IsButton(piece) && piece.name != "picture" && piece.name != "list") continue;
        for (const auto& panel : panels)
            if (panel.item.node != piece.node && screenlayout::Covers(piece.box, panel.item.box) &&
                !screenlayout::Inside(piece.box, panel.inner) && !screenlayout::Inside(panel.item.box, piece.box))
                faults.push_back(screenlayout::Where(piece) + " lies on the border of " + screenlayout::Where(panel.item) +
                                 InsideText(panel.inner));
    }
    // A list's rows further down are seen once it is scrolled: read whole, none covers another
    // and none reaches beyond the window's sides.
    for (const auto& list : layout.pieces) {
        if (list.name != "list" || list.node->getChildren() == nullptr) continue;
        screenlayout::Layout rows;
        for (engine::CCObject* child : *list.node->getChildren()) screenlayout::Read(static_cast<engine::CCNode*>(child), rows);
        auto inView = [&](const screenlayout::Item& item) { return screenlayout::Inside(item.box, list.box); };
        for (const auto& row : rows.pieces)
            if (IsLabel(row) && !inView(row) &&
                (row.box.getMinX() < list.box.getMinX() - 0.75f || row.box.getMaxX() > list.box.getMaxX() + 0.75f))
                faults.push_back(screenlayout::Where(row) + " reaches beyond the sides of " + screenlayout::Where(list) +
                                 " when scrolled into view");
        for (size_t a = 0; a < rows.pieces.size(); ++a)
            for (size_t b = a + 1; b < rows.pieces.size(); ++b) {
                const auto& first = rows.pieces[a];
                const auto& second = rows.pieces[b];
                if (!(IsLabel(first) || IsLabel(second)) || !(IsLabel(first) || IsButton(first)) ||
                    !(IsLabel(second) || IsButton(second)) || (inView(first) && inView(second)))
                    continue;
                if (screenlayout::IsAncestor(first.node, second.node) || screenlayout::IsAncestor(second.node, first.node)) continue;
                if (screenlayout::Covers(first.box, second.box))
                    faults.push_back(screenlayout::Where(first) + " and " + screenlayout::Where(second) +
                                     " cover each other when scrolled into view in " + screenlayout::Where(list));
            }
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

// A title a screen shows (a label in the title font), read while the screen is up.
struct Title {
    screenlayout::Item item;  // its node is not looked at once the screen is gone
    engine::ccColor3B colour;
};

std::vector<Title> Titles(engine::CCNode* root) {
    screenlayout::Layout layout;
    screenlayout::Read(root, layout);
    std::vector<Title> titles;
    for (const auto& piece : layout.pieces)
        if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(piece.node))
            if (std::string(label->getFntFile()).find("fonts/title") != std::string::npos && label->getString()[0] != '\0')
                titles.push_back({piece, label->getDisplayedColor()});
    return titles;
}

// The map's level numbers on the flags in view, locked ones dimmed: they are read as titles are.
std::vector<Title> FlagNumbers(game::MapLayer* map) {
    const engine::CCSize size = engine::CCDirector::sharedDirector()->getVisibleSize();
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    const engine::CCRect screen(origin.x, origin.y, size.width, size.height);
    std::vector<Title> numbers;
    for (game::FlagSprite* flag : map->GetBanners()) {
        if (flag->GetBannerImage() == nullptr || flag->GetBannerImage()->getChildren() == nullptr) continue;
        for (engine::CCObject* object : *flag->GetBannerImage()->getChildren())
            if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(object)) {
                const engine::CCRect box = screenlayout::ScreenBox(label);
                if (screenlayout::Shown(label) && screenlayout::Inside(box, screen))
                    numbers.push_back({{screenlayout::Describe(label), label, box}, label->getDisplayedColor()});
            }
    }
    return numbers;
}

double Luminance(const uint8_t* rgb) {
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// How a title's letters stand out on the picture: for each pixel of its letters (the label's own
// colour) the darkest pixel within two design points of it, what the eye reads the letter against;
// the median of their contrast ratios. `box` is in design points. The reach is in points because
// the letters' outlines and shadows are: a larger window draws them over more pixels, as it does
// the whole layout.
double TitleContrast(const engine::Image& picture, const engine::CCRect& box, const engine::ccColor3B& colour) {
    const engine::CCSize design = engine::CCDirector::sharedDirector()->getWinSize();
    const double toX = picture.width / design.width, toY = picture.height / design.height;
    const int reach = std::max(1, static_cast<int>(std::lround(2.0 * std::min(toX, toY))));
    const int left = std::max(0, static_cast<int>(std::floor(box.getMinX() * toX)));
    const int right = std::min(picture.width - 1, static_cast<int>(std::ceil(box.getMaxX() * toX)));
    const int top = std::max(0, static_cast<int>(std::floor((design.height - box.getMaxY()) * toY)));
    const int bottom = std::min(picture.height - 1, static_cast<int>(std::ceil((design.height - box.getMinY()) * toY)));
    auto pixel = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4]; };
    // The luminance of the box and its rim, each pixel worked out once.
    const int rimLeft = std::max(0, left - reach), rimTop = std::max(0, top - reach);
    const int rimRight = std::min(picture.width - 1, right + reach), rimBottom = std::min(picture.height - 1, bottom + reach);
    if (rimLeft > rimRight || rimTop > rimBottom) return 0.0;
    const int rimWidth = rimRight - rimLeft + 1;
    std::vector<double> luminance(static_cast<size_t>(rimWidth) * (rimBottom - rimTop + 1));
    for (int y = rimTop; y <= rimBottom; ++y)
        for (int x = rimLeft; x <= rimRight; ++x)
            luminance[static_cast<size_t>(y - rimTop) * rimWidth + (x - rimLeft)] = Luminance(pixel(x, y));
    auto luminanceAt = [&](int x, int y) { return luminance[static_cast<size_t>(y - rimTop) * rimWidth + (x - rimLeft)]; };
    const int wanted[] = {colour.r, colour.g, colour.b};
    std::vector<double> ratios;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const uint8_t* rgb = pixel(x, y);
            bool letter = true;
            for (int c = 0; c < 3; ++c) letter = letter && std::abs(rgb[c] - wanted[c]) <= 20;
            if (!letter) continue;
            const double light = luminanceAt(x, y);
            double around = light;
            for (int ny = std::max(rimTop, y - reach); ny <= std::min(rimBottom, y + reach); ++ny)
                for (int nx = std::max(rimLeft, x - reach); nx <= std::min(rimRight, x + reach); ++nx)
                    around = std::min(around, luminanceAt(nx, ny));
            ratios.push_back((std::max(light, around) + 0.05) / (std::min(light, around) + 0.05));
        }
    if (ratios.empty()) return 0.0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// The picture the player kept of a screen: "NN-<screen>.png", the name's other signs as '_'.
std::string PictureOf(const std::string& folder, const std::string& screen) {
    std::string name = screen;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.size() == name.size() + 7 && file.compare(3, name.size(), name) == 0 && file.substr(file.size() - 4) == ".png")
            return entry.path().string();
    }
    return "";
}

constexpr double kTitleContrast = 4.5;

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
game::AchievementsMenu* AchievementsPage() {
    return dynamic_cast<game::AchievementsMenu*>(ShopScenePage(game::ShopScene::kPageAchievements));
}
// The achievements page's tab shown, once it has slid in.
game::AchievementsMenu::ReportingCategory* ReportingTab(int index) {
    game::AchievementsMenu* page = AchievementsPage();
    game::AchievementsMenu::ReportingCategory* tab = page != nullptr ? page->GetCurrentCategory() : nullptr;
    return tab != nullptr && tab->index == index ? tab : nullptr;
}
constexpr int kTextNoScores = 36;  // "No scores available yet."
game::MapLayer* Map() {
    auto* scene = RunningAs<game::AdventureScene>();
    return scene != nullptr ? scene->GetMap() : nullptr;
}
game::LevelBase* Level() { return InLevel() ? game::LevelSession::Instance().GetCurrentLevel() : nullptr; }

// The desktop's leaderboard on a first launch: nobody has a score yet.
class NoScoresYet : public game::ILeaderboards {
public:
    NoScoresYet() { game::GameServices::Set(nullptr, this); }
    ~NoScoresYet() override { game::GameServices::Set(nullptr, nullptr); }
    void SubmitScore(const std::string&, int, bool) override {}
    void LoadScores(game::ScoresCallback result, game::ScoresErrorCallback) override {
        platform::PostToMainThread([result] { result({}); });
    }
    void ShowLeaderboards() override {}
};

class ScreenLayoutTour : public PlayThrough, public ::testing::WithParamInterface<Tour> {};

TEST_P(ScreenLayoutTour, EveryScreenKeepsItsTextOnScreenInsideItsPanelsAndApart) {
    const Language language = GetParam().language;
    m_windowWidth = GetParam().width;
    m_windowHeight = GetParam().height;
    // The launch speaks the language of the device's service as it is installed.
    auto device = std::make_unique<testsupport::FakePlatformService>();
    device->language = language.id;
    game::IPlatformService::SetInstance(std::move(device));
    NoScoresYet leaderboard;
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
    for (size_t i = 0; i + 1 < std::size(pages); ++i) {
        const int id = pages[i].first;
        visits.push_back({pages[i].second, [=] { return ShopScenePage(id) != nullptr && noPopup(); },
                          [=] { return ShopScenePage(id); }, [=] { Shop()->ShowPage(pages[i + 1].first); }});
    }
    // The achievements page opens on its achievements; its leaderboard tab has no scores yet on a
    // first launch, and says so on its frame.
    visits.push_back({"achievements", [=] { return ReportingTab(game::AchievementsMenu::kTabAchievements) != nullptr && noPopup(); },
                      [] { return Shop()->GetCurrentPage(); },
                      [=] { player->Tap(AchievementsPage()->GetCategory(game::AchievementsMenu::kTabLeaderboards)); }});
    visits.push_back({"leaderboards",
                      [=] {
                          game::AchievementsMenu::ReportingCategory* tab = ReportingTab(game::AchievementsMenu::kTabLeaderboards);
                          engine::CCLabelBMFont* status = AchievementsPage() != nullptr ? AchievementsPage()->GetStatusLabel() : nullptr;
                          return tab != nullptr && noPopup() && tab->frame->numberOfRunningActions() == 0 && status != nullptr &&
                                 status->getString() == game::TextManager::Instance().Text(1, kTextNoScores);
                      },
                      [] { return Shop()->GetCurrentPage(); }, [] { Shop()->ShowPage(game::ShopScene::kPageShop); }});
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
    auto mapMessage = [] { return Map() != nullptr && dynamic_cast<game::MessageBox*>(Popup()) != nullptr; };
    auto acceptMessage = [=] { player->Tap(dynamic_cast<game::MessageBox*>(Popup())->GetAcceptButton()); };
    // A level of the second world, short of stars, then the first world's locked second level.
    visits.push_back({"world map", [] { return Map() != nullptr && !Map()->GetBanners().empty() && Popup() == nullptr; },
                      [] { return Map(); }, [] { Map()->OnLevelSelected(10); }, [] { return Map()->GetDragLayer(); }});
    visits.push_back({"short of stars", mapMessage, [] { return Popup(); }, acceptMessage});
    visits.push_back({"to level locked", [] { return Map() != nullptr && Popup() == nullptr; }, nullptr,
                      [] { Map()->OnLevelSelected(1); }});
    visits.push_back({"level locked", mapMessage, [] { return Popup(); }, acceptMessage});
    visits.push_back({"to level detail", [] { return Map() != nullptr && Popup() == nullptr; }, nullptr,
                      [=] { player->TapAt(Map()->GetBanners()[0]->GetBannerArea(), engine::CCPointZero); }});
    visits.push_back({"level detail", [] { return Map() != nullptr && dynamic_cast<game::LevelDetailPopup*>(Popup()) != nullptr; },
                      [] { return Popup(); },
                      [=] { player->Tap(Popup()->GetButtonMenu()->getChildByTag(game::PopupButtonResume)); }});
    visits.push_back({"story", [] { return RunningAs<game::IntroScene>() != nullptr; }, [] { return Running(); },
                      [=] { player->Tap(RunningAs<game::IntroScene>()); }});
    visits.push_back({"pre-level shop", [] { return ShopPage() != nullptr && Popup() == nullptr; }, [] { return ShopPage(); },
                      [=] { player->Tap(ShopPage()->GetResumeButton()); }});
    visits.push_back({"to the pause menu", [] { return Level() != nullptr && !Level()->GetMenus().IsMenuShown(); }, nullptr,
                      [] { Level()->GetMenus().ShowMenu(false); }});
    visits.push_back({"pause menu", [] { return Level() != nullptr && Level()->GetMenus().IsMenuShown() && Level()->GetMenus().GetInGameMenu() != nullptr; },
                      [] { return Level()->GetMenus().GetInGameMenu(); },
                      [] { Level()->GetMenus().HideMenu(); }});
    visits.push_back({"to level complete", [] { return Level() != nullptr && !Level()->GetMenus().IsMenuShown(); }, nullptr,
                      [completed = std::make_shared<bool>(false)] {
                          if (!*completed) game::LevelSession::Instance().CompleteLevel();
                          *completed = true;
                      }});
    visits.push_back({"level complete",
                      [] {
                          auto* menu = Level() != nullptr ? dynamic_cast<game::AdvInGameMenuLayer*>(Level()->GetMenus().GetInGameMenu()) : nullptr;
                          return menu != nullptr && Level()->GetMenus().IsLevelFinished() && menu->GetGoals() != nullptr && menu->GetGoals()->IsFinishedSent();
                      },
                      [] { return Level()->GetMenus().GetInGameMenu(); }, [] {}});

    std::map<std::string, std::vector<std::string>> faults;  // by screen
    std::map<std::string, std::vector<Title>> titles;  // by screen
    std::set<std::string> visited;
    for (size_t i = 0; i < visits.size(); ++i) {
        const Visit visit = visits[i];
        std::function<bool()> done = i + 1 < visits.size() ? visits[i + 1].ready : std::function<bool()>([] { return true; });
        // The screen is read (and its picture kept) first; the step after leads on.
        if (visit.root)
            player->Add({visit.screen, visit.ready,
                         [&faults, &titles, &visited, visit] {
                             engine::CCNode* root = visit.root();
                             // A tab the player's level does not show yet is passed over.
                             if (root != nullptr) faults[visit.screen] = ScreenFaults(root, visit.scrolled ? visit.scrolled() : nullptr);
                             if (root != nullptr) titles[visit.screen] = Titles(root);
                             if (root != nullptr && Map() != nullptr && root == Map()) {
                                 const std::vector<Title> numbers = FlagNumbers(Map());
                                 titles[visit.screen].insert(titles[visit.screen].end(), numbers.begin(), numbers.end());
                             }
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

    // The titles on the pictures, taken on the frame their layout was read.
    for (const auto& [screen, shown] : titles) {
        if (shown.empty()) continue;
        const std::string file = PictureOf(m_pictures, screen);
        engine::Image picture;
        std::string error;
        if (file.empty() || !engine::LoadImageFile(file, picture, &error)) {
            faults[screen].push_back("no picture to read its titles from " + file + " " + error);
            continue;
        }
        for (const auto& title : shown) {
            const double contrast = TitleContrast(picture, title.item.box, title.colour);
            if (contrast < kTitleContrast) {
                char text[96];
                std::snprintf(text, sizeof text, " reads at %.1f : 1 against what borders it", contrast);
                faults[screen].push_back(screenlayout::Where(title.item) + text);
            }
        }
    }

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
        if (visit.root) {
            EXPECT_TRUE(visited.count(visit.screen) != 0) << "never reached: " << visit.screen;
        }
    EXPECT_TRUE(unknown.empty()) << screenlayout::Join(unknown);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTour, ::testing::ValuesIn(Tours()), [](const ::testing::TestParamInfo<Tour>& info) {
    std::string name = info.param.language.name;
    if (info.param.width != kWindowWidth || info.param.height != kWindowHeight)
        name += "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    return name;
});

}  // namespace
