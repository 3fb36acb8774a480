#pragma once
// A player made of test code: after every frame it reads the running level (the ground, traps and
// projectiles ahead of the hero through the physics world, the enemies through their registry) and
// presses the hero's controls as a player would, through the hero controller: a swipe up at gaps,
// traps and walls he cannot run past, a swipe down under blocks too low to run under, a tap at an
// enemy in reach, a hold while an enemy's blow or an arrow comes, and a hold before a smasher
// until a slide (or a jump) takes him past it; before a trap with an enemy on it he fights the
// enemy first instead of jumping into it. It closes the pre-run shop, declines
// nothing else, and says how the run ended: at the end totem, or where and why it stopped.
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Engine/engine.h"
#include "Game/WholeGame/LevelBotBoss.h"

namespace game {
class Character;
class LevelBase;
}  // namespace game

namespace wholegame {

struct BotOutcome {
    enum Kind { Running, Finished, Died, Stuck, OutOfTime };
    Kind kind = Running;
    std::string segment;     // where the hero was: the live segment's name
    float tileInSegment = 0;  // tiles from that segment's left edge
    float distance = 0;      // metres from the level's start
    int frames = 0;          // frames the run played (level on the stage)
    std::string cause;       // for a stop: what was last near the hero (a trap, an enemy, a gap)
    std::string menuTitle;   // played on to the end-of-run menu: its title
    bool runLost = false;    // ... and whether the run had lost the hero's health then
    float diedAt = 0;        // ... and the run's distance (as the HUD shows it) where the hero went down
    int blows = 0;           // times the hero lost health
    int health = 0;          // what he had left of it
    int crystals = 0;        // what the run earned: its crystals and experience
    int experience = 0;
    std::vector<std::string> hints;  // the texts the HUD's hints showed, in order
    int bossHealth = -1;     // a boss fought: what it had left of its health, percent (-1: none met)
    bool bossKilled = false;
    bool bossTimedOut = false;  // it outlasted its distance budget and left
    int bossHalfFrame = 0;      // the application frame at which it first stood at half its health (0: never)
    std::string Text() const;
};

// The nearest ground along a ray (metres): what the hero stands on or runs into, not characters,
// traps, projectiles or pickables.
bool CastGround(const b2Vec2& from, const b2Vec2& to, b2Vec2* at = nullptr);

// BOT_TRACE=1 prints the presses and blows, 2 also the live segments every half second, 3 also the
// nearest enemy every frame, 4 also what the bot makes of a smasher ahead.
int TraceLevel();

// Whether the hero's state is one of standing or running on his feet (not in the air or down).
bool OnFeet(int state);

class LevelBot : public engine::CCObject {
public:
    // `survivalFrames` > 0: a survival run that is over (finished) after that many frames of play.
    explicit LevelBot(int survivalFrames = 0) : m_survivalFrames(survivalFrames) {}

    void update(float dt) override;

    const BotOutcome& Outcome() const { return m_outcome; }
    // Frames of the application when the run stopped (a repeated run with a screenshot at that
    // frame pictures the stop).
    int StopFrame() const { return m_stopFrame; }
    // From that many frames of play on the bot presses nothing: the hero runs into what comes.
    void SetPassiveAfter(int frames) { m_passiveAfter = frames; }
    // From that run distance on (as the HUD shows it) the bot presses nothing (as SetPassiveAfter).
    void SetPassiveBeyond(float metres) { m_passiveBeyond = metres; }
    // A death does not stop the bot: it waits for the end-of-run menu (the revive offer let run
    // out) and notes its title.
    void SetPlayToMenu(bool toMenu) { m_playToMenu = toMenu; }
    // For a hero whose health is given back after every frame (the benches' long runs): he never
    // guards, and jumps over the enemies that would stop him instead of fighting them, so that he
    // covers the distance; bosses, traps and gaps are played as before.
    void SetRunsOn(bool runsOn) { m_runsOn = runsOn; }
    // Whether the bot ends the application when it stops (a pictured run plays on to its frame).
    void SetQuitOnStop(bool quit) { m_quitOnStop = quit; }

private:
    void Play(game::LevelBase* level, game::Character* hero);
    void Fight(game::Character* hero);
    // Holds the hero before a smasher until he can run under it; true while he waits.
    bool WaitForRam(game::Character* hero);
    // Holds the hero before a trap with an enemy on it until he can fight it; true while he waits.
    bool WaitForFight(game::Character* hero);
    // Jumps an enemy ahead that would stop him (SetRunsOn); true when it pressed.
    bool JumpOverEnemy(game::Character* hero);
    // Times the hero's way past rotating blades ahead; true while it presses for him.
    bool PassBlades(game::Character* hero);
    void Run(game::LevelBase* level, game::Character* hero);
    void Stop(BotOutcome::Kind kind, game::LevelBase* level, game::Character* hero, const std::string& cause);
    void Locate(game::LevelBase* level, game::Character* hero);
    // Notes the HUD's hint text when a new one shows.
    void NoteHint(game::LevelBase* level);
    // What was nearest him (and, with `where`, its box).
    std::string NearestThreat(game::Character* hero, b2AABB* where = nullptr) const;
    // The gestures, as touches of one finger through the application's input: a tap (down, up),
    // a swipe (down, a move of 150 pixels, up), a hold (down until released).
    enum Gesture { kGestureNone, kGestureTap, kGestureSwipeUp, kGestureSwipeDown, kGestureHold };
    void Send(int kind, float x, float y);
    void Begin(int gesture);
    void Press();
    void Swipe(bool up);
    void Tap();
    void Hold(bool held);

    BotOutcome m_outcome;
    int m_survivalFrames;
    int m_frame = 0;        // frames with the level running
    int m_pressCooldown = 0;
    int m_tapCooldown = 0;
    bool m_holding = false;
    int m_gesture = kGestureNone;
    int m_gestureFrame = 0;
    int m_holdFrames = 0;
    int m_standingFrames = 0;  // held while the hero only stood
    int m_guardCooldown = 0;
    bool m_waitingForRam = false;
    int m_ramWait = 0;
    bool m_ramOnItsGround = false;  // the smasher ahead stands on his ground  // frames he has waited before the smasher ahead
    bool m_waitingForFight = false;
    int m_fightWait = 0;  // frames since an enemy on a trap ahead came in sight
    bool m_fightFirst = false;  // that enemy is fought before the trap is jumped
    bool m_waitingForBlades = false;
    int m_bladesWait = 0;  // frames since rotating blades came in sight
    int m_stalled = 0;      // frames running without moving on
    float m_bestX = 0;
    int m_sinceProgress = 0;
    int m_lastHealth = -1;
    int m_lastState = 0;  // the hero's state when the bot last looked (before this frame's step)
    float m_lastVelocityY = 0;  // ... and his vertical speed (metres a second)
    float m_groundY = 1e9f;  // the lowest ground he ran on (metres)
    std::string m_lastThreat;
    std::string m_lastHint;
    bool m_shopClosed = false;
    int m_appFrames = 0;
    int m_stopFrame = 0;
    bool m_quitOnStop = true;
    int m_passiveAfter = -1;
    float m_passiveBeyond = -1;
    bool m_playToMenu = false;
    bool m_runsOn = false;
    std::string m_deadCause;  // played on to the menu: what was near when he went down
    BossTactics m_boss;
};

}  // namespace wholegame
