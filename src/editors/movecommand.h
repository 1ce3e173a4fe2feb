#pragma once

#include <QStringList>

class CSectionDoc;
class QWidget;

// The text the Move list shows for each item of doc, in section order: the question text
// (Matching: the pair's question; Multiple Choice: without its choices), and for an answer
// group "ANSWERS:" and its choices as the Group Answer view shows them. A text is cut to
// its first kMoveLineLength characters; the items keep theirs whole.
inline constexpr int kMoveLineLength = 300;
QStringList MoveLineTexts(CSectionDoc& doc);

// The Move command of a section view, after the view has stored the page it shows: runs
// the Move dialog over parent on doc's items. On OK the document holds the same item
// objects in the dialog's order and is marked modified (also when no line moved), and
// true is returned: the view then shows its page again. On Cancel nothing changes and
// false is returned.
bool RunMoveCommand(CSectionDoc& doc, QWidget* parent);
