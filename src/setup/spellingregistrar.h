#pragma once

#include "setup/componentregistrar.h"

namespace qx::setup {

// Registers the installed spelling dictionary: path is the Hunspell pair without its
// ".aff" / ".dic" ending. The pair must load in Hunspell and know common words (and refuse
// a misspelt one); then its path is recorded in the program's INI file, where the program
// looks for its dictionary. A path the INI file cannot hold on one line is refused.
class SpellingRegistrar : public ComponentRegistrar {
public:
    explicit SpellingRegistrar(QString iniPath) : m_iniPath(std::move(iniPath)) {}
    bool registerComponent(const QString& path) override;

    // True when the pair at path loads and spells as a dictionary of English should.
    static bool dictionaryWorks(const QString& path);

private:
    QString m_iniPath;
};

} // namespace qx::setup
