#include "model/essaydoc.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"
#include "model/sectiontextfile.h"

#include "fw/core/recordingmessagesink.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

namespace {

// The question numbers of Essay records "q<n>".
std::vector<int> Numbers(const std::vector<QStringList>& records) {
    std::vector<int> out;
    for (const QStringList& record : records)
        out.push_back(record.value(0).mid(1).toInt());
    return out;
}

struct OnDisk {
    qint16 count = 0;
    std::vector<int> read;  // what the section gives when read with its record's count
    std::vector<int> whole; // every complete question the file holds
};

OnDisk ReadBack(const QString& indexPath) {
    OnDisk out;
    CQxIdxDoc test;
    if (!test.OnOpenDocument(indexPath))
        return out;
    CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition();
    const CQxSection* section = test.GetNextSection(pos);
    out.count = section->GetCount();
    const QString file = test.GetSectionPath(*section);
    out.read = Numbers(SectionTextFile::Read(file, 2, out.count).records);
    out.whole = Numbers(SectionTextFile::Read(file, 2, INT_MAX).records);
    return out;
}

bool Consecutive(const std::vector<int>& numbers) {
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1)
            return false;
    return true;
}

// Opens the section as its window does, saves it unchanged and returns what it held.
std::vector<int> OpenAndSave(const QString& indexPath) {
    CQxIdxDoc test;
    if (!test.OnOpenDocument(indexPath))
        return {};
    test.SetPathName(indexPath, false);
    CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition();
    CQxSection* section = test.GetNextSection(pos);
    CEssayDoc doc;
    doc.SetFilePath(test.GetSectionPath(*section));
    doc.SetIdxDoc(&test);
    doc.LoadFile(section->GetCount());
    test.SectionRead(*section, doc.GetQuestionCount());
    doc.SetModifiedFlag(true);
    doc.OnSaveDocument(QString());
    std::vector<int> held;
    for (auto p = doc.GetFirstQuestionPosition(); p;) {
        QString text, answer;
        doc.GetNextQuestion(p)->GetQuestion(text, answer);
        held.push_back(text.mid(1).toInt());
    }
    return held;
}

int KillCount() {
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("QX_SECTION_KILLS", &ok);
    return ok && wanted > 0 ? wanted : 40;
}

} // namespace

// A helper process saves a section again and again, its count going up and down by one,
// and is killed at random moments. Whatever moment the kill hits, the section reads back
// with every question its file holds (old or new, never some hidden), and the next save
// keeps them all.
TEST(SectionSaveKill, AStopAtAnyMomentOfASaveHidesAndLosesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scope(sink);
    const QString indexPath = dir.filePath(QStringLiteral("KILL.idx"));
    {
        CQxIdxDoc test;
        test.SetNameAndDir(QStringLiteral("KILL"), dir.path() + u'/');
        test.SetDefaultPageSettings();
        test.AddSection(kEssay, 3, QStringLiteral("Words"), QStringLiteral(".001"));
        ASSERT_TRUE(test.OnSaveDocument(indexPath));
        CEssayDoc doc(dir.filePath(QStringLiteral("KILL.001")));
        for (int n = 1; n <= 3; ++n)
            doc.AddQuestion(QStringLiteral("q%1").arg(n), QStringLiteral("a%1").arg(n));
        ASSERT_TRUE(doc.SaveFile());
    }

    QRandomGenerator random(QRandomGenerator::global()->generate());
    const int kills = KillCount();
    int firstNumber = 1;
    for (int k = 0; k < kills; ++k) {
        QProcess saver;
        saver.start(QStringLiteral(QX_SECTION_SAVE_LOOP), {indexPath});
        ASSERT_TRUE(saver.waitForStarted());
        // A few saves first, however slow the machine, then a kill at a random moment.
        int saves = 0;
        for (const int wanted = random.bounded(1, 4); saves < wanted;) {
            if (!saver.canReadLine()) {
                ASSERT_TRUE(saver.waitForReadyRead(30000))
                    << saver.readAllStandardError().toStdString();
            }
            while (saver.canReadLine())
                saves += saver.readLine().startsWith("saved") ? 1 : 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(0, 3000)));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished());
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit)
            << "the saver stopped by itself with " << saver.exitCode();

        const OnDisk disk = ReadBack(indexPath);
        ASSERT_EQ(disk.read, disk.whole) << "kill " << k << ": the record counts " << disk.count
                                         << " of " << disk.whole.size() << " questions";
        ASSERT_TRUE(disk.whole.size() == 3 || disk.whole.size() == 4) << "kill " << k;
        ASSERT_TRUE(Consecutive(disk.whole)) << "kill " << k;
        ASSERT_GE(disk.whole.front(), firstNumber) << "kill " << k;
        firstNumber = disk.whole.front();

        EXPECT_EQ(OpenAndSave(indexPath), disk.whole) << "kill " << k;
        const OnDisk saved = ReadBack(indexPath);
        ASSERT_EQ(saved.read, disk.whole) << "kill " << k;
        ASSERT_EQ(saved.count, qint16(disk.whole.size())) << "kill " << k;
    }
    // The saver got through saves, or nothing above was tried.
    EXPECT_GT(firstNumber, 1);
    EXPECT_TRUE(sink.empty()) << sink.texts().join(u'|').toStdString();
}
