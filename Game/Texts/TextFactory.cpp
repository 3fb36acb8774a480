/*
 * Keeps one creator per language in a map that table units fill during static initialisation and
 * Create reads later.
 */
#include "Game/Texts/TextFactory.h"

namespace game {

// Built on the first call, so units may register in whatever order their statics are initialised.
TextFactory& TextFactory::Instance() {
    static TextFactory factory;
    return factory;
}

bool TextFactory::Register(int language, Creator creator, const std::vector<std::string>& names,
                           Predicate predicate) {
    // Unlike the creator, names add up: registering a language twice under one name lists it there
    // twice.
    for (const std::string& name : names) m_names[name].push_back(language);
    m_creators[language] = std::move(creator);
    if (predicate) m_predicates[language] = std::move(predicate);
    return true;
}

std::unique_ptr<TextBase> TextFactory::Create(int language) const {
    auto it = m_creators.find(language);
    // Calling an empty std::function would throw, so an empty creator counts as unregistered.
    if (it == m_creators.end() || !it->second) return nullptr;
    TextContext context;
    return std::unique_ptr<TextBase>(it->second(context));
}

std::vector<int> TextFactory::Languages() const {
    std::vector<int> result;
    for (const auto& [language, creator] : m_creators) result.push_back(language);
    return result;
}

}  // namespace game
