/*
 * Holds a question on one logical line of Windows-1252 characters by filtering text on its way in.
 * Typed keys are checked in keyPressEvent; input-method commits, pastes and replaceSelection pass
 * through flattenLineBreaks and then admissible, which emits charactersRefused once for the whole
 * input. Text from setTextQuietly goes in unfiltered. Changes are noticed through the document's
 * contentsChange signal, which m_quiet mutes while the program loads text. A key meets event()
 * first, where the window's shortcuts can claim it before keyPressEvent sees it.
 */
#include "fw/ui/questionedit.h"

#include "fw/core/cp1252.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>

namespace fw {

namespace {

bool isReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QuestionEdit::QuestionEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Wrapping is visual only: a long question shows on several rows, but no break enters the
    // text.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The selection must show while another window (a speller, the find dialog) is active.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // Listening to the document instead of the key handlers also catches cut, undo and drops.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_quiet && (removed || added))
            emit edited();
    });
}

bool QuestionEdit::isModified() const {
    return document()->isModified();
}

void QuestionEdit::setModified(bool modified) {
    document()->setModified(modified);
}

void QuestionEdit::setTextQuietly(const QString& text) {
    // setPlainText raises contentsChange before it returns, so m_quiet has to be up before the
    // call.
    m_quiet = true;
    setPlainText(text);
    m_quiet = false;
    setModified(false);
}

void QuestionEdit::selection(int& start, int& end) const {
    const QTextCursor c = textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

void QuestionEdit::setSelection(int start, int end) {
    QTextCursor c = textCursor();
    // characterCount() includes the closing block separator, so the last caret position is one
    // less: "abc" counts 4, length is 3, and an end of 99 is clamped to 3.
    const int length = document()->characterCount() - 1;
    if (start < 0) {
        c.clearSelection();
    } else {
        c.setPosition(std::clamp(start, 0, length));
        // The first setPosition moved anchor and caret together; KeepAnchor now moves the caret
        // alone, which leaves it at end.
        c.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
    ensureCursorVisible();
}

bool QuestionEdit::replaceSelection(const QString& text) {
    if (isReadOnly())
        return false;
    // Flattening has to come first: U+2028 and U+2029 are not in Windows-1252, so admissible would
    // drop and count them instead of leaving a blank.
    textCursor().insertText(admissible(flattenLineBreaks(text)));
    setModified(true);
    ensureCursorVisible();
    return true;
}

QString QuestionEdit::flattenLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u' ';
            // CR LF is one break, so "a\r\nb" becomes "a b", while "a\n\nb" keeps two blanks.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString QuestionEdit::encodableOnly(const QString& text, int* removed) {
    QString out;
    out.reserve(text.size());
    int dropped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is judged as one code point and kept or dropped whole, so no half of it
        // can stay behind.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        // A '?' from encodeChar is read as "cannot encode", so a real question mark has to be let
        // through before asking.
        if (c == U'?' || Cp1252::encodeChar(c) != '?')
            out += text.mid(i, width);
        else
            ++dropped;
        i += width - 1;
    }
    if (removed)
        *removed = dropped;
    return out;
}

QString QuestionEdit::admissible(const QString& text) {
    int removed = 0;
    QString out = encodableOnly(text, &removed);
    if (removed > 0)
        emit charactersRefused(removed);
    return out;
}

bool QuestionEdit::windowWantsKey(const QKeyEvent& key) const {
    if (!m_windowKeysWin || key.key() == Qt::Key_unknown)
        return false;
    // The whole combination is compared, so a two-step shortcut such as Ctrl+K, Ctrl+C does not
    // match on its first step.
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = window()->actions();
    for (const QAction* action : actions) {
        if (action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

bool QuestionEdit::event(QEvent* event) {
    // Ignoring the override lets the window's shortcut have the key.
    if (event->type() == QEvent::ShortcutOverride &&
        windowWantsKey(*static_cast<QKeyEvent*>(event))) {
        // Returning true without the base class matters: QPlainTextEdit would accept the override
        // for keys it uses itself, such as Ctrl+C, and keep them.
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void QuestionEdit::keyPressEvent(QKeyEvent* event) {
    // A line break would split the question's line in the section file.
    if (isReturnKey(event->key())) {
        // Accepted, not ignored: an ignored key goes on to the parent, where Return could press a
        // dialog's default button.
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without printable text, such as the arrows or Backspace, skip the check and keep their
    // editing function.
    if (!typed.isEmpty() && typed[0].isPrint()) {
        int removed = 0;
        encodableOnly(typed, &removed);
        if (removed > 0) {
            event->accept();
            emit charactersRefused(removed);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QuestionEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        const QString allowed = admissible(flattenLineBreaks(commit));
        if (allowed != commit) {
            // Only the commit string enters the document, so the preedit text is passed on as it
            // came. The replacement range is carried over too, or the input method's correction
            // would land in the wrong place.
            QInputMethodEvent filtered(event->preeditString(), event->attributes());
            filtered.setCommitString(allowed, event->replacementStart(),
                                     event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&filtered);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void QuestionEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit focusTaken();
}

void QuestionEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    QPlainTextEdit::mousePressEvent(event);
}

void QuestionEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!m_menuFactory)
        return;
    QMenu* menu = m_menuFactory(this);
    if (!menu)
        return;
    // exec returns once the menu closes. The menu is deleted here, so the factory has to return a
    // new one each time.
    menu->exec(event->globalPos());
    menu->deleteLater();
}

bool QuestionEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void QuestionEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly())
        return;
    textCursor().insertText(admissible(flattenLineBreaks(source->text())));
    ensureCursorVisible();
}

} // namespace fw
