/*
 * Lists the questions of whichever kind of section document the view is attached to. Each OnUpdate
 * rebuilds the whole list: GetDocument supplies the document, and QuestionLines finds its concrete
 * type and numbers the question texts in the order the document gives them.
 */
#include "app/sectionpreviewview.h"

#include "model/compressspaces.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/tfdoc.h"

namespace {

// The first line of every question record is its text.
template <class Doc> bool appendTexts(CSectionDoc& doc, QStringList& out) {
    auto* typed = dynamic_cast<Doc*>(&doc);
    if (!typed)
        return false;
    auto pos = typed->GetFirstQuestionPosition();
    while (pos) {
        const auto* question = typed->GetNextQuestion(pos);
        // A record without lines still adds an entry, so the numbering stays in step with the
        // questions.
        out << CompressSpaces(question->ToLines().value(0));
    }
    return true;
}

} // namespace

CSectionPreviewView::CSectionPreviewView(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
}

CSectionDoc* CSectionPreviewView::GetDocument() const {
    return dynamic_cast<CSectionDoc*>(fw::View::GetDocument());
}

QStringList CSectionPreviewView::QuestionLines(CSectionDoc& doc) {
    QStringList texts;
    // Stops at the first type that matches, even when that document has no questions; when none
    // matches, texts stays empty.
    appendTexts<CEssayDoc>(doc, texts) || appendTexts<CMultDoc>(doc, texts) ||
        appendTexts<CMatchDoc>(doc, texts) || appendTexts<CTfDoc>(doc, texts) ||
        appendTexts<CIdentDoc>(doc, texts) || appendTexts<CGroupDoc>(doc, texts);
    QStringList lines;
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(texts[i]);
    return lines;
}

void CSectionPreviewView::OnUpdate(fw::View* sender, long hint, void* hintObject) {
    (void)sender;
    (void)hint;
    (void)hintObject;
    clear();
    if (CSectionDoc* doc = GetDocument())
        addItems(QuestionLines(*doc));
}
