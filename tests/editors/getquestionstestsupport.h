#pragma once

#include "editors/getquestions.h"
#include "editors/questionsdlg.h"
#include "editors/sectionlistdlg.h"
#include "model/qxidxdoc.h"
#include "model/visitsection.h"
#include "fw/core/fileprompter.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/modalrunner.h"

#include "getquestionsdialogs.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Source tests written with the model, and the user's part in the dialogs of Get Questions.
namespace gqtest {

// Answers every file box with one path and keeps what it was asked.
class OnePathPrompter : public fw::FilePrompter {
public:
    explicit OnePathPrompter(QString path) : m_path(std::move(path)) {}
    QString prompt(const Request& request) override {
        m_asked.push_back(request);
        return m_path;
    }
    const std::vector<Request>& Asked() const { return m_asked; }

private:
    QString m_path;
    std::vector<Request> m_asked;
};

inline QStringList TextsOf(CSectionDoc& doc) {
    return VisitSection(doc, [](auto& d) {
        QStringList out;
        for (auto pos = d.GetFirstQuestionPosition(); pos;) {
            const auto* q = d.GetNextQuestion(pos);
            if constexpr (requires { q->m_strText; })
                out << q->m_strText;
            else
                out << q->m_strQuestion;
        }
        return out;
    });
}

// Plays the user's part in the two dialogs: which section to choose, which rows to select
// (in the order given, as clicks), whether to check for duplicates; records what was shown.
struct User {
    int section = 0;
    std::vector<int> rows;
    bool checkDuplicates = true;
    bool cancelSections = false;
    bool cancelQuestions = false;
    bool screenshots = false; // into $QX_SHOT_DIR, when set

    void Shot(QDialog& dialog, const char* name) const {
        const QByteArray folder = qgetenv("QX_SHOT_DIR");
        if (!screenshots || folder.isEmpty())
            return;
        dialog.show();
        dialog.grab().save(QString::fromLocal8Bit(folder) + u'/' + QLatin1String(name));
        dialog.hide();
    }

    QStringList sectionLines;
    QStringList listedLines;
    QString caption;
    QString total;
    int dialogsRun = 0;

    int Run(QDialog& dialog) {
        ++dialogsRun;
        if (auto* sections = dynamic_cast<CSectionListDlg*>(&dialog)) {
            sections->ensureInitialized();
            auto* list = sections->control<QListWidget>(qx::res::kIdSectionListSections);
            for (int i = 0; i < list->count(); ++i)
                sectionLines << list->item(i)->text();
            if (cancelSections)
                return QDialog::Rejected;
            list->setCurrentRow(section);
            Shot(dialog, "section-list.png");
            sections->accept();
            return sections->result();
        }
        auto* questions = dynamic_cast<CQuestionsDlg*>(&dialog);
        EXPECT_NE(questions, nullptr);
        questions->ensureInitialized();
        caption = questions->windowTitle();
        auto* list = questions->control<QAbstractItemView>(qx::res::kIdQuestionsList);
        const QAbstractItemModel* lines = list->model();
        for (int i = 0; i < lines->rowCount(); ++i)
            listedLines << lines->index(i, 0).data().toString();
        questions->show(); // clicked where the rows are shown
        for (int row : rows) {
            if (row >= lines->rowCount())
                continue;
            const QModelIndex index = lines->index(row, 0);
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualRect(index).center());
        }
        total = questions->control<QLineEdit>(qx::res::kIdQuestionsTotal)->text();
        Shot(dialog, "questions.png");
        questions->control<QCheckBox>(qx::res::kIdQuestionsCheckDuplicates)
            ->setChecked(checkDuplicates);
        if (cancelQuestions)
            return QDialog::Rejected;
        questions->accept();
        return questions->result();
    }
};

class GetQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString TestPath(const QString& base = QStringLiteral("SOURCE")) const {
        return m_dir.path() + u'/' + base + QStringLiteral(".idx");
    }
    // Adds doc as the next section of the source test (its file written by the model).
    void AddSection(std::unique_ptr<CSectionDoc> doc, const QString& title, int count = -1) {
        const QString ext = QStringLiteral(".%1").arg(++m_sections, 3, 10, QLatin1Char('0'));
        doc->SetFilePath(m_dir.path() + QStringLiteral("/SOURCE") + ext);
        ASSERT_TRUE(doc->SaveFile());
        m_test.AddSection(qint16(doc->SectionType()),
                          qint16(count < 0 ? doc->GetQuestionCount() : count), title, ext);
    }
    void SaveTest() {
        m_test.SetNameAndDir(QStringLiteral("SOURCE"), m_dir.path() + u'/');
        m_test.SetDefaultPageSettings();
        ASSERT_TRUE(m_test.OnSaveDocument(TestPath()));
    }
    // Runs body with the file box answering path (the source test when not given; empty
    // is Cancel), the messages recorded and the user playing the dialogs.
    void Drive(User& user, const std::optional<QString>& path, const std::function<void()>& body) {
        OnePathPrompter prompter(path ? *path : TestPath());
        fw::FilePrompter* previous = fw::FilePrompter::install(&prompter);
        fw::ScopedMessageSink sink(m_messages);
        ModalRunner::Scoped hook([&](QDialog& d) { return user.Run(d); });
        body();
        fw::FilePrompter::install(previous);
    }
    // Runs the command on target with the user's answers; returns its result.
    bool Run(CSectionDoc& target, User& user, std::optional<QString> path = std::nullopt) {
        m_appendedCalls = 0;
        bool chosen = false;
        Drive(user, path, [&] {
            chosen = CGetQuestions::OnGetQuestions(
                target, m_dir.path(), nullptr, [&](std::optional<CGetQuestions::Range> range) {
                    ++m_appendedCalls;
                    m_range = range;
                    m_messagesBeforeRefresh = int(m_messages.messages().size());
                });
        });
        return chosen;
    }

    QTemporaryDir m_dir;
    CQxIdxDoc m_test;
    int m_sections = 0;
    fw::RecordingMessageSink m_messages;
    int m_appendedCalls = 0;
    int m_messagesBeforeRefresh = -1;
    std::optional<CGetQuestions::Range> m_range;
};

inline std::unique_ptr<CEssayDoc> Essays(const QStringList& texts) {
    auto doc = std::make_unique<CEssayDoc>(QString());
    for (const QString& t : texts)
        doc->AddQuestion(t, QStringLiteral("answer to ") + t);
    return doc;
}

inline QStringList Numbered(const char* prefix, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(i);
    return out;
}

} // namespace gqtest
