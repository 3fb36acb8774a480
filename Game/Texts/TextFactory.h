#pragma once
// Registry of the language tables: each table's source file registers a creator for its
// language during static initialisation; TextManager creates tables through it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Texts/TextBase.h"

namespace game {

class TextFactory {
public:
    using Creator = std::function<TextBase*(TextContext&)>;
    using Predicate = std::function<bool()>;

    static TextFactory& Instance();

    // Registers (or replaces) the creator of a language; records the alias names and a
    // non-empty predicate. Always true, so a table's unit can keep the result in a flag.
    bool Register(int language, Creator creator, const std::vector<std::string>& names, Predicate predicate);

    // A new table of the language (the caller owns it), or null when none is registered.
    std::unique_ptr<TextBase> Create(int language) const;
    bool Has(int language) const { return m_creators.count(language) != 0; }
    std::vector<int> Languages() const;

    const std::map<std::string, std::vector<int>>& Names() const { return m_names; }
    const std::map<int, Predicate>& Predicates() const { return m_predicates; }

private:
    TextFactory() = default;

    std::map<int, Creator> m_creators;
    std::map<int, Predicate> m_predicates;
    std::map<std::string, std::vector<int>> m_names;
};

// Registers table class T for its language with a creator that ignores the context.
template <class T>
bool RegisterTextTable(int language) {
    return TextFactory::Instance().Register(
        language, [](TextContext&) -> TextBase* { return new T(); }, {}, {});
}

}  // namespace game
