/*
 * Steps a boss's charge as a state machine, once per Update. A full charge goes through Turn,
 * Retreat, WaitForHero, Prepare, StartPass and Pass, then back to Waiting; a hero who gets behind
 * the boss brings on StartPass directly. Animation callbacks feed the same state: the end of the
 * preparation starts the pass, and a frame of the horns animation deals the blow. EndCharge clears
 * the velocity, the run sound and the hold on the hero, so whatever cuts a charge short has to go
 * through it.
 */
#include "Game/Bosses/Minotaurus.h"

#include <cmath>

#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Bosses/ZonedAttack.h"
#include "Game/Enemies/OgreFigure.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCSize;

namespace {

const bool kRegistered = Minotaurus::Register();

constexpr int kSoundGroup = 2;
constexpr float kBlend = 0.2f;
constexpr int kRunFlags = FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame;
constexpr const char* kHornsAnimation = "minotaur_battle_attack_run_horns";
constexpr const char* kRunSound = "minotaur_run_attack";

// Heavy means that the zone calls for the AnimAttackLegs move. The horns blow carries
// AnimAttackHead, so it is not heavy.
bool IsHeavyBlow(const AttackData& attack) { return attack.zone != nullptr && attack.zone->attackerAnimationId == AnimAttackLegs; }

}  // namespace

bool Minotaurus::Register() {
    return BossFactory::Instance().Register(BossMinotaurus, [](std::unique_ptr<BossContext>& context) {
        return BossFactory::CreateKind<Minotaurus>(BossMinotaurus, context);
    });
}

Minotaurus::Minotaurus(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context)
    : Boss(descriptor, context, "ogre") {}

Minotaurus::~Minotaurus() {
    // The hold is kept by the world, not by this object, so a boss destroyed in mid-charge has to
    // let go of the hero here.
    if (m_heroHeld) IBossWorld::Instance().SetHeroHeld(false);
    ReleaseParticles();
}

std::shared_ptr<FTCSettings> Minotaurus::LoadSettings() { return FTCSettings::Load("minotaurus"); }

bool Minotaurus::init() {
    if (!Enemy::init()) return false;
    const float damage = m_descriptor.Damage(GetLevel());
    // The zone of the horns blow takes a factor, so the attack's value is divided by the damage at
    // this level: 30 against 20 gives 1.5. Zero damage gives 0 instead of a division by zero.
    m_hornsDamageFactor = damage > 0.0f ? GetAttackValue(kHornsAttack) / damage : 0.0f;

    for (const FigureAnimationRow& row : ogrefigure::kMoves) AddAnimation(row.id, row.name);
    AddAnimation(kAnimChargeRun, "minotaur_battle_attack_run");
    AddAnimation(kAnimChargePrepare, "minotaur_battle_prepare_for_run");
    AddAnimation(AnimAttackHead, "ogre_battle_attack_a", 8, 50.0f);
    AddAnimation(AnimAttackTorso, "ogre_battle_attack_b", 18, 30.0f);
    AddAnimation(AnimAttackLegs, "troll_battle_attack_c", 8, 40.0f);
    for (const FigureAnimationRow& row : ogrefigure::kReactions) AddAnimation(row.id, row.name);
    for (const FigureAnimationRow& row : ogrefigure::kStandUps) AddAnimation(row.id, row.name);
    AddTargetZone(TargetZoneHead, "enemy_ogre_head", 0.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_ogre_torso", 0.5f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_ogre_ass", 0.5f, AnimAttackTorso);
    AddTargetZone(kBackZone, "enemy_ogre_torso", GetAttackValue(kBackZoneFactor), AnimAttackTorso);

    const CCSize size(35.0f, 65.0f);
    setContentSize(size);
    // A margin of one and a half widths on the left: it stays in play while it runs off behind.
    const CCSize window = ScreenUtils::GetScreenSize();
    // With a width of 35 the rectangle starts at -52.5 and is 52.5 wider than the window, so its
    // right edge stays at the window's.
    m_visibleRect = engine::CCRect(-1.5f * size.width, -size.height, window.width + 1.5f * size.width,
                                   window.height + size.height);
    HideHealthBar();
    SetSpriteScale(kFigureScale);
    // Big enough that its body may lie two metres from its fallen figure before it is brought back.
    if (CharacterRagdoll* ragdoll = GetRagdoll()) ragdoll->SetStandUpDistance(kStandUpDistance);

    SoundManager& sounds = SoundManager::Instance();
    for (const char* name : {"minotaur_die", kRunSound, "minotaur_horns_attack", "minotaur_prepare_attack"})
        sounds.AddToGroup(kSoundGroup, name);
    for (const char* name : MinotaurHitSounds) sounds.AddToGroup(kSoundGroup, name);
    for (const char* name : MinotaurTauntSounds) sounds.AddToGroup(kSoundGroup, name);
    return true;
}

// --- Every step ---------------------------------------------------------------------------------

void Minotaurus::Update(float dt) {
    Boss::Update(dt);
    if (GetBody() == nullptr) return;
    m_freezeTimer = m_freezeTimer > 0.0f ? m_freezeTimer - dt : 0.0f;
    if (m_freezeTimer < 0.0f) m_freezeTimer = 0.0f;
    if (m_hero == nullptr) return;
    if (m_leaving) {
        RunAway();
    } else if (!IsDead()) {
        UpdateCharge(dt);
        CheckHeroBehind();
    }
}

// Positive while the boss is to the right of the hero, negative once he has got past it. Needs
// m_hero, which Update checks first.
float Minotaurus::Gap() const { return getPositionX() - m_hero->getPositionX(); }

void Minotaurus::SetBodyVelocity(float x) {
    // The vertical speed is set to 0 as well, so a call also cancels any rise or fall.
    if (b2Body* body = GetBody(); body != nullptr && body->GetType() != b2_staticBody) {
        body->SetAwake(true);
        body->SetLinearVelocity(b2Vec2(x, 0.0f));
    }
}

void Minotaurus::SetPlaybackSpeed(float speed) {
    if (FTCCharacter* figure = GetSkeleton()) figure->GetState().speed = speed;
}

void Minotaurus::PlayRun() { PlayAnimation(kAnimChargeRun, kRunFlags, kBlend); }

void Minotaurus::UpdateCharge(float dt) {
    // An interval of 0 means that none is drawn. A charge begun from Waiting sets it to 0, so the
    // next step draws a new wait of 5 to 7 seconds and restarts the idle time; a chase leaves both
    // as they are.
    if (m_chargeInterval == 0.0f) {
        m_chargeInterval = Random::Float(5.0f, 7.0f);
        m_idleTime = 0.0f;
    }
    const CharacterStateId heroState = m_hero->GetCurrentStateId();
    // Ending the charge before the switch means that this same step already runs as Waiting.
    if (m_charging && heroState == CharStateResurrection) EndCharge();
    const float gap = Gap();
    switch (m_chargePhase) {
        case Waiting:
            // Near the hero, middle to middle.
            if (m_idleTime > m_chargeInterval && GetCurrentStateId() == CharStateBattleIdle && gap < kChargeReach) {
                m_charging = true;
                m_hornsStarted = false;
                m_chargePhase = Turn;
                m_chargeInterval = 0.0f;
            }
            if (GetCurrentStateId() != CharStateRagdoll && heroState != CharStateResurrection) m_idleTime += dt;
            break;
        case Turn:
            PlayRun();
            m_chargePhase = Retreat;
            SetFlipped(true);
            break;
        case Retreat:
            SetBodyVelocity(GetMoveSpeed());
            SetPlaybackSpeed(std::fabs(GetMoveAnimationRate()));
            // More than 300 points ahead, it stops and turns back to face the hero. If he gets 200
            // points past it instead, it charges without preparing.
            if (gap > 300.0f) {
                SetPlaybackSpeed(1.0f);
                m_chargePhase = WaitForHero;
                PlayAnimation(AnimStand, FTCCharacter::kLoop, kBlend);
                SetBodyVelocity(0.0f);
                SetFlipped(false);
            } else if (gap < -200.0f) {
                m_chargePhase = StartPass;
            }
            break;
        case WaitForHero:
            if (gap < 350.0f) {
                m_dust1Shown = m_dust2Shown = m_snort1Shown = m_snort2Shown = false;
                SetPlaybackSpeed(1.5f);
                if (FTCAnimationHandle* handle = PlayAnimation(kAnimChargePrepare, 0, kBlend)) {
                    handle->frameCallback = FTCAnimationCallback(this, &Minotaurus::OnPrepareFrame);
                    handle->endCallback = FTCAnimationCallback(this, &Minotaurus::OnPrepareEnd);
                }
                m_chargePhase = Prepare;
                SoundManager::Instance().PlayEffect("minotaur_prepare_attack");
            }
            break;
        case Prepare:
            // A hero who jumps, slides or falls sets off the pass early. Otherwise he is held once
            // the gap is under 250, and stays held through the pass until EndCharge.
            if (heroState == CharStateJump || heroState == CharStateSlide || heroState == CharStateFall) {
                m_chargePhase = StartPass;
            } else if (!m_heroHeld && gap < 250.0f) {
                IBossWorld::Instance().SetHeroHeld(true);
                m_hero->SetState(CharStateBattleIdle);
                m_heroHeld = true;
            }
            break;
        case StartPass:
            PlayRun();
            // The direction is fixed for the whole pass, which is what lets the boss run on beyond
            // the hero.
            m_chargeRight = m_hero->getPositionX() > getPositionX();
            m_chargePhase = Pass;
            SetFlipped(m_chargeRight);
            m_hornsStarted = false;
            SetPlaybackSpeed(1.0f);
            SoundManager::Instance().PlayOwnedEffect(GetId(), kRunSound, true);
            IBossWorld::Instance().ShakeCamera(0.5f, getPosition(), 2.0f);
            break;
        case Pass: {
            SetBodyVelocity(GetMoveSpeed() * (m_chargeRight ? 1.0f : -1.0f));
            SetPlaybackSpeed(std::fabs(GetMoveAnimationRate()));
            const float heroX = m_hero->getPositionX();
            const bool notPassed = m_chargeRight ? getPositionX() < heroX : getPositionX() > heroX;
            // The horns start once per pass, while the hero is still ahead, near and low enough.
            // With the 35 by 65 size set in init, that is less than 85 points away and less than
            // 32.5 above the boss's origin, so a high enough jump clears them.
            if (notPassed && std::fabs(gap) < getContentSize().width + 50.0f && !m_hornsStarted &&
                m_hero->getPositionY() < getPositionY() + 0.5f * getContentSize().height) {
                if (FTCCharacter* figure = GetSkeleton()) {
                    if (FTCAnimationHandle* handle = figure->PlayAnimation(kHornsAnimation, FTCCharacter::kKeepWhenSame, kBlend)) {
                        handle->frameCallback = FTCAnimationCallback(this, &Minotaurus::OnHornsFrame);
                        handle->endCallback = FTCAnimationCallback(this, &Minotaurus::OnHornsEnd);
                    }
                }
                SoundManager::Instance().PlayEffect("minotaur_horns_attack");
                m_hornsStarted = true;
                m_hornsHit = false;
            }
            // A pass to the left that gets 200 points beyond the hero returns to StartPass, which
            // turns it round; a pass to the right that does so ends the charge. From a gap of 300
            // it thus runs to -200, turns, and stops at 200 if the hero stands still.
            const float d = m_hero->getPositionX() - getPositionX();
            if (m_chargeRight && d < -200.0f) {
                EndCharge();
                SetState(CharStateBattleIdle);
            } else if (!m_chargeRight && d > 200.0f) {
                m_chargePhase = StartPass;
            }
            break;
        }
        default:
            break;
    }
}

void Minotaurus::EndCharge() {
    m_charging = false;
    m_chargePhase = Waiting;
    SetBodyVelocity(0.0f);
    SetPlaybackSpeed(1.0f);
    // The flag has to be read before the next line clears it, or the hero would stay held.
    if (m_heroHeld) IBossWorld::Instance().SetHeroHeld(false);
    m_chasing = m_heroHeld = m_hornsHit = false;
    SoundManager::Instance().StopOwnedEffect(GetId(), kRunSound);
}

void Minotaurus::CheckHeroBehind() {
    if (m_charging) return;
    // A hero more than 180 points past it and within 300 in height is chased. StartPass then
    // points it to the right, and m_chasing selects the chase speed until EndCharge.
    if (Gap() < -180.0f && std::fabs(getPositionY() - m_hero->getPositionY()) < 300.0f) {
        m_chasing = m_charging = true;
        SetState(CharStateBattleIdle);
        m_chargePhase = StartPass;
    }
}

void Minotaurus::RunAway() {
    const bool heroLeft = m_hero->getPositionX() < getPositionX();
    SetFlipped(heroLeft);
    SetBodyVelocity(kRetreatSpeed * (heroLeft ? 1.0f : -1.0f));
    SetPlaybackSpeed(std::fabs(GetMoveAnimationRate()));
    PlayRun();
}

// --- Animation callbacks ------------------------------------------------------------------------

void Minotaurus::OnPrepareFrame(void*, FTCAnimationEventArgs& args) {
    const CCPoint at = getPosition();
    const float drawn = GetSpriteScale();  // the offsets are the figure's, as it is drawn
    IBossWorld& world = IBossWorld::Instance();
    // The flags limit each effect to one showing per preparation, even if a frame is reported
    // twice; WaitForHero clears them.
    if (args.frame == 5 && !m_dust1Shown) {
        m_dust1Shown = true;
        ShowParticles(m_dust1, "particles/mino01.plist", 100, at + CCPoint(20.0f, 0.0f) * drawn);
        world.ShakeCamera(0.1f, at, 3.0f);
    } else if (args.frame == 19 && !m_dust2Shown) {
        m_dust2Shown = true;
        ShowParticles(m_dust2, "particles/mino01.plist", 100, at + CCPoint(20.0f, 0.0f) * drawn);
        world.ShakeCamera(0.4f, at, 3.0f);
    } else if (args.frame == 33 || args.frame == 51) {
        FTCSprite* head = GetSkeleton() != nullptr ? GetSkeleton()->GetPart("enemy_ogre_head") : nullptr;
        // The head's position is in the figure's own units, so it is scaled before the boss's
        // position is added. Without a head part the offset counts from the boss's position.
        const CCPoint part = head != nullptr ? head->getPosition() * drawn : CCPoint(0.0f, 0.0f);
        if (args.frame == 33 && !m_snort1Shown) {
            m_snort1Shown = true;
            ShowParticles(m_snort1, "particles/mino02.plist", 0, part + at + CCPoint(-18.0f, 9.0f) * drawn);
        } else if (args.frame == 51 && !m_snort2Shown) {
            m_snort2Shown = true;
            if (ParticleSystemQuad* snort = ShowParticles(m_snort2, "particles/mino02.plist", 0, part + at + CCPoint(-18.0f, 6.0f) * drawn))
                snort->setDuration(0.1f);
        }
    }
}

void Minotaurus::OnPrepareEnd(void*, FTCAnimationEventArgs&) {
    // The hero's jump may have started the pass while this animation was still playing; setting
    // StartPass again would then begin the pass anew.
    if (m_chargePhase == Prepare) m_chargePhase = StartPass;
}

void Minotaurus::OnHornsFrame(void*, FTCAnimationEventArgs& args) {
    // Frame 5 deals the blow, and m_hornsHit limits it to one per horns animation. The distance
    // was tested in Pass, before the animation started, and is not tested again.
    if (args.frame != 5 || m_hornsHit || m_hero == nullptr) return;
    m_hornsHit = true;
    TargetZone zone;
    zone.zone = TargetZoneNone;
    zone.damageFactor = m_hornsDamageFactor;
    zone.attackerAnimationId = AnimAttackHead;
    std::shared_ptr<AttackData> attack = MakeZonedAttack(zone);
    attack->target = m_hero;
    attack->attacker = this;
    attack->knockDown = 1.0f;
    attack->unblockable = true;
    m_hero->OnAttacked(this, attack);
}

void Minotaurus::OnHornsEnd(void*, FTCAnimationEventArgs&) {
    if (m_charging) PlayRun();
}

// Creates the system on first use; later calls just move and restart it. The retain and the
// disabled auto-removal keep it usable after it finishes, until ReleaseParticles. Returns null
// when it can't be created.
ParticleSystemQuad* Minotaurus::ShowParticles(ParticleSystemQuad*& system, const char* file, int z, const CCPoint& at) {
    if (system == nullptr) {
        system = ParticleSystemQuad::create(file);
        if (system == nullptr) return nullptr;
        system->retain();
        system->setAutoRemoveOnFinish(false);
        ParticleBatchRegistry::Instance().Add(system, z, getParent());
    }
    system->setPosition(at);
    system->resetSystem();
    return system;
}

// Gives back the retain of ShowParticles. The pointers are cleared, so OnRemove and the destructor
// can both call it.
void Minotaurus::ReleaseParticles() {
    for (ParticleSystemQuad** system : {&m_dust1, &m_dust2, &m_snort1, &m_snort2}) {
        if (*system == nullptr) continue;
        if ((*system)->getParent() != nullptr) (*system)->removeFromParentAndCleanup(true);
        (*system)->release();
        *system = nullptr;
    }
}

void Minotaurus::OnRemove() {
    Boss::OnRemove();
    ReleaseParticles();
}

// --- Contacts and blows -------------------------------------------------------------------------

void Minotaurus::OnPreSolve(PhxEntity* other, b2Contact* contact) {
    // Box2D enables a contact again at every step, so a charge has to disable it each time.
    Enemy::OnPreSolve(other, contact);
    // It runs through the hero.
    if (m_charging && other != nullptr && contact != nullptr && other->GetKind() == PhxKindHero) contact->SetEnabled(false);
}

// Filters blows before Enemy handles them: none count while it leaves, turns or retreats, and
// during a pass just those from above or behind, which are moved to the back zone.
void Minotaurus::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) {
    if (m_leaving || attack == nullptr) return;
    if (m_chargePhase == Turn || m_chargePhase == Retreat) return;
    if (m_chargePhase == Pass) {
        // Above: off the ground. On the same ground the hero's origin stands under two points
        // above its own.
        const bool fromAbove = m_hero != nullptr && m_hero->getPositionY() > getPositionY() + kAboveHeight;
        // A negative x scale means that it faces right, so a hero on its left is at its back.
        const bool fromBehind = m_hero != nullptr && getPositionX() > m_hero->getPositionX() && getScaleX() < 0.0f;
        if (!fromAbove && !fromBehind) return;
        for (const auto& zone : GetTargetZones())
            if (zone->zone == kBackZone) attack->zone = zone.get();
        attack->knockDown = 0.8f;
    }
    Enemy::OnAttacked(attacker, attack);
}

std::optional<b2Vec2> Minotaurus::GetPushVelocity(const AttackData& attack) {
    if (IsHeavyBlow(attack)) return b2Vec2(4.0f, 2.0f);
    b2Body* heroBody = m_hero != nullptr ? m_hero->GetBody() : nullptr;
    const bool rising = heroBody != nullptr && heroBody->GetLinearVelocity().y > 10.0f;
    // The horns give an upward 8 unless the hero already rises faster than 10: at 4 the result is
    // 8, at 12 it is -1.
    return b2Vec2(0.0f, m_hornsHit && !rising ? 8.0f : -1.0f);
}

// Not a plain query: during a pass it also ends the charge, and gives a fixed impulse to the torso
// bone, or to the root if there is none.
b2Vec2 Minotaurus::GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) {
    if (m_chargePhase != Pass) return CharacterBase::GetHitImpulse(attack, fatal, bone);
    bone = GetRagdollBone("enemy_ogre_torso");
    if (bone == nullptr) bone = GetRagdollRoot();
    EndCharge();
    return b2Vec2(30.0f, 20.0f);
}

void Minotaurus::OnHealthChanged(const std::shared_ptr<AttackData>&, int, int hitPoints) {
    if (hitPoints > 0) return;
    OnKilled();
    // A charge that dies with it lets go of the hero it held.
    if (m_charging) EndCharge();
    SoundManager::Instance().StopOwnedEffect(GetId(), kRunSound);
}

void Minotaurus::ConsumeAttackEnergy(const std::shared_ptr<AttackData>& attack) {
    Enemy::ConsumeAttackEnergy(attack);
    if (attack != nullptr && IsHeavyBlow(*attack)) {
        // Set after Enemy's version has run, so that 0.5 is the value that stands.
        attack->knockDown = 0.5f;
        m_freezeTimer = 1.0f;
    }
}

void Minotaurus::PlayHitSound() { SoundManager::Instance().PlayEffect(MinotaurHitSounds[Random::Int(0, 4)]); }

void Minotaurus::PlayDeathSound() { SoundManager::Instance().PlayEffect("minotaur_die"); }

void Minotaurus::PlayTauntSound() {
    SoundManager::Instance().PlayOwnedEffect(GetId(), MinotaurTauntSounds[Random::Int(0, 5)], false);
}

// Gives a speed without direction; the callers add the sign. The order of the tests matters:
// leaving comes first, and a chase keeps its own speed although its phase is Pass. In other passes
// to the right the hero's speed decides: at 2 m/s it takes the fast value, at 1.5 the slow one.
float Minotaurus::GetMoveSpeed() {
    if (m_leaving) return kRetreatSpeed;
    if (!m_charging) return kWalkSpeed;
    if (m_chasing) return kChaseSpeed;
    if (m_chargePhase == Pass) {
        if (!m_chargeRight) return kChargeLeftSpeed;
        b2Body* heroBody = m_hero != nullptr ? m_hero->GetBody() : nullptr;
        const bool heroRuns = heroBody != nullptr && heroBody->GetLinearVelocity().x >= 2.0f;
        return heroRuns ? kChargeRightFastSpeed : kChargeRightSlowSpeed;
    }
    if (m_chargePhase == Retreat) return kRetreatSpeed;
    return kWalkSpeed;
}

float Minotaurus::GetMoveAnimationSpeed() { return m_chargePhase == Retreat || m_chargePhase == Pass ? 8.0f : 3.3f; }

void Minotaurus::Leave() {
    // A charge under way lets go of the hero: it only runs away from now on.
    if (m_charging) EndCharge();
    // From here Update calls RunAway in place of UpdateCharge, and OnAttacked drops blows, so the
    // charge had to be ended first.
    m_finished = true;
    m_leaving = true;
}

}  // namespace game
