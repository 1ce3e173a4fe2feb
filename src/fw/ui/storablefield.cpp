#include "fw/ui/storablefield.h"

#include "fw/core/frameworkstrings.h"
#include "fw/core/messagesink.h"
#include "fw/core/storabletext.h"
#include "fw/ui/questionedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVariant>

namespace fw {

namespace {

constexpr const char* kWatched = "fwStorableFieldWatched";
constexpr const char* kQuiet = "fwStorableFieldQuiet";

void showLeftOut() {
    ShowMessage(QString::fromLatin1(strings::kCharactersLeftOut), Icon::Exclamation);
}

StorableText::Lines linesOf(const QWidget* field) {
    return qobject_cast<const QPlainTextEdit*>(field) ? StorableText::Lines::Keep
                                                      : StorableText::Lines::Flatten;
}

// Puts text into the field with the caret where it was, counted in what was kept of the
// text before it.
void replaceText(QWidget* field, const QString& before, int caret, const QString& text) {
    const int at =
        int(StorableText::Admit(QStringView(before).left(caret), -1, linesOf(field)).text.size());
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(text);
        line->setCursorPosition(at);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        StorableField::Load(plain, text);
        QTextCursor c = plain->textCursor();
        c.setPosition(std::min(at, int(text.size())));
        plain->setTextCursor(c);
    }
}

// Leaves out what the field cannot hold of what it holds now; true when anything was.
bool admitInPlace(QWidget* field, const QString& held, int caret) {
    if (StorableText::IsStorable(held, linesOf(field)))
        return false;
    replaceText(field, held, caret, StorableText::Admit(held, -1, linesOf(field)).text);
    return true;
}

void watchLine(QLineEdit* line) {
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
        if (admitInPlace(line, text, line->cursorPosition()))
            showLeftOut();
    });
}

void watchPlain(QPlainTextEdit* plain) {
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] {
        if (plain->property(kQuiet).toBool())
            return;
        if (admitInPlace(plain, QuestionEdit::heldText(*plain), plain->textCursor().position()))
            showLeftOut();
    });
}

} // namespace

void StorableField::Watch(QWidget* field) {
    if (!field || qobject_cast<QuestionEdit*>(field) || field->property(kWatched).toBool())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        if (!combo->isEditable() || !combo->lineEdit())
            return;
        field->setProperty(kWatched, true);
        watchLine(combo->lineEdit());
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        field->setProperty(kWatched, true);
        watchLine(line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        field->setProperty(kWatched, true);
        watchPlain(plain);
    }
}

void StorableField::Load(QWidget* field, const QString& text) {
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    if (!plain)
        return;
    plain->setProperty(kQuiet, true);
    plain->setPlainText(text);
    plain->setProperty(kQuiet, false);
}

QString StorableField::Stored(QWidget* field, const QString& text) {
    const StorableText::Lines lines = linesOf(field);
    if (StorableText::IsStorable(text, lines))
        return text;
    QString kept = StorableText::Admit(text, -1, lines).text;
    showLeftOut();
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        field = combo->lineEdit();
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field))
        replaceText(field, text, int(text.size()), kept);
    return kept;
}

} // namespace fw
