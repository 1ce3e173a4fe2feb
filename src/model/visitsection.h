#pragma once

#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxsection.h"
#include "model/tfdoc.h"

// Calls f with a section document as its own type, so code written once over the question
// type (a template or a generic lambda) serves all six.
template <class F> decltype(auto) VisitSection(CSectionDoc& doc, F&& f) {
    switch (doc.SectionType()) {
    case kEssay:
        return f(static_cast<CEssayDoc&>(doc));
    case kMultipleChoice:
        return f(static_cast<CMultDoc&>(doc));
    case kMatching:
        return f(static_cast<CMatchDoc&>(doc));
    case kTrueFalse:
        return f(static_cast<CTfDoc&>(doc));
    case kIdentification:
        return f(static_cast<CIdentDoc&>(doc));
    default:
        return f(static_cast<CGroupDoc&>(doc));
    }
}
