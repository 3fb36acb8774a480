#include "Game/Assets/FTCPosingPass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/FTCCharacter.h"

namespace game {

namespace {
using ScreenInParent = FTCPosingPass::ScreenInParent;

class ScreenInParents {
public:
    const ScreenInParent& Of(engine::CCNode* parent, const engine::CCSize& screenSize) {
        const unsigned now = engine::CCDirector::sharedDirector()->getTotalFrames();
        if (now != m_frame) {
            m_frame = now;
            m_used = 0;
        }
        for (size_t i = 0; i < m_used; ++i) {
            if (m_entries[i].parent == parent) return m_entries[i];
        }
        ScreenInParent& entry = m_used < m_entries.size() ? m_entries[m_used++] : m_spare;
        const engine::CCAffineTransform toParent = engine::CCAffineTransformInvert(parent->nodeToWorldTransform());
        entry.parent = parent;
        entry.screen = engine::CCRectApplyAffineTransform(
            engine::CCRect(0.f, 0.f, screenSize.width, screenSize.height), toParent);
        entry.unitsPerPoint = std::sqrt(std::max(toParent.a * toParent.a + toParent.b * toParent.b,
                                                 toParent.c * toParent.c + toParent.d * toParent.d));
        const engine::CCRect& r = entry.screen;
        entry.finite = std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
                       std::isfinite(r.size.height);
        return entry;
    }

    void Forget() {
        m_used = 0;
        m_frame = ~0u;
    }

private:
    std::array<ScreenInParent, 8> m_entries;
    ScreenInParent m_spare;  // a ninth parent in one frame is measured each time
    size_t m_used = 0;
    unsigned m_frame = ~0u;
};

ScreenInParents& ScreenViews() {
    static ScreenInParents views;
    // A director started again counts its frames from 0 with other nodes.
    static const bool hooked = [] {
        engine::CCDirector::addEndHook("figure screen views", [] { views.Forget(); });
        return true;
    }();
    (void)hooked;
    return views;
}

// The figures that showed a frame since the last posing pass, each once: the first `size` of the
// slots, which only grow, so that queueing a figure is a store.
struct DrawQueueList {
    std::vector<FTCCharacter*> slots;
    size_t size = 0;
};

DrawQueueList& DrawQueue() {
    static DrawQueueList queue;
    return queue;
}

[[gnu::noinline]] void GrowDrawQueue(DrawQueueList& queue) {
    queue.slots.resize(std::max<size_t>(64, 2 * queue.slots.size()));
}

FTCPosingPass::Counts& PassCounts() {
    static FTCPosingPass::Counts counts;
    return counts;
}

// The figures on the list go with their scenes; one kept alive by a test is taken off and put
// back on when it next shows a frame.
const bool kResetRegistered = engine::ProgramState::AddReset("figures: posing list", engine::StateScope::kProcess, [] {
    DrawQueueList& queue = DrawQueue();
    while (queue.size > 0) FTCPosingPass::Leave(*queue.slots[queue.size - 1]);
    PassCounts() = FTCPosingPass::Counts();
    ScreenViews().Forget();
});
}  // namespace

const FTCPosingPass::ScreenInParent& FTCPosingPass::ScreenIn(engine::CCNode* parent, const engine::CCSize& screenSize) {
    return ScreenViews().Of(parent, screenSize);
}

void FTCPosingPass::Queue(FTCCharacter& figure) {
    if (figure.m_drawQueueSlot >= 0) return;
    DrawQueueList& queue = DrawQueue();
    if (queue.size == queue.slots.size()) GrowDrawQueue(queue);
    figure.m_drawQueueSlot = static_cast<int>(queue.size);
    queue.slots[queue.size++] = &figure;
}

// The last figure of the list takes the slot: the order does not matter.
void FTCPosingPass::Leave(FTCCharacter& figure) {
    if (figure.m_drawQueueSlot < 0) return;
    DrawQueueList& queue = DrawQueue();
    FTCCharacter* last = queue.slots[queue.size - 1];
    queue.slots[static_cast<size_t>(figure.m_drawQueueSlot)] = last;
    last->m_drawQueueSlot = figure.m_drawQueueSlot;
    --queue.size;
    figure.m_drawQueueSlot = -1;
}

void FTCPosingPass::Run() {
    DrawQueueList& queue = DrawQueue();
    if (queue.size == 0) return;
    const auto start = std::chrono::steady_clock::now();
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const unsigned frame = director->getTotalFrames();
    const engine::CCSize screenSize = director->getWinSize();
    const bool screenKnown = screenSize.width > 0.f && screenSize.height > 0.f;
    // The figures of one layer come one after another: the screen in their parent is looked up
    // once for each run of them.
    const engine::CCNode* lastParent = nullptr;
    const ScreenInParent* view = nullptr;
    unsigned long long posed = 0;
    for (size_t i = 0; i < queue.size; ++i) {
        FTCCharacter* figure = queue.slots[i];
        figure->m_drawQueueSlot = -1;
        // Hidden or out of the scene, a figure waits for its parts to be asked for or for its drawing.
        if (!figure->m_posePending || !figure->isRunning() || !figure->isVisible()) continue;
        engine::CCNode* parent = figure->getParent();
        bool onScreen = true;
        if (parent != nullptr && screenKnown) {
            if (parent != lastParent) {
                view = &ScreenIn(parent, screenSize);
                lastParent = parent;
            }
            onScreen = Reaches(*figure, *view);
        }
        if (onScreen) {
            figure->EnsurePosed();
            ++posed;
        } else {
            figure->m_offScreenFrame = frame;  // not measured again when the scene is drawn
        }
    }
    queue.size = 0;
    Counts& counts = PassCounts();
    ++counts.passes;
    counts.figures += posed;
    counts.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FTCPosingPass::MayBeOnScreen(FTCCharacter& figure) {
    // Outside a running scene there is no screen to leave: tools and tests pose at once.
    if (!figure.isRunning()) return true;
    if (!figure.isVisible()) return false;
    engine::CCNode* parent = figure.getParent();
    const engine::CCSize screenSize = engine::CCDirector::sharedDirector()->getWinSize();
    if (parent == nullptr || !(screenSize.width > 0.f) || !(screenSize.height > 0.f)) return true;
    return Reaches(figure, ScreenIn(parent, screenSize));
}

bool FTCPosingPass::Reaches(FTCCharacter& figure, const ScreenInParent& view) {
    // The origin in the parent and the larger scale: a figure's own node has no size to pivot
    // about, so its place is its position and the scale its own, whatever its turn.
    float x = 0.f, y = 0.f, scale = 1.f;
    const engine::CCPoint& pivot = figure.getAnchorPointInPoints();
    if (pivot.x == 0.f && pivot.y == 0.f && figure.getSkewX() == 0.f && figure.getSkewY() == 0.f) {
        x = figure.getPositionX();
        y = figure.getPositionY();
        scale = std::max(std::fabs(figure.getScaleX()), std::fabs(figure.getScaleY()));
    } else {
        const engine::CCAffineTransform t = figure.nodeToParentTransform();
        x = t.tx;
        y = t.ty;
        scale = std::sqrt(std::max(t.a * t.a + t.b * t.b, t.c * t.c + t.d * t.d));
    }
    // A quarter more than the parts reach and a few points, for skins larger than the pictures
    // measured and for what is drawn about the parts.
    constexpr float kMarginPoints = 32.f;
    const engine::CCPoint& offset = figure.m_pendingPose.offset;
    const float blendOffset = offset.x == 0.f && offset.y == 0.f ? 0.f : offset.getLength();
    const float partsReach = figure.m_skeleton.GetReach();
    const float reach =
        1.25f * (partsReach + figure.m_overlays.GetReach() + blendOffset) * scale + kMarginPoints * view.unitsPerPoint;
    const engine::CCRect& r = view.screen;
    if (!std::isfinite(reach) || !view.finite) return true;
    return x + reach >= r.origin.x && x - reach <= r.origin.x + r.size.width && y + reach >= r.origin.y &&
           y - reach <= r.origin.y + r.size.height;
}

const FTCPosingPass::Counts& FTCPosingPass::GetCounts() { return PassCounts(); }

}  // namespace game
