// Random text through every kind of box of the six editors, typed and pasted, saved and
// read back: the file holds the input less what a message said was left out, and the box
// shows what the file holds.
#include "editors/answerdlg.h"
#include "editors/answerformview.h"
#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "model/compressspaces.h"
#include "model/sectiontextfile.h"
#include "model/visitsection.h"
#include "fw/core/clock.h"
#include "fw/core/cp1252.h"
#include "fw/core/inputlimits.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/questionedit.h"

#include "messagecatalogue.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace {

constexpr qsizetype kLimit = fw::limits::kTextLine;

// What a file line keeps of c as itself, told apart from the rule the boxes use: the code
// page holds it and it is no control (tab and line ends aside).
bool fileHolds(char32_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    return c == U'?' || fw::Cp1252::encode(QString::fromUcs4(&c, 1)) != "?";
}

// The input as a file line should hold it, and whether anything was left out: a line end
// (CR LF once) and a tab are a blank, what the file cannot hold goes.
QString expectedOf(const QString& input, bool& leftOut) {
    QString out;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            if (c == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n')
                ++i;
            out += u' ';
        } else if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            ++i;
            leftOut = true; // every pair is outside the code page
        } else if (fileHolds(c.unicode())) {
            out += c;
        } else {
            leftOut = true;
        }
    }
    return out;
}

// Random text: every plane, lone surrogates, controls, line ends, the no-break space and
// every byte of the code page.
class TextMaker {
public:
    explicit TextMaker(unsigned seed) : m_random(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QString make(int length) {
        QString out;
        while (out.size() < length) {
            switch (below(8)) {
            case 0: { // any plane
                const char32_t c = char32_t(below(0x110000));
                if (c >= 0xD800 && c <= 0xDFFF)
                    out += QChar(char16_t(c)); // a lone surrogate
                else
                    out += QString::fromUcs4(&c, 1);
                break;
            }
            case 1:
                out += QChar(char16_t(below(0x20))); // a control, tab and line ends among them
                break;
            case 2:
                out += QStringList{"\r\n",
                                   QString(QChar(0xA0)),
                                   QString(QChar(0x7F)),
                                   QString(QChar(0x200C)),
                                   QString(QChar(0x202E)),
                                   QString(QChar(0x2028))}[below(6)];
                break;
            case 3: // a byte of the code page
                out += fw::Cp1252::decode(QByteArray(1, char(below(256))));
                break;
            default:
                out += QChar(char16_t(u'a' + below(26)));
            }
        }
        return out;
    }

private:
    std::mt19937 m_random;
};

using Entry = std::function<void(fw::QuestionEdit&, const QString&)>;

// The ways in: typed (key events of a few characters each, as a keyboard or an input
// method gives them), committed by an input method, pasted.
void typeKeys(fw::QuestionEdit& box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); i += 3) {
        // A printable first character: the text control takes the key as input, not as
        // a command (a control key alone is Escape, Ctrl+Z ...).
        const QString chunk = u'k' + text.mid(i, 3);
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, chunk);
        QCoreApplication::sendEvent(&box, &key);
    }
}
QString keyed(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); i += 3)
        out += u'k' + text.mid(i, 3);
    return out;
}
void commit(fw::QuestionEdit& box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&box, &event);
}
void paste(fw::QuestionEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box.paste();
}

struct Editor {
    int type;
    std::function<std::unique_ptr<CSectionFormView>()> make;
};
template <class View> std::unique_ptr<CSectionFormView> makeView() {
    return std::make_unique<View>();
}
const Editor kEditors[] = {
    {kEssay, makeView<CEssayView>},          {kMultipleChoice, makeView<CMultView>},
    {kMatching, makeView<CMatchView>},       {kTrueFalse, makeView<CTfView>},
    {kIdentification, makeView<CIdentView>}, {kGroupAnswer, makeView<CGroupView>},
};

// A section window on the file at path: its document read, its view shown.
struct Window {
    std::unique_ptr<CSectionDoc> doc;
    std::unique_ptr<CSectionFormView> view;

    Window(const Editor& editor, const QString& path, int count) {
        doc = CSectionDoc::Create(editor.type, path);
        EXPECT_TRUE(doc->LoadFile(count));
        doc->SetTitle(QStringLiteral("TEST.001"));
        view = editor.make();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    ~Window() {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every box of the window that takes text, in a fixed order; the answer window's last.
    std::vector<fw::QuestionEdit*> boxes() {
        std::vector<fw::QuestionEdit*> out;
        for (fw::QuestionEdit* b : view->findChildren<fw::QuestionEdit*>())
            if (!b->isReadOnly() && b->window() == view->window())
                out.push_back(b);
        if (auto* answers = dynamic_cast<CAnswerFormView*>(view.get())) {
            if (!answers->answersOpen())
                answers->OnAnswers();
            out.push_back(answers->answerDlg().answerBox());
        }
        return out;
    }
    // Stores every box (the answer window closes, which stores its answer).
    void store() {
        if (auto* answers = dynamic_cast<CAnswerFormView*>(view.get());
            answers && answers->answersOpen())
            answers->OnAnswers();
        view->OnUpdate(nullptr, 0, nullptr);
    }
};

// Every line of the section file, in order.
QStringList fileLines(const QString& path, int type) {
    static constexpr int kLines[6] = {2, 7, 3, 2, 2, 7};
    QStringList out;
    const SectionTextFile::ReadResult read = SectionTextFile::Read(path, kLines[type], -1);
    EXPECT_TRUE(read.status.ok());
    for (const QStringList& record : read.records)
        out += record;
    return out;
}

TEST(RandomText, EveryBoxOfEveryEditorKeepsWhatTheFileHoldsAndSaysWhatItLeftOut) {
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink(sink);
    fw::FakeClock clock(1, 0);
    fw::ScopedClock scopedClock(clock);
    QTemporaryDir dir;
    const QString refused = QString::fromLatin1(qx::msg::kCharactersLeftOut);
    const QString cut = QString::fromLatin1(qx::msg::kTextCut).arg(kLimit);
    const Entry entries[] = {typeKeys, commit, paste};
    constexpr int kQuestions = 3;
    // The run must have met every case it is for.
    int boxesOfAll = 0;
    int cuts = 0;
    int refusals = 0;
    for (const Editor& editor : kEditors) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::string at =
                "type " + std::to_string(editor.type) + " seed " + std::to_string(seed);
            TextMaker maker(seed * 7919u + unsigned(editor.type));
            const QString path =
                dir.filePath(QStringLiteral("S%1%2.001").arg(editor.type).arg(seed));
            {
                std::unique_ptr<CSectionDoc> blank = CSectionDoc::Create(editor.type, path);
                VisitSection(*blank, [](auto& d) {
                    for (int q = 0; q < kQuestions; ++q)
                        d.InsertQuestionAfter({});
                });
                ASSERT_TRUE(blank->SaveFile()) << at;
            }
            std::vector<QString> wanted;
            {
                Window window(editor, path, kQuestions);
                const std::vector<fw::QuestionEdit*> boxes = window.boxes();
                ASSERT_FALSE(boxes.empty()) << at;
                for (size_t b = 0; b < boxes.size(); ++b) {
                    fw::QuestionEdit& box = *boxes[b];
                    box.setTextQuietly(QString());
                    QString want;
                    for (int step = 0; step < 4; ++step) {
                        // Once a window, far more than a box holds, pasted.
                        const bool huge = b == 0 && step == 3;
                        const int how = huge ? 2 : maker.below(3);
                        QString input = maker.make(huge ? int(2 * kLimit) : 1 + maker.below(40));
                        sink.clear();
                        box.moveCursor(QTextCursor::End);
                        entries[how](box, input);
                        if (how == 0)
                            input = keyed(input);
                        bool leftOut = false;
                        QString more = expectedOf(input, leftOut);
                        const bool full = want.size() + more.size() > kLimit;
                        if (full)
                            more.truncate(kLimit - want.size());
                        want += more;
                        QStringList said;
                        if (leftOut)
                            said << refused;
                        if (full)
                            said << cut;
                        refusals += leftOut ? 1 : 0;
                        cuts += full ? 1 : 0;
                        // The key route says it once per key.
                        if (how == 0)
                            said.removeDuplicates();
                        QStringList told = sink.texts();
                        told.removeDuplicates();
                        EXPECT_EQ(told, said) << at << " box " << b << " step " << step;
                        ASSERT_EQ(box.text(), want) << at << " box " << b << " step " << step;
                    }
                    wanted.push_back(want);
                }
                boxesOfAll += int(boxes.size());
                window.store();
                ASSERT_TRUE(window.doc->SaveFile()) << at;
            }
            // The file holds each box's text whole and as typed.
            const QStringList lines = fileLines(path, editor.type);
            for (size_t b = 0; b < wanted.size(); ++b)
                EXPECT_TRUE(wanted[b].isEmpty() || lines.contains(wanted[b])) << at << " box " << b;
            // Reopened, each box shows what the file holds (blank runs reduced, as shown).
            Window again(editor, path, kQuestions);
            const std::vector<fw::QuestionEdit*> boxes = again.boxes();
            ASSERT_EQ(boxes.size(), wanted.size()) << at;
            for (size_t b = 0; b < boxes.size(); ++b) {
                const QString shown = boxes[b]->text();
                EXPECT_TRUE(shown == CompressSpaces(wanted[b]) || shown == wanted[b])
                    << at << " box " << b;
            }
        }
    }
    // Essay and Identification 3 + answer, Multiple Choice 1 + 5 choices, Matching 3 + 3,
    // True/False 3, Group Answer 3: three runs each.
    EXPECT_EQ(boxesOfAll, 3 * (4 + 6 + 6 + 3 + 4 + 3));
    EXPECT_GT(cuts, 0);
    EXPECT_GT(refusals, 0);
}

} // namespace
