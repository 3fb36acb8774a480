#pragma once
// The one source of "now" for everything that stores or compares wall-clock times
// (first launch, avatar ages, sync throttles). Seconds since 1970-01-01 UTC.
#include <cstdint>

namespace platform {

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t Now() const = 0;
};

class SystemClock final : public IClock {
public:
    int64_t Now() const override;
};

// A clock that only moves when told to (tests, scripted runs).
class ManualClock final : public IClock {
public:
    explicit ManualClock(int64_t now = 1'700'000'000) : m_now(now) {}
    int64_t Now() const override { return m_now; }
    void Set(int64_t now) { m_now = now; }
    void Advance(int64_t seconds) { m_now += seconds; }

private:
    int64_t m_now;
};

// The installed clock (the system clock until SetClock is called).
IClock& Clock();
// Installs a clock (not owned); nullptr brings back the system clock.
void SetClock(IClock* clock);

}  // namespace platform
