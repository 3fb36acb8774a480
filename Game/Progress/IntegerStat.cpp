/*
 * Reads an old statistic back from the secure store, where the four values are texts, and the
 * count and the "inited" marker are integers.
 */
#include "Game/Progress/IntegerStat.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Settings/SecureSettings.h"

namespace game {
namespace {
// The name "kills" with the field "count" gives "stat_kills_count".
std::string Key(const std::string& name, const char* field) { return "stat_" + name + "_" + field; }
}  // namespace

int32_t IntegerStat::Parse(const std::string& text) const {
    int32_t value = 0;
    // Text that does not parse counts as 0, whatever the conversion left in the variable.
    return StringUtils::FromString(value, text) ? value : 0;
}

std::string IntegerStat::Format(int32_t value) const { return StringUtils::IntToString(value); }

bool IntegerStat::Exists(const std::string& name) { return SecureSettings::GetInt(Key(name, "inited"), -1) != -1; }

void IntegerStat::Retire(const std::string& name) { SecureSettings::SetInt(Key(name, "inited"), -1); }

void IntegerStat::Load() {
    auto text = [this](const char* field) {
        // This asks the persister directly, so the key has to go through KeyFor here. Without a
        // persister the text is empty.
        return Parse(ISecurePersister::Instance() ? ISecurePersister::Instance()->GetString(SecureSettings::KeyFor(Key(m_name, field)))
                                                  : std::string());
    };
    m_min = text("minvalue");
    m_max = text("maxvalue");
    m_total = text("totalvalue");
    m_last = text("lastvalue");
    m_count = SecureSettings::GetInt(Key(m_name, "count"), 0);
    m_hasValue = Exists(m_name);
    m_minChanged = m_maxChanged = false;
}

}  // namespace game
