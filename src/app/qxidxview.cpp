#include "app/qxidxview.h"

#include "app/batchtestsdlg.h"
#include "app/placeholderfile.h"
#include "app/printcommands.h"
#include "app/profilekeys.h"
#include "app/qxapp.h"
#include "app/sectionlistbox.h"
#include "app/sectiontitledlg.h"
#include "app/setupsheet.h"
#include "app/templatedlg.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"
#include "model/sectiondoc.h"
#include "model/sectionextension.h"
#include "model/sectionfilecopy.h"
#include "fw/core/busyindicator.h"
#include "fw/core/filehelpers.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/inifile.h"
#include "fw/core/messagesink.h"
#include "fw/ui/controllookup.h"
#include "commandids.h"
#include "messagecatalogue.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <limits>

namespace {

QString text(const char* t) {
    return QString::fromLatin1(t);
}

void say(const char* t, fw::Icon icon) {
    fw::ShowMessage(text(t), icon);
}

// The section type each Add command makes.
struct AddCommand {
    int id;
    int type;
};
constexpr AddCommand kAddCommands[] = {
    {qx::cmd::kAddEssay, kEssay},
    {qx::cmd::kAddMultipleChoice, kMultipleChoice},
    {qx::cmd::kAddMatching, kMatching},
    {qx::cmd::kAddTrueFalse, kTrueFalse},
    {qx::cmd::kAddIdentification, kIdentification},
    {qx::cmd::kAddGroupAnswer, kGroupAnswer},
};

// A decimal field of pasted text: digits only (blanks around them allowed), within max.
std::optional<int> decimalField(const QString& field, int max) {
    const QString digits = field.trimmed();
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,5}$"));
    if (!kDigits.match(digits).hasMatch())
        return std::nullopt;
    const int value = digits.toInt();
    if (value > max)
        return std::nullopt;
    return value;
}

// The count field of pasted text. A negative count is one nobody knows (a section never
// read, or one too long for a record): the paste keeps it unknown, and the file is read
// whole when the section is opened.
std::optional<int> countField(const QString& field) {
    const QString value = field.trimmed();
    if (value.startsWith(u'-'))
        return decimalField(value.mid(1), std::numeric_limits<int>::max()) ? std::optional(-1)
                                                                           : std::nullopt;
    return decimalField(value, std::numeric_limits<qint16>::max());
}

// The record that carries the open mark of section's file: the one its window clears when
// it closes.
CQxSection* OpenMarkRecord(CQxIdxDoc& doc, CQxSection& section) {
    CQxSection* record = doc.FindSection(section.GetExt());
    return record ? record : &section;
}

} // namespace

CQxIdxView::CQxIdxView(fw::CommandRegistry& registry, QWidget* parent)
    : QWidget(parent), m_wndSectionList(new CSectionListBox(registry, this)) {
    setObjectName(QStringLiteral("CQxIdxView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndSectionList);
    fw::SetControlId(m_wndSectionList, kIdSectionList);
    setFocusProxy(m_wndSectionList); // the keyboard works on the list whenever the window is active
    connect(m_wndSectionList, &QListWidget::itemDoubleClicked, this,
            [this] { OnDblclkSectionList(); });

    using namespace qx::cmd;
    m_commands.on(kPageSetup, [this] { OnPageSetup(); });
    m_commands.on(kRearrange, [this] { OnRearrange(); });
    m_commands.onUpdate(kRearrange, [this](fw::CommandState& s) { s.checked = m_nMoveFrom > 0; });
    m_commands.on(kCopySection, [this] { OnCopySection(); });
    m_commands.on(kPasteSection, [this] { OnPasteSection(); });
    m_commands.on(kDeleteSection, [this] { OnDeleteSection(); });
    m_commands.on(kViewSection, [this] { OnViewSection(); });
    m_commands.on(kSectionTitle, [this] { OnSectionTitle(); });
    for (const AddCommand& add : kAddCommands)
        m_commands.on(add.id, [this, type = add.type] { AddSection(type); });
    m_commands.on(kLargeButtonsView, [this] { OnLargeButtons(); });
    m_commands.onUpdate(kLargeButtonsView, [](fw::CommandState& s) {
        s.checked = CQxApp::instance() && CQxApp::instance()->m_bLargeToolBar;
    });
    m_commands.on(kTemplate, [this] { OnTemplate(); });
    m_commands.on(kBatchTests, [this] {
        if (CQxIdxDoc* doc = GetDocument())
            RunBatchTestsCommand(*doc, this);
    });
    m_commands.onUpdate(kBatchTests, [this](fw::CommandState& s) {
        s.enabled = GetDocument() && !GetDocument()->HasNoSections();
    });
    m_commands.on(kFilePrint, [this] { OnFilePrint(); });
    m_commands.on(kFilePrintPreview, [this] { OnFilePrintPreview(); });
}

CQxIdxView::~CQxIdxView() {
    fw::IniFile profile(CQxApp::ProfilePath());
    const fw::Status written = qx::profile::kTestWindowMaximized.Write(profile, m_bFrameMaximized);
    // Told later: a message box now would run events while this window is half gone.
    if (!written)
        if (CQxApp* app = CQxApp::instance())
            QMetaObject::invokeMethod(
                app, [app, written] { app->ReportProfileWrite(written); }, Qt::QueuedConnection);
}

CQxIdxDoc* CQxIdxView::GetDocument() const {
    return dynamic_cast<CQxIdxDoc*>(fw::View::GetDocument());
}

void CQxIdxView::OnInitialUpdate() {
    m_frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (m_frame) {
        // Watched by its QWidget side only: the filter may see it while it is being destroyed.
        m_frame->installEventFilter(this);
        if (qx::profile::kTestWindowMaximized.Read(fw::IniFile(CQxApp::ProfilePath())))
            m_frame->showMaximized();
        m_bFrameMaximized = m_frame->isMaximized();
    }
    fw::View::OnInitialUpdate();
}

bool CQxIdxView::eventFilter(QObject* watched, QEvent* event) {
    // The state is kept as it changes: by the time the view goes, its window is gone.
    if (watched == m_frame && event->type() == QEvent::WindowStateChange)
        m_bFrameMaximized = m_frame->isMaximized();
    return QWidget::eventFilter(watched, event);
}

void CQxIdxView::OnUpdate(fw::View* sender, long hint, void* hintObject) {
    (void)sender;
    if (hint == kHintSectionRemoved && hintObject == m_pMoveSection)
        m_pMoveSection = nullptr; // the pending move's section is gone
    m_wndSectionList->clear();
    CQxIdxDoc* doc = GetDocument();
    if (!doc || doc->HasNoSections())
        return;
    for (const auto& section : doc->Sections())
        m_wndSectionList->addItem(section->ListLine());
    m_wndSectionList->setCurrentRow(-1);
    m_wndSectionList->clearSelection();
}

bool CQxIdxView::OnCommand(int id) {
    return m_commands.dispatch(id);
}

bool CQxIdxView::OnUpdateCommand(fw::CommandState& state) {
    return m_commands.update(state);
}

int CQxIdxView::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = m_wndSectionList->selectedItems();
    return selected.isEmpty() ? -1 : m_wndSectionList->row(selected.front());
}

CQxSection* CQxIdxView::SectionAt(int index) const {
    CQxIdxDoc* doc = GetDocument();
    const CQxIdxDoc::SectionPosition pos =
        doc ? doc->GetSectionPosition(index) : CQxIdxDoc::SectionPosition();
    return pos ? doc->Sections().getAt(pos) : nullptr;
}

CQxSection* CQxIdxView::SelectedSectionOrSay(const char* message) const {
    CQxSection* section = GetDocument() ? SectionAt(SelectedIndex()) : nullptr;
    if (!section)
        say(message, fw::Icon::Exclamation);
    return section;
}

void CQxIdxView::RefillAllViews(long hint, void* hintObject) {
    if (CQxIdxDoc* doc = GetDocument())
        doc->UpdateAllViews(nullptr, hint, hintObject);
}

void CQxIdxView::SelectLine(int index) {
    if (index >= 0 && index < m_wndSectionList->count())
        m_wndSectionList->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString CQxIdxView::NextSectionExtension(const QString& testPath) const {
    return ::NextSectionExtension(testPath);
}

void CQxIdxView::AddSection(int type) {
    CQxIdxDoc* doc = GetDocument();
    if (!doc || type < 0 || type >= kSectionTypeCount)
        return;
    const QString testPath = doc->GetTestPath();
    const QString ext = NextSectionExtension(testPath);
    if (ext.isEmpty()) {
        say(qx::msg::kNoMoreSections, fw::Icon::Exclamation);
        return;
    }
    // The file comes first: a record without its file would make the next extension
    // search hand out the same extension again.
    const QString path = testPath + ext;
    if (!WritePlaceholderFile(path)) {
        fw::ShowMessage(text(qx::msg::kUnableToOpenFile) + path, fw::Icon::Exclamation);
        return;
    }
    doc->AddSection(qint16(type), 0, QString(), ext);
    RefillAllViews();
    SelectLine(m_wndSectionList->count() - 1);
    OnSectionTitle();
}

void CQxIdxView::OnViewSection() {
    CQxIdxDoc* doc = GetDocument();
    CQxSection* section = SelectedSectionOrSay(qx::msg::kSelectSectionToView);
    if (!doc || !section)
        return;
    CQxSection* mark = OpenMarkRecord(*doc, *section);
    if (section->IsOpen() || mark->IsOpen()) {
        say(qx::msg::kSectionAlreadyOpen, fw::Icon::Stop);
        return;
    }
    // A record that failed the checks on reading names no file and no window type.
    const QString path = doc->GetSectionPath(*section);
    if (path.isEmpty() || !section->IsValid()) {
        fw::ShowMessage(text(fw::strings::kFailedToOpen), fw::Icon::Exclamation);
        return;
    }
    const int type = section->GetType();
    const int count = section->GetCount();
    mark->SetOpen(true);
    CQxApp* app = CQxApp::instance();
    bool wasOpen = false;
    CSectionDoc* sectionDoc = app ? app->OpenSectionFile(path, type, *doc, &wasOpen) : nullptr;
    if (!sectionDoc) {
        mark->SetOpen(false);
        return;
    }
    if (wasOpen) {
        // Its window came forward; reading the file again would double its questions. A
        // window of another test's record (the same file under another spelling) never
        // clears this test's mark when it closes.
        if (sectionDoc->GetIdxDoc() != doc)
            mark->SetOpen(false);
        return;
    }
    sectionDoc->SetFilePath(path);
    sectionDoc->SetIdxDoc(doc);
    // A file that was read whole tells the real count, whatever the record said.
    if (sectionDoc->LoadFile(count))
        doc->SectionRead(*section, sectionDoc->GetQuestionCount());
    sectionDoc->UpdateAllViews(nullptr);
}

void CQxIdxView::OnSectionTitle() {
    CQxSection* section = SelectedSectionOrSay(qx::msg::kSelectSectionTitle);
    if (!section)
        return;
    qint16 type = 0;
    qint16 count = 0;
    QString title;
    QString ext;
    section->Get(type, count, title, ext);
    if (!RunSectionTitleDialog(title))
        return;
    section->Set(type, count, title, ext);
    GetDocument()->SetModifiedFlag();
    RefillAllViews();
}

void CQxIdxView::OnDeleteSection() {
    CQxIdxDoc* doc = GetDocument();
    const CQxIdxDoc::SectionPosition pos =
        doc ? doc->GetSectionPosition(SelectedIndex()) : CQxIdxDoc::SectionPosition();
    if (!pos) {
        say(qx::msg::kSelectSectionToDelete, fw::Icon::Exclamation);
        return;
    }
    if (fw::ShowMessage(text(qx::msg::kConfirmDeleteSection), fw::Icon::Question,
                        fw::Buttons::YesNo) != fw::Answer::Yes)
        return;
    void* removed = doc->Sections().getAt(pos);
    if (doc->DeleteSection(pos))
        RefillAllViews(kHintSectionRemoved, removed);
    else
        RefillAllViews();
}

void CQxIdxView::EndMove() {
    m_nMoveFrom = 0;
    m_pMoveSection = nullptr;
}

void CQxIdxView::OnRearrange() {
    if (m_nMoveFrom > 0) {
        EndMove();
        say(qx::msg::kRearrangeCanceled, fw::Icon::Information);
        return;
    }
    const int index = SelectedIndex();
    CQxSection* section = SectionAt(index);
    if (!section) {
        say(qx::msg::kSelectSectionToMove, fw::Icon::Exclamation);
        return;
    }
    if (fw::ShowMessage(text(qx::msg::kRearrangeHint), fw::Icon::Information,
                        fw::Buttons::OkCancel) == fw::Answer::Ok) {
        m_nMoveFrom = qint16(index + 1);
        m_pMoveSection = section;
    } else {
        say(qx::msg::kRearrangeCanceled, fw::Icon::Information);
    }
}

void CQxIdxView::OnDblclkSectionList() {
    if (m_nMoveFrom == 0) {
        // After the list has finished with the double-click, as a posted command would.
        QMetaObject::invokeMethod(
            this, [this] { OnCommand(qx::cmd::kViewSection); }, Qt::QueuedConnection);
        return;
    }
    SecondRearrangeStep();
}

void CQxIdxView::SecondRearrangeStep() {
    const int index = SelectedIndex();
    if (index < 0)
        return; // no line under the double-click: the move stays pending
    CQxSection* moving = SectionAt(m_nMoveFrom - 1);
    if (!moving || moving != m_pMoveSection) {
        // The chosen line is gone or shows another section now.
        EndMove();
        say(qx::msg::kRearrangeCanceled, fw::Icon::Information);
        return;
    }
    if (index + 1 == m_nMoveFrom) {
        EndMove();
        say(qx::msg::kCannotMoveOntoItself, fw::Icon::Exclamation);
        return;
    }
    CQxSection* target = SectionAt(index);
    EndMove();
    GetDocument()->MoveSection(moving, target);
    RefillAllViews();
}

void CQxIdxView::OnCopySection() {
    CQxIdxDoc* doc = GetDocument();
    CQxSection* section = SelectedSectionOrSay(qx::msg::kSelectSectionToCopy);
    if (!doc || !section)
        return;
    // The file as opening the section finds it (a test made where names ignore case may
    // hold "bio.002" beside "BIO.idx"). A record that failed the checks names no file.
    const QString file = doc->GetSectionPath(*section);
    if (file.isEmpty())
        return;
    // Joined, not formatted: a title may hold "%" signs.
    const QString clip = file + u'~' + section->GetTitle() + u'~' +
                         QString::number(section->GetType()) + u'~' +
                         QString::number(section->GetCount());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(clip);
    if (clipboard->text() != clip)
        say(qx::msg::kClipboardError, fw::Icon::Exclamation);
}

std::optional<CQxIdxView::PastedSection> CQxIdxView::ParsePastedSection(const QString& clip) {
    const qsizetype last = clip.lastIndexOf(u'~');
    if (last <= 0)
        return std::nullopt;
    const qsizetype beforeLast = clip.lastIndexOf(u'~', last - 1);
    if (beforeLast < 0)
        return std::nullopt;
    // A folder or title may hold "~"; the path ends at the first "~" after an extension.
    static const QRegularExpression kPathEnd(QStringLiteral("\\.[0-9]{3}~"));
    const QRegularExpressionMatch end = kPathEnd.match(clip);
    if (!end.hasMatch())
        return std::nullopt;
    const qsizetype pathEnd = end.capturedEnd() - 1;
    if (pathEnd >= beforeLast)
        return std::nullopt;

    PastedSection out;
    out.path = clip.left(pathEnd);
    out.title = clip.mid(pathEnd + 1, beforeLast - pathEnd - 1);
    const auto type =
        decimalField(clip.mid(beforeLast + 1, last - beforeLast - 1), kSectionTypeCount - 1);
    const auto count = countField(clip.mid(last + 1));
    if (!type || !count)
        return std::nullopt;
    out.type = *type;
    out.count = *count;

    // A file that is gone is the copy's to report ("not found"); a folder or device is
    // nothing to paste.
    const QFileInfo source(out.path);
    if (!QDir::isAbsolutePath(out.path) || (source.exists() && !source.isFile()) ||
        !CQxSection::IsValidExt(out.path.right(4)))
        return std::nullopt;
    return out;
}

void CQxIdxView::OnPasteSection() {
    fw::WaitCursor wait;
    CQxIdxDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::optional<PastedSection> pasted =
        ParsePastedSection(QGuiApplication::clipboard()->text());
    if (!pasted) {
        say(qx::msg::kNothingToPaste, fw::Icon::Exclamation);
        return;
    }
    const QString testPath = doc->GetTestPath();
    const QString ext = NextSectionExtension(testPath);
    if (ext.isEmpty()) {
        say(qx::msg::kNoMoreSections, fw::Icon::Exclamation);
        return;
    }
    if (!CopySectionFile(pasted->path, testPath + ext))
        return; // the copy has said why
    doc->AddSection(qint16(pasted->type), qint16(pasted->count), pasted->title, ext);
    RefillAllViews();
}

void CQxIdxView::OnLargeButtons() {
    if (CQxApp* app = CQxApp::instance())
        app->ToggleLargeButtons();
}

void CQxIdxView::OnPageSetup() {
    if (CQxIdxDoc* doc = GetDocument())
        RunPageSetup(*doc);
}

void CQxIdxView::OnTemplate() {
    if (CQxIdxDoc* doc = GetDocument())
        RunTemplateCommand(*doc);
}

void CQxIdxView::OnFilePrint() {
    CQxApp* app = CQxApp::instance();
    if (CQxIdxDoc* doc = GetDocument(); doc && app)
        CPrintCommands::Print(*doc, app->printer(), this);
}

void CQxIdxView::OnFilePrintPreview() {
    CQxApp* app = CQxApp::instance();
    if (CQxIdxDoc* doc = GetDocument(); doc && app)
        app->ReportProfileWrite(
            CPrintCommands::Preview(*doc, app->printer(), this, &app->profile()));
}
