/*
 * Builds an answer group's display text; a choice passed over still uses up its letter, so "Red",
 * "", "Blue" give A and C.
 */
#include "editors/answergrouptext.h"

QString AnswerGroupText(const CGroupQuestion::Choices& choices) {
    QString text;
    for (int i = 0; i < CGroupQuestion::kChoiceCount; ++i) {
        const QString& choice = choices[size_t(i)];
        if (choice.size() > 1)
            text += QStringLiteral("    ") + QChar(u'A' + i) + QStringLiteral(") ") + choice;
    }
    return text;
}
