// Saves the first section of a test over and over, its question count going up and down
// by one with every save, until it is killed. The kill-loop test stops it at random
// moments and checks what a stop in the middle of a save leaves on disk.
//
// Usage: section_save_loop <index path>. The section holds Essay questions "q<n>" with
// consecutive numbers; each save either appends the next number or drops the first
// question. Prints "ready" once the test is open and "saved" after every save. Exits 2 when the
// test cannot be read or a save fails, 3 when any message is shown. The section swings between
// three and four questions, wherever it starts.

#include "model/essaydoc.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"

#include "fw/core/recordingmessagesink.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kFewest = 3;

int numberOf(CEssayDoc& doc, CEssayDoc::Position pos) {
    QString text;
    QString answer;
    doc.GetQuestionAt(pos)->GetQuestion(text, answer);
    return text.mid(1).toInt();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scope(sink);

    CQxIdxDoc test;
    if (!test.OnOpenDocument(QString::fromLocal8Bit(argv[1])))
        return 2;
    test.SetPathName(QString::fromLocal8Bit(argv[1]), false);
    CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition();
    CQxSection* section = pos ? test.GetNextSection(pos) : nullptr;
    if (!section || section->GetType() != kEssay)
        return 2;
    CEssayDoc doc;
    doc.SetFilePath(test.GetSectionPath(*section));
    doc.SetIdxDoc(&test);
    if (!doc.LoadFile(section->GetCount()))
        return 2;
    test.SectionRead(*section, doc.GetQuestionCount());
    const int held = doc.GetQuestionCount();
    int next = held == 0 ? 1 : numberOf(doc, doc.GetFirstQuestionPosition()) + held;

    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        if (doc.GetQuestionCount() > kFewest) {
            doc.DeleteQuestion(doc.GetFirstQuestionPosition());
        } else {
            doc.AddQuestion(QStringLiteral("q%1").arg(next), QStringLiteral("a%1").arg(next));
            ++next;
        }
        doc.SetModifiedFlag(true);
        if (!doc.OnSaveDocument(QString()))
            return 2;
        if (!sink.empty())
            return 3;
        std::puts("saved");
        std::fflush(stdout);
    }
}
