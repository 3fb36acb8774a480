// The level's whole fixed step against the bare Box2D step of the same world.
//
// The world is a real survival run, started as --survival starts it (the application, its services
// and a null renderer), played by the level bot as the survival memory benchmark plays it (the
// bot jumps the pits it sees ahead, fights and passes the traps; BenchHero.h): the segment streamer fills and releases segments ahead of and behind the running hero,
// with the real traps, pickables, enemies and obstacles the segments name. Once the run is a few
// seconds in, the level's step probe times its own fixed step of every frame (LevelBase::Update:
// removals, camera, streamer, every world object's update, the trigger placer, ambient sounds,
// power-up timers, the game controller with its physics step and the hero controller, statistics
// and sound). Two updates scheduled around the gameplay layer keep the books of each frame and time
// what runs after the step at the layer's priority: the particle systems' updates, which the engine
// schedules at that priority (the step's clock ended at the layer until it was found to take them
// in), reported on a line of their own. After the step of one frame in four (BareCopy) the
// level's world is copied as it stands (bodies, fixtures, mass, motion, joints and the world's
// settings, none of the game's records) into a world of Box2D's own with its default contact
// listener, stepped until its broadphase has settled, for more steps by turns (BareWorld::CopyFrom,
// SettleSteps), stepped once more right after the next frame's level step, and its step in the
// frame after is timed with the same iterations, so that it finds the caches as the game's world
// does; by turns just before and just after the level step (both reported). The level step is
// timed on every other frame, and its parts (the probe's marks, which read the clock inside the
// step) on the frames between. The game's world is only ever stepped by the game: stepping it once
// more per frame for the bare figure had run its physics at twice the game's rate and hidden the
// contacts begun in those steps from the game.
// The hero's health is given back after every frame so that the run goes on through its fights
// instead of ending at the revive offer: ten minutes of play, through the difficulty that rises every
// 200 m and the first three zones' bosses (the fourth's comes in the thirteenth minute), with the
// step and the bare step printed band by band of 200 m. The game's random numbers are seeded as a headless run
// seeds them, so every run plays the same.
// Reported: µs per step of both and their ratio (the goals are at most 1.5 x and at most 55 µs per
// level step), and Box2D's own profile of the game's physics step and of the bare step, part by part.
// The figures' posing, which the step leaves to the pass before each frame's drawing, is reported on
// a line of its own: µs per frame, and the step with it against the bare step.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchHero.h"
#include "BenchSurvivalRun.h"
#include "PairedSamples.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace {

constexpr float kStep = game::LevelBase::kStep;  // the level's own step
constexpr int kWarmUpFrames = 240;         // the run is under way: segments streamed, the hero at speed
constexpr int kFramesPerMinute = 3600;
constexpr double kBandMetres = 200;  // difficulty rises every 200 m: the step is shown band by band

// Ten minutes of play timed, through the rising difficulty and three zones' bosses;
// QUILL_BENCH_MINUTES sets other minutes (13 to meet the fourth zone's boss).
int TimedFrames() {
    const char* text = std::getenv("QUILL_BENCH_MINUTES");
    const int minutes = text != nullptr && std::atoi(text) >= 1 ? std::atoi(text) : 10;
    return minutes * kFramesPerMinute;
}

// Box2D's own account of each step (ms): where a step of the same world differs.
struct StepParts {
    std::vector<double> step, collide, solve, broadphase, toi;
    void Add(const b2Profile& p) {
        step.push_back(p.step);
        collide.push_back(p.collide);
        solve.push_back(p.solve);
        broadphase.push_back(p.broadphase);
        toi.push_back(p.solveTOI);
    }
};

struct Samples {
    std::vector<double> level, bare;  // seconds per step (the level's: the steps not marked part by part)
    std::vector<double> levelMetres, bareMetres;  // the distance run at each of those steps
    double parts[5] = {};  // seconds of every marked level step, part by part (the probe's marks)
    std::vector<double> partSteps[5], partMetres;  // ... and each step's, for the medians band by band
    std::vector<double> bodiesAt, objectsAt, frameMetres;  // the world's bodies and objects at each timed step
    std::vector<double> bareBefore, bareAfter;  // the bare steps timed before and after the level step
    std::vector<double> pairLevel, pairBare, pairMetres;  // the level and bare step of one frame
    std::size_t partSamples = 0;  // the steps whose parts were marked
    StepParts gamePhysics, barePhysics;  // of every timed step
    double bodies = 0, contacts = 0, bareContacts = 0, objects = 0, segments = 0, metres = 0;
    int copies = 0;  // the world's copies made
    int revives = 0;  // offers accepted after deaths no healing prevents
    benchsupport::RunDistance distance;  // over the zones run
    double metresNow = 0;
    bool uncopied = false;  // the world held a joint the copy cannot make
    int frames = 0;
    // The figures' posing the step leaves for the drawing of its frame (the pass before the scene
    // is drawn), per timed frame: seconds and figures posed.
    std::vector<double> drawPosing;
    double drawPosed = 0;
    // What ran after the step before the next priority (the particle systems), per timed frame.
    std::vector<double> afterStep;
    double particleSystems = 0, liveParticleSystems = 0;  // on stage (updated) and with live particles
    bool drawMarked = false;  // a timed step ended: its frame's drawing is counted next
    game::FTCPosingPass::Counts drawMark;
};

using Clock = std::chrono::steady_clock;

// The particle systems on stage under `node` (each is updated every frame), and those of them
// with live particles.
void CountParticleSystems(engine::CCNode* node, double& onStage, double& live) {
    if (node == nullptr || !node->isRunning()) return;
    if (auto* system = dynamic_cast<engine::CCParticleSystem*>(node)) {
        onStage += 1;
        if (system->getParticleCount() > 0) live += 1;
    }
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* child : children->data())
            CountParticleSystems(dynamic_cast<engine::CCNode*>(child), onStage, live);
}

// The level's step probe: when the last step began, when each of its parts ended, and how many
// steps have ended.
using StepMark = game::LevelBase::StepMark;
constexpr int kMarks = int(StepMark::Ended) + 1;
Clock::time_point g_marks[kMarks];
Clock::time_point& g_stepBegan = g_marks[int(StepMark::Began)];
Clock::time_point& g_stepEnded = g_marks[int(StepMark::Ended)];
int g_stepsEnded = 0;
// Whether this step's parts are marked. A mark reads the clock inside the timed step (about 50 ns
// a read here), which the bare step never pays: the parts are marked on every other step, and the
// whole step is taken from the steps between, which read the clock only as they begin and end.
bool g_markParts = false;

void ProbeStep(StepMark mark) {
    if (mark == StepMark::Began || mark == StepMark::Ended || g_markParts) g_marks[int(mark)] = Clock::now();
    if (mark == StepMark::Ended) ++g_stepsEnded;
}

// The step's parts, in the order the marks end them.
constexpr const char* kPartNames[kMarks - 1] = {"streamer", "world_objects", "placer_and_timers",
                                                "game_controller", "statistics_and_sound"};

bool RunUnderWay(game::LevelBase* level) {
    if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return false;
    game::Character* hero = game::GameController::Instance().GetHero();
    // A paused or lost run steps nothing: not a step to measure.
    return game::GameController::Instance().GetPauseCounter() == 0 && hero != nullptr &&
           hero->GetCurrentStateId() != game::CharStateRagdoll && game::PhysicsWorld::World() != nullptr;
}

// A world of Box2D's own holding a copy of the level's world: what a bare Box2D step of that world
// costs, without touching the game's.
class BareWorld {
public:
    static constexpr int kSettleSteps = 8;
    // The copy's proxies are all made in one step, so those moving alike leave their margins together
    // and are re-inserted in the same later steps: at a running pace the hero's every fifth step. A
    // copy timed at one age would always find them at one point of that cycle (at eight, just past
    // it: the hero's re-inserted 0.14 times a timed step against 0.54 in the game's; at seven, 1.35).
    // The copies are timed at ages spread over kSettleAges steps instead, by turns (the hero's 0.31).
    static constexpr int kSettleAges = 20;
    static int SettleSteps(int copy) { return kSettleSteps + (copy * 7) % kSettleAges; }

    BareWorld() : m_world(b2Vec2(0.f, 0.f)) {}

    // Copies `source` as it stands, then lets the copy settle for `settleSteps` steps: it finds its
    // contacts and their impulses, and its broadphase proxies take the margins a running world's
    // proxies have (a proxy made new fits its fixture closely, moving ones are fattened along their
    // motion), so that the next step is one like the source's own. After one step only, the bare
    // step's broadphase took 0.43 µs against the game's 0.66 and it found fewer contacts; after
    // eight, both broadphases take 0.65-0.70 µs. Lists keep the source's order (Box2D puts what is
    // made first at the end of its lists). False for a joint kind it cannot copy.
    bool CopyFrom(b2World& source, int iterations, int settleSteps) {
        Clear();
        m_world.SetGravity(source.GetGravity());
        m_world.SetAllowSleeping(source.GetAllowSleeping());
        m_world.SetWarmStarting(source.GetWarmStarting());
        m_world.SetContinuousPhysics(source.GetContinuousPhysics());
        m_world.SetSubStepping(source.GetSubStepping());
        m_world.SetAutoClearForces(source.GetAutoClearForces());
        std::vector<b2Body*> bodies;
        for (b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) bodies.push_back(b);
        std::unordered_map<const b2Body*, b2Body*> copies;
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) copies[*it] = CopyBody(**it);
        std::vector<b2Joint*> joints;
        for (b2Joint* j = source.GetJointList(); j != nullptr; j = j->GetNext()) joints.push_back(j);
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
            if ((*it)->GetType() != e_revoluteJoint) return false;
            const auto* joint = static_cast<const b2RevoluteJoint*>(*it);
            b2RevoluteJointDef def;
            def.bodyA = copies[(*it)->GetBodyA()];
            def.bodyB = copies[(*it)->GetBodyB()];
            def.collideConnected = joint->GetCollideConnected();
            def.localAnchorA = joint->GetLocalAnchorA();
            def.localAnchorB = joint->GetLocalAnchorB();
            def.referenceAngle = joint->GetReferenceAngle();
            def.enableLimit = joint->IsLimitEnabled();
            def.lowerAngle = joint->GetLowerLimit();
            def.upperAngle = joint->GetUpperLimit();
            def.enableMotor = joint->IsMotorEnabled();
            def.motorSpeed = joint->GetMotorSpeed();
            def.maxMotorTorque = joint->GetMaxMotorTorque();
            m_world.CreateJoint(&def);
        }
        for (int step = 0; step < settleSteps; ++step) m_world.Step(kStep, iterations, iterations);
        m_ready = true;
        return true;
    }

    bool IsReady() const { return m_ready; }

    // One more step of the copy, untimed: it is stepped in the frame the game's world was.
    void CatchUp(int iterations) { m_world.Step(kStep, iterations, iterations); }
    int GetContactCount() const { return m_world.GetContactCount(); }

    // One timed step of the copy (seconds); the copy is used up until the next CopyFrom.
    double TimeStep(int iterations, b2Profile& profile) {
        const auto start = Clock::now();
        m_world.Step(kStep, iterations, iterations);
        const auto end = Clock::now();
        profile = m_world.GetProfile();
        m_ready = false;
        return std::chrono::duration<double>(end - start).count();
    }

private:
    b2Body* CopyBody(const b2Body& body) {
        b2BodyDef def;
        def.type = body.GetType();
        def.position = body.GetPosition();
        def.angle = body.GetAngle();
        def.linearVelocity = body.GetLinearVelocity();
        def.angularVelocity = body.GetAngularVelocity();
        def.linearDamping = body.GetLinearDamping();
        def.angularDamping = body.GetAngularDamping();
        def.allowSleep = body.IsSleepingAllowed();
        def.awake = body.IsAwake();
        def.fixedRotation = body.IsFixedRotation();
        def.bullet = body.IsBullet();
        def.enabled = body.IsEnabled();
        def.gravityScale = body.GetGravityScale();
        b2Body* copy = m_world.CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) fixtures.push_back(f);
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
            const b2Fixture& f = **it;
            b2FixtureDef fixture;
            fixture.shape = f.GetShape();
            fixture.friction = f.GetFriction();
            fixture.restitution = f.GetRestitution();
            fixture.restitutionThreshold = f.GetRestitutionThreshold();
            fixture.density = f.GetDensity();
            fixture.isSensor = f.IsSensor();
            fixture.filter = f.GetFilterData();
            copy->CreateFixture(&fixture);
        }
        // The game may set a body's mass itself rather than from its fixtures' density.
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            body.GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        return copy;
    }

    // Reuses the world (and the memory Box2D keeps for it) from one copy to the next.
    void Clear() {
        while (b2Body* body = m_world.GetBodyList()) m_world.DestroyBody(body);
        m_ready = false;
    }

    b2World m_world;
    bool m_ready = false;
};

// The copy the bare steps are timed on, in the cache state of the game's world. On a cycle of
// kCycleFrames timed frames: after the level step of the first the world is copied and settled;
// after the level step of the second the copy is stepped once more, untimed, as the game's world
// has just been; on the third its next step is timed, so that, like the game's world, it was last
// stepped a frame before, and has sat through that frame's drawing and the rest since. By turns
// the timed step runs just before the level step and just after it, so that neither always
// finds the caches as the other left them. (A copy timed as soon as it was settled had its world
// in the caches, which the game's never has: 1.5 us below the copy timed a frame later. One made
// a frame earlier still had sat through two frames and the level steps between.) The bare figures
// come from a quarter of the frames; the level's from every other step (see g_markParts). Making
// and settling a copy puts a few hundred kilobytes through the caches and slows the next level
// step, the cycle's second: one whose parts are marked, not one timed whole.
struct BareCopy {
    static constexpr int kCycleFrames = 4;
    enum Stage { None, Settled, Matched };
    BareWorld world;
    Stage stage = None;
    int timed = 0;  // the copies timed so far: the even ones before the level step, the odd ones after
    bool TimedBefore() const { return timed % 2 == 0; }
};

void TimeBare(Samples& samples, BareWorld& bare, std::vector<double>& turn, double& seconds) {
    b2Profile profile;
    seconds = bare.TimeStep(game::GameController::IterationCount(), profile);
    samples.bare.push_back(seconds);
    samples.bareMetres.push_back(samples.metresNow);
    turn.push_back(seconds);
    samples.barePhysics.Add(profile);
}

// Scheduled before the game layer, whose update is the level's fixed step: times the copy's bare
// step when it is due before the level step, says whether the step's parts are marked, then
// starts the clock.
class StepStart : public engine::CCObject {
public:
    StepStart(Samples& samples, BareCopy& bare) : m_samples(samples), m_bare(bare) {}
    void update(float) override {
        started = false;
        bareBefore = 0;
        if (m_samples.drawMarked) {
            const game::FTCPosingPass::Counts& now = game::FTCPosingPass::GetCounts();
            m_samples.drawPosing.push_back(now.seconds - m_samples.drawMark.seconds);
            m_samples.drawPosed += double(now.figures - m_samples.drawMark.figures);
            m_samples.drawMarked = false;
        }
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        if (++m_frame < kWarmUpFrames || !RunUnderWay(level)) return;
        started = true;
        // The frame this one will be counted as (StepEnd counts it).
        const int turn = (m_samples.frames + 1) % BareCopy::kCycleFrames;
        g_markParts = turn % 2 == 1;
        if (turn == 2 && m_bare.stage == BareCopy::Matched && m_bare.TimedBefore()) {
            TimeBare(m_samples, m_bare.world, m_samples.bareBefore, bareBefore);
            m_bare.stage = BareCopy::None;
        }
        stepsEnded = g_stepsEnded;
    }
    bool started = false;
    int stepsEnded = 0;  // the probe's count when this frame began
    double bareBefore = 0;  // the bare step timed just before this frame's level step, or 0

private:
    Samples& m_samples;
    BareCopy& m_bare;
    int m_frame = 0;
};

// Scheduled after the game layer: stops the clock, then takes the copy through its cycle (and
// times it here on the turns it is timed after the level step).
class StepEnd : public engine::CCObject {
public:
    StepEnd(Samples& samples, BareCopy& bare, const StepStart& start)
        : m_samples(samples), m_bare(bare), m_start(start) {}
    void update(float) override {
        const auto end = Clock::now();
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level != nullptr) m_samples.metresNow = m_samples.distance.Update(level, game::RunStatistics::Instance().GetDistance());
        if (m_start.started && g_stepsEnded == m_start.stepsEnded + 1 && RunUnderWay(level)) {
            const double step = std::chrono::duration<double>(g_stepEnded - g_stepBegan).count();
            if (g_markParts) {
                ++m_samples.partSamples;
                for (int part = 0; part + 1 < kMarks; ++part) {
                    const double seconds = std::chrono::duration<double>(g_marks[part + 1] - g_marks[part]).count();
                    m_samples.parts[part] += seconds;
                    m_samples.partSteps[part].push_back(seconds);
                }
                m_samples.partMetres.push_back(m_samples.metresNow);
            } else {
                m_samples.level.push_back(step);
                m_samples.levelMetres.push_back(m_samples.metresNow);
            }
            m_samples.afterStep.push_back(std::chrono::duration<double>(end - g_stepEnded).count());
            CountParticleSystems(level, m_samples.particleSystems, m_samples.liveParticleSystems);
            m_samples.drawMark = game::FTCPosingPass::GetCounts();
            m_samples.drawMarked = true;
            b2World* world = game::PhysicsWorld::World();
            m_samples.gamePhysics.Add(world->GetProfile());  // the last step's: the game's own
            ++m_samples.frames;
            m_samples.bodies += world->GetBodyCount();
            m_samples.bodiesAt.push_back(world->GetBodyCount());
            m_samples.frameMetres.push_back(m_samples.metresNow);
            m_samples.objectsAt.push_back(double(level->GetObjectRegistry().GetUpdateList().size()));
            m_samples.contacts += world->GetContactCount();
            m_samples.objects += double(level->GetObjectRegistry().GetUpdateList().size());
            m_samples.segments += double(game::LevelSegmentStreamer::Instance().GetLiveSegments().size());
            const int iterations = game::GameController::IterationCount();
            const int turn = m_samples.frames % BareCopy::kCycleFrames;
            double bare = m_start.bareBefore;
            if (turn == 0) {
                m_bare.stage = BareCopy::None;
                if (!m_bare.world.CopyFrom(*world, iterations, BareWorld::SettleSteps(m_samples.copies))) {
                    m_samples.uncopied = true;
                } else {
                    m_bare.stage = BareCopy::Settled;
                    m_samples.bareContacts += m_bare.world.GetContactCount();
                    ++m_samples.copies;
                }
            } else if (turn == 1 && m_bare.stage == BareCopy::Settled) {
                m_bare.world.CatchUp(iterations);
                m_bare.stage = BareCopy::Matched;
            } else if (turn == 2 && m_bare.stage == BareCopy::Matched) {
                TimeBare(m_samples, m_bare.world, m_samples.bareAfter, bare);
                m_bare.stage = BareCopy::None;
            }
            if (turn == 2 && bare > 0) {
                ++m_bare.timed;
                if (!g_markParts) {
                    m_samples.pairLevel.push_back(step);
                    m_samples.pairBare.push_back(bare);
                    m_samples.pairMetres.push_back(m_samples.metresNow);
                }
            }
        }
        if (level != nullptr) {
            if (benchsupport::KeepHeroRunning()) ++m_samples.revives;
            m_samples.metres = m_samples.metresNow;
        }
    }

private:
    Samples& m_samples;
    BareCopy& m_bare;
    const StepStart& m_start;
};

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double Median(const std::vector<double>& v) { return Percentile(v, 0.5); }

double g_levelUs = 0, g_bareUs = 0, g_drawPosingUs = 0, g_drawPosed = 0, g_afterStepUs = 0, g_afterStepMedianUs = 0;
double g_particleSystems = 0, g_liveParticleSystems = 0;  // per timed frame
double g_partUs[kMarks - 1] = {};                          // the level step's parts, per step
double g_gamePhysicsMeanUs = 0, g_barePhysicsMeanUs = 0;  // Box2D's clock, every step counted
double g_pairRatio = 0;                                   // the median of the frames' ratios
benchsupport::BossLog g_bosses;                           // what became of the zones' bosses
double g_metresRun = 0;

// The step against the bare step in every band of distance run.
struct Band {
    double from = 0;
    std::size_t steps = 0, bareSteps = 0;
    double levelUs = 0, bareUs = 0;  // medians
    double partUs[kMarks - 1] = {};  // the level step's parts' medians
    double bodies = 0, objects = 0;  // the world's, medians
    double pairRatio = 0;  // the median of the ratios of a frame's level step to its bare step
};
std::vector<Band> g_bands;

// The samples whose distance falls in [from, from + kBandMetres).
std::vector<double> InBand(const std::vector<double>& values, const std::vector<double>& metres, double from) {
    std::vector<double> in;
    for (std::size_t i = 0; i < values.size() && i < metres.size(); ++i)
        if (metres[i] >= from && metres[i] < from + kBandMetres) in.push_back(values[i]);
    return in;
}

std::vector<Band> BandsOf(const Samples& samples) {
    std::vector<Band> bands;
    const double last = samples.levelMetres.empty() ? 0 : samples.levelMetres.back();
    for (double from = 0; from <= last; from += kBandMetres) {
        const std::vector<double> level = InBand(samples.level, samples.levelMetres, from);
        const std::vector<double> bare = InBand(samples.bare, samples.bareMetres, from);
        if (level.empty()) continue;
        Band band{from, level.size(), bare.size(), 1e6 * Median(level), 1e6 * Median(bare)};
        for (int part = 0; part + 1 < kMarks; ++part)
            band.partUs[part] = 1e6 * Median(InBand(samples.partSteps[part], samples.partMetres, from));
        band.pairRatio = benchsupport::MediansOfPairs(InBand(samples.pairLevel, samples.pairMetres, from),
                                                      InBand(samples.pairBare, samples.pairMetres, from))
                             .ratio;
        band.bodies = Median(InBand(samples.bodiesAt, samples.frameMetres, from));
        band.objects = Median(InBand(samples.objectsAt, samples.frameMetres, from));
        bands.push_back(band);
    }
    return bands;
}

void BM_LevelFixedStepVsBareStep(benchmark::State& state) {
    Samples samples;
    for (auto _ : state) {
        // Around the game layer's priority: the start is scheduled first, so it runs before the
        // game layer made later at the same priority.
        BareCopy bare;
        auto* start = new StepStart(samples, bare);
        auto* end = new StepEnd(samples, bare, *start);
        auto* player = new benchsupport::BenchPlayer();
        benchsupport::SurvivalRunOptions options;
        options.frames = kWarmUpFrames + TimedFrames();
        options.before = [&] {
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->scheduleUpdateForTarget(start, game::GameLayer::kUpdatePriority, false);
            scheduler->scheduleUpdateForTarget(end, game::GameLayer::kUpdatePriority + 1, false);
            scheduler->scheduleUpdateForTarget(player, benchsupport::BenchPlayer::kPriority, false);
            game::LevelBase::SetStepProbe(&ProbeStep);
        };
        options.after = [&] {
            game::LevelBase::SetStepProbe(nullptr);
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->unscheduleUpdateForTarget(start);
            scheduler->unscheduleUpdateForTarget(end);
            scheduler->unscheduleUpdateForTarget(player);
        };
        const std::string failure = benchsupport::RunSurvival(options);
        g_bosses = player->Bosses();
        start->release();
        end->release();
        player->release();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    if (samples.uncopied) {
        state.SkipWithError("the level's world holds a joint the bare copy cannot make");
        return;
    }
    if (samples.level.empty() || samples.bare.empty()) {
        state.SkipWithError("the level never ran a step to measure");
        return;
    }
    g_levelUs = 1e6 * Mean(samples.level);
    g_bareUs = 1e6 * Mean(samples.bare);
    g_drawPosingUs = 1e6 * Mean(samples.drawPosing);
    g_drawPosed = samples.drawPosing.empty() ? 0 : samples.drawPosed / double(samples.drawPosing.size());
    state.counters["draw_posing_us"] = g_drawPosingUs;
    state.counters["draw_posing_median_us"] = 1e6 * Median(samples.drawPosing);
    state.counters["draw_posed_figures"] = g_drawPosed;
    g_afterStepUs = 1e6 * Mean(samples.afterStep);
    state.counters["after_step_us"] = g_afterStepUs;
    g_afterStepMedianUs = 1e6 * Median(samples.afterStep);
    state.counters["after_step_median_us"] = g_afterStepMedianUs;
    const double frames = std::max(1, samples.frames);
    g_particleSystems = samples.particleSystems / frames;
    g_liveParticleSystems = samples.liveParticleSystems / frames;
    state.counters["particle_systems"] = g_particleSystems;
    state.counters["live_particle_systems"] = g_liveParticleSystems;
    state.counters["level_us"] = g_levelUs;
    state.counters["level_median_us"] = 1e6 * Median(samples.level);
    state.counters["bare_us"] = g_bareUs;
    state.counters["bare_median_us"] = 1e6 * Median(samples.bare);
    state.counters["bare_before_median_us"] = 1e6 * Median(samples.bareBefore);
    state.counters["bare_after_median_us"] = 1e6 * Median(samples.bareAfter);
    const benchsupport::PairedMedians pairs = benchsupport::MediansOfPairs(samples.pairLevel, samples.pairBare);
    g_pairRatio = pairs.ratio;
    state.counters["paired_ratio"] = pairs.ratio;
    state.counters["pairs"] = double(pairs.pairs);
    state.counters["ratio"] = g_bareUs > 0 ? g_levelUs / g_bareUs : 0;
    state.counters["steps"] = double(samples.level.size());
    // Box2D's profile of both steps (µs), the game's physics step against the bare step, part by
    // part. Box2D's clock counts whole microseconds, so these are means, and over the steps left when
    // the slowest tenth (those a busy machine interrupted) is put aside.
    const auto parts = [&](const char* side, const StepParts& p) {
        std::vector<size_t> order(p.step.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return p.step[a] < p.step[b]; });
        order.resize(order.size() - order.size() / 10);
        const auto mean = [&](const std::vector<double>& part) {
            double sum = 0;
            for (size_t i : order) sum += part[i];
            return order.empty() ? 0 : 1e3 * sum / double(order.size());
        };
        const std::string name(side);
        // Every step counted, the slow ones too, as the level step's own mean counts them.
        state.counters[name + "_b2_step_mean_us"] = 1e3 * Mean(p.step);
        state.counters[name + "_b2_step_us"] = mean(p.step);
        state.counters[name + "_b2_collide_us"] = mean(p.collide);
        state.counters[name + "_b2_solve_us"] = mean(p.solve);
        state.counters[name + "_b2_broadphase_us"] = mean(p.broadphase);
        state.counters[name + "_b2_toi_us"] = mean(p.toi);
        // The slow steps themselves: the game's are its own spikes when the bare step's are not.
        state.counters[name + "_b2_step_p90_us"] = 1e3 * Percentile(p.step, 0.9);
        state.counters[name + "_b2_step_p99_us"] = 1e3 * Percentile(p.step, 0.99);
    };
    parts("game", samples.gamePhysics);
    parts("bare", samples.barePhysics);
    g_gamePhysicsMeanUs = 1e3 * Mean(samples.gamePhysics.step);
    g_barePhysicsMeanUs = 1e3 * Mean(samples.barePhysics.step);
    for (int part = 0; part + 1 < kMarks; ++part) {
        g_partUs[part] = 1e6 * samples.parts[part] / double(std::max<std::size_t>(1, samples.partSamples));
        state.counters[std::string("part_") + kPartNames[part] + "_us"] = g_partUs[part];
    }
    state.counters["bodies"] = samples.bodies / frames;
    state.counters["contacts"] = samples.contacts / frames;
    state.counters["bare_contacts"] = samples.bareContacts / std::max(1, samples.copies);  // the copies', settled
    state.counters["world_objects"] = samples.objects / frames;
    state.counters["live_segments"] = samples.segments / frames;
    state.counters["metres_run"] = samples.metres;
    g_metresRun = samples.metres;
    state.counters["revives"] = samples.revives;
    g_bands = BandsOf(samples);
}
BENCHMARK(BM_LevelFixedStepVsBareStep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareUs > 0) {
        const double ratio = g_levelUs / g_bareUs;
        // The means carry the rare long steps (a segment built, a boss made), which a loaded machine
        // also stretches: the 1.5 x goal is judged on the bands' medians below, the means only shown.
        std::printf("\nLevel fixed step %.1f us / bare Box2D step %.1f us, means: %.2f x (the 1.5 x goal is "
                    "judged per band below); %.1f us per level step (goal at most 55 us: %s)\n",
                    g_levelUs, g_bareUs, ratio, g_levelUs, g_levelUs <= 55 ? "met" : "NOT met");
        // Where the level step's time goes: what to look at when the ratio is not met.
        std::printf("The level step part by part (us per step): segment streamer %.2f, world objects %.2f, "
                    "trigger placer and timers %.2f, game controller %.2f (of it the physics step %.2f by Box2D's "
                    "clock, against the bare step's %.2f), statistics and sound %.2f\n",
                    g_partUs[0], g_partUs[1], g_partUs[2], g_partUs[3], g_gamePhysicsMeanUs, g_barePhysicsMeanUs,
                    g_partUs[4]);
        // Posing the figures is the drawing's work now; shown so that nothing the step did is lost.
        std::printf("Figures posed for drawing (left by the step for the pass before each drawing): %.1f us per frame, "
                    "%.1f figures; the step and this pass together %.1f us: %.2f x the bare step\n",
                    g_drawPosingUs, g_drawPosed, g_levelUs + g_drawPosingUs, (g_levelUs + g_drawPosingUs) / g_bareUs);
        std::printf("The step against distance (medians in us per step; the level steps are half of the frames', "
                    "the bare steps a quarter; paired: the median of the ratios of the level and the bare step "
                    "of one frame; then the level step's parts' medians, from the other half: streamer, world "
                    "objects, placer and timers, game controller, statistics and sound; and the world's bodies "
                    "and objects):\n"
                    "%11s %7s %9s %7s %9s %7s %7s %8s %8s %8s %8s %8s %7s %7s\n", "metres", "steps", "level_us", "bare",
                    "bare_us", "ratio", "paired", "stream", "objects", "placer", "control", "stats", "bodies", "objects");
        // The goal is judged on the paired medians: a frame's level and bare steps run under the same
        // load, which a ratio of the band's two medians (taken from different frames) does not share.
        double worst = 0, worstOfMedians = 0;
        for (const Band& b : g_bands) {
            const double ratio = b.bareUs > 0 ? b.levelUs / b.bareUs : 0;
            worst = std::max(worst, b.pairRatio);
            worstOfMedians = std::max(worstOfMedians, ratio);
            std::printf("%5.0f-%-5.0f %7zu %9.2f %7zu %9.2f %7.2f %7.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.0f %7.0f\n",
                        b.from, b.from + kBandMetres, b.steps, b.levelUs, b.bareSteps, b.bareUs, ratio, b.pairRatio,
                        b.partUs[0], b.partUs[1], b.partUs[2], b.partUs[3], b.partUs[4], b.bodies, b.objects);
        }
        std::printf("The worst band, paired: %.2f x (goal at most 1.5 x in every band: %s); as a ratio of the "
                    "band's medians: %.2f x; the median of the frames' ratios over the run: %.2f x\n",
                    worst, worst <= 1.5 ? "met" : "NOT met", worstOfMedians, g_pairRatio);
        std::printf("Run after the step at the gameplay layer's priority (the engine's particle systems' updates): "
                    "%.1f us per frame (median %.1f); %.1f systems updated a frame, %.1f of them with live particles\n",
                    g_afterStepUs, g_afterStepMedianUs, g_particleSystems, g_liveParticleSystems);
        g_bosses.Print(g_metresRun);
    }
    benchmark::Shutdown();
    return 0;
}
