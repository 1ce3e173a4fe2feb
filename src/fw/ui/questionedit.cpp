#include "fw/ui/questionedit.h"

#include "fw/core/inputlimits.h"
#include "fw/core/storabletext.h"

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

// Whether the text control would put the key's text in (its own rule for typed input).
bool insertsText(const QKeyEvent& key) {
    const QString typed = key.text();
    if (typed.isEmpty())
        return false;
    const QChar c = typed[0];
    if (c.category() == QChar::Other_Format)
        return true;
    if (key.modifiers() == Qt::ControlModifier ||
        key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t' ||
           (c.isHighSurrogate() && typed.size() > 1 && typed[1].isLowSurrogate());
}

// The characters of the document's blocks, "\n" between them.
QString rawText(const QTextDocument& document) {
    QString text = document.toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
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

QString QuestionEdit::heldText(const QPlainTextEdit& edit) {
    return rawText(*edit.document());
}

bool QuestionEdit::replaceSelection(const QString& text) {
    if (isReadOnly())
        return false;
    insertAdmissible(text);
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
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (!QChar::isSurrogate(c) && StorableText::Encodable(c))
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
    const QTextCursor c = textCursor();
    const qsizetype held =
        document()->characterCount() - 1 - (c.selectionEnd() - c.selectionStart());
    const qsizetype room = std::max<qsizetype>(0, limits::kTextLine - held);
    StorableText::Admitted out = StorableText::Admit(text, room);
    if (out.leftOut > 0)
        emit charactersRefused(out.leftOut);
    if (out.cut)
        emit textCut();
    return std::move(out.text);
}

void QuestionEdit::insertAdmissible(const QString& text) {
    textCursor().insertText(admissible(text));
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
        event->accept();
        return;
    }
    // The Tab key moves the focus; when there is nowhere to go it puts nothing in.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (insertsText(*event) && !isReadOnly()) {
        const QString typed = event->text();
        const QTextCursor c = textCursor();
        const qsizetype after = document()->characterCount() - 1 -
                                (c.selectionEnd() - c.selectionStart()) + typed.size();
        if (!StorableText::IsStorable(typed) || after > limits::kTextLine) {
            // A key that brings nothing the box takes leaves the selection as it is.
            event->accept();
            const QString allowed = admissible(typed);
            if (!allowed.isEmpty())
                textCursor().insertText(allowed);
            ensureCursorVisible();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QuestionEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !isReadOnly()) {
        const QString allowed = admissible(commit);
        if (allowed != commit) {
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
    insertAdmissible(source->text());
    ensureCursorVisible();
}

QMimeData* QuestionEdit::createMimeDataFromSelection() const {
    // The selection as held: a copied no-break space stays one.
    QString selected = textCursor().selectedText();
    for (QChar& c : selected)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    auto* data = new QMimeData;
    data->setText(selected);
    return data;
}

} // namespace fw
