#include "Game/Texts/TextManager.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Texts/TextFactory.h"
#include "Game/Texts/TextLanguages.h"

namespace game {
namespace {

// Keys that some screens ask for but not every table holds, each with a key of the same
// meaning that every table does hold: the not-enough-crystals popup's default message and
// the resurrection's not-enough-crystals message read "Not enough crystals.", and the
// third shop category tab reads the crystals item name.
struct RelatedKey {
    int category, id, relatedCategory, relatedId;
};
constexpr RelatedKey kRelatedKeys[] = {
    {1, 23, 1, 22},
    {1, 63, 1, 22},
    {11, 2, 13, 610},
};

const std::string* FindWithRelated(const TextBase* table, int category, int id) {
    if (!table) return nullptr;
    if (const std::string* text = table->Find(category, id)) return text;
    for (const RelatedKey& r : kRelatedKeys) {
        if (r.category == category && r.id == id) return table->Find(r.relatedCategory, r.relatedId);
    }
    return nullptr;
}

// The language is chosen before the launch (as the platform service is installed): only a new
// process starts without one.
const bool kResetRegistered =
    engine::ProgramState::AddReset("texts: language", engine::StateScope::kProcess, [] { TextManager::Instance().Reset(); });

}  // namespace

TextManager& TextManager::Instance() {
    static TextManager manager;
    return manager;
}

TextManager::~TextManager() { Reset(); }

void TextManager::SetLanguage(int language) {
    const TextFactory& factory = TextFactory::Instance();
    std::unique_ptr<TextBase> candidate = factory.Create(language);  // a throw leaves current as it was
    if (!candidate) candidate = factory.Create(lang::English);
    m_current = std::move(candidate);
    m_fontFiles.clear();
    if (!m_english) m_english = factory.Create(lang::English);
}

void TextManager::Reset() {
    m_fontFiles.clear();
    m_missingKeys.clear();
    m_english.reset();
    m_current.reset();
}

const std::string& TextManager::Lookup(const TextBase* table, int category, int id) {
    if (const std::string* text = FindWithRelated(table, category, id)) return *text;
    if (table != m_english.get()) {
        if (const std::string* text = FindWithRelated(m_english.get(), category, id)) return *text;
    }
    auto [it, added] = m_missingKeys.try_emplace({category, id});
    if (added) it->second = std::to_string(category) + "/" + std::to_string(id);
    return it->second;
}

const std::string& TextManager::Text(int category, int id) { return Lookup(m_current.get(), category, id); }

const std::string& TextManager::EnglishText(int category, int id) {
    return Lookup(m_english.get(), category, id);
}

const char* TextManager::GetFontFile(const std::string& baseName) {
    auto it = m_fontFiles.find(baseName);
    if (it == m_fontFiles.end()) {
        const char* ending = ".fnt";
        switch (Language()) {
            case lang::Chinese: ending = "_zh.fnt"; break;
            case lang::Japanese: ending = "_jp.fnt"; break;
            case lang::Korean: ending = "_kr.fnt"; break;
            default: break;
        }
        it = m_fontFiles.emplace(baseName, baseName + ending).first;
    }
    return it->second.c_str();
}

}  // namespace game
