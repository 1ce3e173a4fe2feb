#pragma once

#include <QPlainTextEdit>

#include <functional>

class QMenu;

namespace fw {

// The edit box of every question, answer and choice: plain text on one logical line.
//
// - Every way text comes in (keys, input-method commits, paste, drop, replaceSelection)
//   passes fw::StorableText: Return and Enter never break the line, each line break of
//   pasted text (CR, LF, CR LF, U+2028, U+2029) and each tab becomes a blank, and what the
//   8-bit files cannot hold (characters outside Windows-1252, C0 controls, DEL) is left
//   out; charactersRefused() says how many, once per input. Pastes are plain text.
// - The box never holds more than fw::limits::kTextLine characters: what is past it is
//   left out and textCut() raised.
// - text() gives back exactly the characters the box holds (a no-break space stays one).
// - edited() is raised by the user's edits only (typing, pasting, cutting, replaceSelection),
//   never by text the program puts in with setTextQuietly().
// - focusTaken() is raised each time the box takes the focus; a right click takes the focus
//   before the context menu opens.
// - By default (setWindowKeysWin(true)), any key bound to an action of the box's window
//   triggers that action instead of the box's own use of the key (Ctrl+A, PgDn, Ctrl+C...).
// - The selection stays visible while the box does not have the focus.
class QuestionEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit QuestionEdit(QWidget* parent = nullptr);

    // The modified flag: set by the user's edits, cleared by setTextQuietly or setModified.
    bool isModified() const;
    void setModified(bool modified);
    // Puts text in as the program's own (no edited(), modified flag clear, caret at 0).
    void setTextQuietly(const QString& text);
    QString text() const { return heldText(*this); }
    // The characters edit holds, each block after the first preceded by "\n"; unlike
    // toPlainText, a no-break space stays one.
    static QString heldText(const QPlainTextEdit& edit);

    // The selection as character offsets, start <= end (both the caret when none).
    void selection(int& start, int& end) const;
    // Selects start..end; start -1 removes the selection and keeps the caret. The caret is
    // scrolled into view either way.
    void setSelection(int start, int end);
    // Replaces the selection (or inserts at the caret) as typing would: flattened and
    // filtered like a paste, the modified flag set and edited() raised. False, with nothing
    // changed, on a read-only box.
    bool replaceSelection(const QString& text);

    void setWindowKeysWin(bool on) { m_windowKeysWin = on; }
    // Makes the context menu each time it is asked for (the caller's menu, parented to the
    // box); without a factory the box shows no context menu.
    void setContextMenuFactory(std::function<QMenu*(QWidget* parent)> factory) {
        m_menuFactory = std::move(factory);
    }

    // text with every line break (CR LF, CR, LF, U+2028, U+2029) turned into one blank.
    static QString flattenLineBreaks(const QString& text);
    // text without the characters Windows-1252 cannot hold; removed counts them (a
    // surrogate pair counts once).
    static QString encodableOnly(const QString& text, int* removed = nullptr);

signals:
    void edited();
    void focusTaken();
    void charactersRefused(int count);
    void textCut();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // What of text may replace the selection; raises charactersRefused and textCut for what
    // was left out.
    QString admissible(const QString& text);
    // Puts text in place of the selection as the user's input, through admissible.
    void insertAdmissible(const QString& text);
    bool windowWantsKey(const QKeyEvent& key) const;

    bool m_quiet = false;
    bool m_windowKeysWin = true;
    std::function<QMenu*(QWidget*)> m_menuFactory;
};

} // namespace fw
