#include "editors/movecommand.h"

#include "editors/answergrouptext.h"
#include "editors/movedlg.h"
#include "model/visitsection.h"
#include "fw/ui/modalrunner.h"

#include <memory>
#include <vector>

namespace {

QString ItemText(const CEssayQuestion& q) {
    return q.m_strText;
}
QString ItemText(const CMultQuestion& q) {
    return q.m_strText;
}
QString ItemText(const CMatchQuestion& q) {
    return q.m_strQuestion;
}
QString ItemText(const CTfQuestion& q) {
    return q.m_strText;
}
QString ItemText(const CIdentQuestion& q) {
    return q.m_strQuestion;
}
QString ItemText(const CGroupQuestion& q) {
    if (q.IsAnswerGroup())
        return QStringLiteral("ANSWERS:") + AnswerGroupText(q.m_strChoices);
    return q.m_strText;
}

// The first kMoveLineLength characters of text, never half a surrogate pair.
QString CutLine(const QString& text) {
    if (text.size() <= kMoveLineLength)
        return text;
    qsizetype length = kMoveLineLength;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// Detaches every item and appends the same objects in order (starting positions).
template <class Doc> void Reorder(Doc& doc, const std::vector<int>& order) {
    auto items = doc.DetachAllQuestions();
    for (const int start : order) {
        if (start >= 0 && size_t(start) < items.size() && items[size_t(start)])
            doc.AddQuestionObject(std::move(items[size_t(start)]));
    }
    // The order is a permutation of the starting positions, so nothing is left; were
    // anything left, it would go at the end rather than be lost.
    for (auto& item : items)
        if (item)
            doc.AddQuestionObject(std::move(item));
}

} // namespace

QStringList MoveLineTexts(CSectionDoc& doc) {
    return VisitSection(doc, [](auto& section) {
        QStringList texts;
        for (auto pos = section.GetFirstQuestionPosition(); pos;)
            texts << CutLine(ItemText(*section.GetNextQuestion(pos)));
        return texts;
    });
}

bool RunMoveCommand(CSectionDoc& doc, QWidget* parent) {
    CMoveDlg dlg(parent);
    const QStringList texts = MoveLineTexts(doc);
    dlg.m_pTexts = &texts;
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return false;
    const std::vector<int> order = dlg.m_order;
    VisitSection(doc, [&order](auto& section) { Reorder(section, order); });
    doc.SetModifiedFlag();
    return true;
}
