/*
 * Moves a view between documents, leaving the old one before joining the new; destruction is a
 * move to null.
 */
#include "fw/core/view.h"

#include "fw/core/document.h"

namespace fw {

View::~View() {
    SetDocument(nullptr);
}

void View::SetDocument(Document* document) {
    if (m_document == document)
        return;
    if (m_document)
        m_document->removeView(this);
    m_document = document;
    if (m_document)
        m_document->addView(this);
}

} // namespace fw
