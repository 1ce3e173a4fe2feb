#pragma once

#include "spell/spellprompt.h"
#include "spell/vspell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <vector>

namespace spelltest {

// Writes a Hunspell pair "<folder>/<name>.aff" and ".dic" holding words (UTF-8 unless
// another set is given, then encoded in it), and returns the base path.
inline QString WriteDictionary(const QString& folder, const QString& name, const QStringList& words,
                               const QByteArray& set = "UTF-8") {
    QDir().mkpath(folder);
    const QString base = folder + u'/' + name;
    QFile aff(base + QStringLiteral(".aff"));
    aff.open(QIODevice::WriteOnly);
    aff.write("SET " + set + "\nTRY esianrtolcdugmfphbyvkwzqjxé\n");
    QFile dic(base + QStringLiteral(".dic"));
    dic.open(QIODevice::WriteOnly);
    dic.write(QByteArray::number(words.size()) + '\n');
    for (const QString& word : words)
        dic.write((set == "UTF-8" ? word.toUtf8() : word.toLatin1()) + '\n');
    return base;
}

// A prompt that answers from a script and records what it was asked; when the script is
// used up it cancels.
class ScriptedPrompt : public SpellPrompt {
public:
    SpellReply Ask(const SpellQuery& query) override {
        m_asked.push_back(query);
        if (m_script.empty())
            return {SpellAction::Cancel, {}};
        SpellReply reply = m_script.front();
        m_script.pop_front();
        return reply;
    }
    void Then(SpellAction action, QString replacement = {}) {
        m_script.push_back({action, std::move(replacement)});
    }
    const std::vector<SpellQuery>& Asked() const { return m_asked; }

private:
    std::deque<SpellReply> m_script;
    std::vector<SpellQuery> m_asked;
};

// Follows the events as a section view does: it keeps the box's uncorrected text and moves
// the reported positions back onto it with the replacements' length differences, and takes
// the corrected text when it is ready.
class ViewSide {
public:
    struct Selection {
        QString inBox;   // the box's text at the selected place
        QString badWord; // what the control said the word is
        qint32 controlPosition;
    };

    explicit ViewSide(CVSpell& spell) : m_spell(spell) {
        QObject::connect(&spell, &CVSpell::wordFound, [this] { OnWord(); });
        QObject::connect(&spell, &CVSpell::wordReplaced, [this] { OnReplaced(); });
        QObject::connect(&spell, &CVSpell::textReady, [this] { OnText(); });
        QObject::connect(&spell, &CVSpell::statusChanged,
                         [this] { m_statuses.push_back(m_spell.GetStatus()); });
    }

    // Checks box text the way the view's check step does; returns the box's text after it.
    QString CheckBox(const QString& text) {
        m_box = text;
        m_shift = 0;
        m_changes = 0;
        m_spell.SetChangeCount(0);
        m_spell.SetText(m_box);
        if (m_spell.GetChangeCount() > 0)
            m_box = m_spell.GetResultText();
        return m_box;
    }

    const std::vector<Selection>& Selections() const { return m_selections; }
    const std::vector<qint16>& Statuses() const { return m_statuses; }
    int TextEvents() const { return m_textEvents; }
    QString Box() const { return m_box; }

private:
    void OnWord() {
        const qint32 p = m_spell.GetWordPosition();
        const qint16 l = m_spell.GetWordLength();
        m_selections.push_back({m_box.mid(p + m_shift, l), m_spell.GetBadWord(), p});
        m_badWord = m_spell.GetBadWord();
    }
    void OnReplaced() {
        const QString r = m_spell.GetReplacement();
        if (r.isEmpty())
            return;
        const qint32 c = m_spell.GetChangeCount();
        m_shift += (c - m_changes) * (m_badWord.size() - r.size());
        m_changes = c;
    }
    void OnText() {
        ++m_textEvents;
        m_spell.SetChangeCount(0);
        m_changes = 0;
        m_shift = 0;
        m_box = m_spell.GetResultText();
        m_spell.SetResultText(m_box);
    }

    CVSpell& m_spell;
    QString m_box;
    QString m_badWord;
    qint32 m_shift = 0;
    qint32 m_changes = 0;
    int m_textEvents = 0;
    std::vector<Selection> m_selections;
    std::vector<qint16> m_statuses;
};

} // namespace spelltest
