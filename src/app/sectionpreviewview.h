#pragma once

#include "fw/core/view.h"

#include <QListWidget>

class CSectionDoc;

// The view of a section window until the section editors come: one read-only line per
// question ("1. text"), with the blank runs of each text cut as the editors show them.
class CSectionPreviewView : public QListWidget, public fw::View {
    Q_OBJECT
public:
    explicit CSectionPreviewView(QWidget* parent = nullptr);

    CSectionDoc* GetDocument() const;
    QSize sizeHint() const override { return {560, 360}; }
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override;

    // The lines this view shows for doc.
    static QStringList QuestionLines(CSectionDoc& doc);
};
