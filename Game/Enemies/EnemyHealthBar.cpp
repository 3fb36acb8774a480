// The health bar over an enemy: a small progress bar of the enemy frame, dark red over grey.
#include "Game/Enemies/IHealthBar.h"
#include "Game/UI/ProgressBar.h"

namespace game {

namespace {

class EnemyHealthBar final : public IHealthBar {
public:
    // Retaining keeps the bar alive even when no parent node holds it. The destructor's release
    // pairs with this one, and the pointer must not be null.
    explicit EnemyHealthBar(ProgressBar* bar) : m_bar(bar) { m_bar->retain(); }
    ~EnemyHealthBar() override { m_bar->release(); }
    engine::CCNode* GetNode() override { return m_bar; }
    void SetMaximum(float maximum) override { m_bar->maximum = maximum; }
    void SetValue(float value) override { m_bar->SetValue(value); }

private:
    ProgressBar* m_bar;
};

// Initialising this constant installs the maker before any caller names this class; its value is
// never read.
const bool kInstalled = [] {
    IHealthBar::SetMaker([](float maximum) -> IHealthBar* {
        ProgressBar* bar = ProgressBar::create("enemy_hp_bar_background.png", "enemy_hp_bar_background.png", maximum, false);
        // Null is passed on to the caller, and this check must precede the constructor, which
        // dereferences the bar at once.
        if (bar == nullptr) return nullptr;
        if (engine::CCProgressTimer* timer = bar->GetProgressTimer()) timer->setColor(engine::ccc3(130, 0, 0));
        if (engine::CCSprite* background = bar->GetBackground()) background->setColor(engine::ccc3(50, 50, 50));
        bar->setScale(0.4f);
        return new EnemyHealthBar(bar);
    });
    return true;
}();

}  // namespace

}  // namespace game
