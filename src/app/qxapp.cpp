#include "app/qxapp.h"

#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/placeholderfile.h"
#include "app/printbatch.h"
#include "app/printcommands.h"
#include "app/profilekeys.h"
#include "fw/ui/modalrunner.h"
#include "app/qxidxview.h"
#include "editors/dialogspellprompt.h"
#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "app/splashdlg.h"
#include "model/qxidxdoc.h"
#include "model/sectiondoc.h"
#include "spell/spellprompt.h"
#include "fw/core/clock.h"
#include "fw/core/configlocation.h"
#include "fw/core/fileprompter.h"
#include "fw/core/filehelpers.h"
#include "fw/core/frame.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/messagesink.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/frameworkcommands.h"
#include "fw/ui/filedialogprompter.h"
#include "fw/ui/fontconfigwarmup.h"
#include "fw/ui/helpbook.h"
#include "fw/ui/helpservice.h"
#include "fw/ui/ondemandhelpwindow.h"
#include "fw/ui/mdidoctemplate.h"
#include "fw/ui/messageboxsink.h"
#include "fw/ui/singleinstance.h"
#include "fw/ui/waitcursorindicator.h"
#include "commandids.h"
#include "commands.h"
#include "menus.h"
#include "messagecatalogue.h"
#include "toolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QPrinter>
#include <QTimer>
#include <QWhatsThis>

#include <future>
#include <utility>

// The window layer answers some commands itself; the menus must name the same numbers.
static_assert(fw::cmd::kFileClose == qx::cmd::kFileClose &&
              fw::cmd::kFileSave == qx::cmd::kFileSave &&
              fw::cmd::kFileSaveAs == qx::cmd::kFileSaveAs &&
              fw::cmd::kAppExit == qx::cmd::kAppExit &&
              fw::cmd::kWindowArrange == qx::cmd::kWindowArrange &&
              fw::cmd::kWindowCascade == qx::cmd::kWindowCascade &&
              fw::cmd::kViewToolBar == qx::cmd::kViewToolBar &&
              fw::cmd::kViewStatusBar == qx::cmd::kViewStatusBar);

namespace {

// Set by the constructor and cleared by the destructor. Code that can run before or after the
// object's life, such as the file box's folder callback in Run, must expect null.
CQxApp* g_app = nullptr;

// The size given to the recent-file list. The menu loops count their entries with kFileMruCount
// instead, so a change here does not add menu entries.
constexpr int kRecentFileCount = 4;
// The splash is checked once per interval, so it can stay up to about this much longer than its
// set time.
constexpr int kIdlePollMs = 100;

QString text(const char* t) {
    return QString::fromLatin1(t);
}

// The mark may stand anywhere in the path, so "quiz.idx.bak" passes here. File New uses the
// stricter hasIndexExtension, because it is about to write a file of that name.
bool holdsIndexMark(const QString& path) {
    return path.toUpper().contains(QStringLiteral(".IDX"));
}

// A test's file name ends in ".idx" (any letters' case).
bool hasIndexExtension(const QString& path) {
    return fw::FileExtension(path).compare(QStringLiteral(".idx"), Qt::CaseInsensitive) == 0;
}

// The absolute, cleaned path, with links resolved when the file exists, so that the link's
// target names the test's folder and section files.
QString normalisedPath(const QString& path) {
    // A file that does not exist has no canonical path, so File New gets the cleaned absolute one:
    // "/a/b/../quiz.idx" becomes "/a/quiz.idx". Comparing open documents by path relies on every
    // caller using this same form.
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CQxApp::CQxApp() : CQxApp(Options()) {}

CQxApp::CQxApp(Options options)
    : m_options(std::move(options)), m_profile(ProfilePath()), m_recentFiles(kRecentFileCount),
      m_registry(std::make_unique<fw::CommandRegistry>()), m_idleTimer(new QTimer(this)) {
    // Set before the rest of the set-up, so instance() already answers while the constructor is
    // still running.
    g_app = this;
    fw::MessageSink::setApplicationTitle(text(qx::msg::kAppTitle));
    m_idleTimer->setInterval(kIdlePollMs);
    // The timer repeats only while OnIdle asks for more time. InitInstance starts it, and only
    // when a splash is really showing.
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        if (!OnIdle())
            m_idleTimer->stop();
    });

    using namespace qx::cmd;
    // The handlers capture this, which is sound because the map is a member and goes with the
    // object. OnCommand and OnUpdateCommand do nothing but look up this map.
    m_commands.on(kAppAbout, [this] { OnAppAbout(); });
    m_commands.on(kLargeButtons, [this] { ToggleLargeButtons(); });
    m_commands.onUpdate(kLargeButtons,
                        [this](fw::CommandState& s) { s.checked = m_bLargeToolBar; });
    m_commands.on(kFileNew, [this] { OnFileNew(); });
    m_commands.on(kFileOpen, [this] { OnFileOpen(); });
    m_commands.on(kFilePrintSetup, [this] { OnFilePrintSetup(); });
    m_commands.on(kHelpIndex, [] { fw::ShowHelpContents(); });
    m_commands.on(kDefaultHelp, [] { fw::ShowHelpContents(); });
    m_commands.on(kHelp, [] { fw::ShowHelpContents(); });
    m_commands.on(kHelpUsing, [] { fw::ShowHelpUsing(); });
    m_commands.on(kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
    for (int i = 0; i < kFileMruCount; ++i) {
        // The slot number is captured by value, since the loop variable is gone by the time the
        // command arrives.
        m_commands.on(kFileMru1 + i, [this, i] { OpenRecentFile(i); });
        m_commands.onUpdate(kFileMru1 + i, [this, i](fw::CommandState& s) {
            // With two files in the list, slots 0 and 1 are enabled and the rest are not. With
            // none, slot 0 is disabled too, which is what greys the place holder text.
            s.enabled = i < m_recentFiles.count();
        });
    }
    m_commands.on(kPrintBatch, [this] { RunPrintBatchCommand(m_pMainWnd.get()); });
}

CQxApp::~CQxApp() {
    // Done while the main window still exists, as a failed write may show a message box.
    SaveRecentFileList();
    m_splash.reset();
    // Sections go before the tests they belong to.
    while (!m_templates.empty())
        m_templates.pop_back();
    // The window goes after the splash, which is its child, and after the documents, but before
    // the command registry it was built with, which is a member and so outlives this body.
    m_pMainWnd.reset();
    if (g_app == this)
        g_app = nullptr;
}

CQxApp* CQxApp::instance() {
    return g_app;
}

QString CQxApp::ProfilePath() {
    return fw::ConfigLocation::filePath(text(qx::msg::kIniFileName));
}

QString CQxApp::ActiveDocumentFolder() const {
    const fw::Document* doc = mainFrame() ? mainFrame()->activeDocument() : nullptr;
    // A new document without a path gives an empty result rather than the process's current
    // folder, which QFileInfo would otherwise produce.
    if (!doc || doc->GetPathName().isEmpty())
        return {};
    return QFileInfo(doc->GetPathName()).absolutePath();
}

QString CQxApp::CommandLinePath(const QStringList& arguments) {
    if (arguments.isEmpty())
        return {};
    const QString& first = arguments.front();
    // Only "-e..." is the switch; a leading '/' begins an absolute path here.
    if (first.size() >= 2 && first[0] == u'-' && (first[1] == u'e' || first[1] == u'E'))
        return {};
    return first;
}

bool CQxApp::SplashExpired(quint32 start, quint32 now) {
    // Unsigned subtraction carries across the wrap. With start 4294967000 and now 3704 the
    // difference is 296 + 3704 = 4000, which is not yet over the limit; one tick later it is 4001
    // and the splash closes.
    return quint32(now - start) > kSplashMilliseconds;
}

namespace {

// The editor of a section window of type.
std::unique_ptr<QWidget> MakeSectionView(int type, fw::CommandRegistry& registry) {
    // The view must match the document that CSectionDoc::Create makes for the same type, as the
    // section template pairs the two by this number.
    switch (type) {
    case kEssay:
        return std::make_unique<CEssayView>(&registry);
    case kIdentification:
        return std::make_unique<CIdentView>(&registry);
    case kMultipleChoice:
        return std::make_unique<CMultView>(&registry);
    case kTrueFalse:
        return std::make_unique<CTfView>(&registry);
    case kMatching:
        return std::make_unique<CMatchView>(&registry);
    case kGroupAnswer:
        return std::make_unique<CGroupView>(&registry);
    default:
        return nullptr; // no such section type: nothing could show it
    }
}

} // namespace

void CQxApp::CreateDocTemplates() {
    fw::CommandRegistry& reg = *m_registry;
    auto tests = std::make_unique<fw::MdiDocTemplate>(
        qx::res::kMenuTest, text(qx::msg::kTestFilterName), text(qx::msg::kTestFilterExt),
        [] { return std::make_unique<CQxIdxDoc>(); },
        [&reg](fw::Document&) { return std::make_unique<CQxIdxView>(reg); });
    tests->setIcon(QIcon(text(qx::res::kIconTest)));
    tests->onPathSet = [this](const QString& path) { AddToRecentFileList(path); };
    m_templates.push_back(std::move(tests));
    const QIcon sectionIcon(text(qx::res::kIconSection)); // read once, shared by every type
    for (int type = 0; type < kSectionTypeCount; ++type) {
        auto sections = std::make_unique<fw::MdiDocTemplate>(
            qx::res::kMenuSection, text(qx::msg::kSectionFilterName),
            text(qx::msg::kSectionFilterExt),
            [type]() -> std::unique_ptr<fw::Document> { return CSectionDoc::Create(type, {}); },
            [type, &reg](fw::Document&) { return MakeSectionView(type, reg); });
        sections->setIcon(sectionIcon);
        m_templates.push_back(std::move(sections));
    }
}

bool CQxApp::InitInstance() {
    // Hosting controls and 3-D controls need no switching on here.
    // The splash shows when no file was named; its picture is read meanwhile.
    std::future<QImage> logo;
    if (m_options.arguments.isEmpty())
        logo = CSplashDlg::ReadLogo();
    m_recentFiles.ReadList(m_profile);
    m_registry->add(qx::res::kCommands);

    CreateDocTemplates();
    m_bLargeToolBar = qx::profile::kLargeToolBar.Read(m_profile);
    m_pMainWnd = std::make_unique<CMainFrame>(*m_registry, m_profile);
    m_pMainWnd->onProfileWritten = [this](const fw::Status& status) { ReportProfileWrite(status); };
    if (!m_pMainWnd->OnCreate(m_bLargeToolBar)) {
        m_pMainWnd.reset();
        return false;
    }
    // Section windows are asked and closed before their tests when the program ends, so
    // each section reports to a test that is still there.
    for (size_t i = m_templates.size(); i-- > 0;)
        m_pMainWnd->addDocTemplate(m_templates[i].get());
    m_pMainWnd->setApplicationTarget(this);
    // What a box or the Answers window holds reaches its section before any of these acts.
    {
        using namespace qx::cmd;
        m_pMainWnd->StorePendingEditsBefore({kFileSave, kFileSaveAs, kFileClose, kAppExit,
                                             kFilePrint, kFilePrintPreview, kBatchTests,
                                             kPrintBatch, kGetQuestions});
    }
    m_pMainWnd->setMenuResources(qx::res::kMenuResources, qx::res::kMenuNoDocument);
    m_pMainWnd->onFilesDropped = [this](const QStringList& paths) { OpenFiles(paths); };
    UpdateRecentFileMenu();

    if (m_pMainWnd->StartMaximized())
        m_pMainWnd->showMaximized();
    else
        m_pMainWnd->show();

    if (!m_pMainWnd->isMinimized() && m_options.arguments.isEmpty()) {
        m_splash = std::make_unique<CSplashDlg>(m_pMainWnd.get());
        if (m_splash->Create(std::move(logo))) {
            m_splash->show();
            m_splash->PaintNow();
            m_idleTimer->start();
        } else {
            m_splash.reset();
        }
    }
    m_dwSplashTime = fw::Clock::current().tickCount();

    if (m_options.shellIntegration)
        RegisterFileTypes();

    const QString path = CommandLinePath(m_options.arguments);
    if (!path.isEmpty())
        OpenDocumentFile(path);
    return true;
}

void CQxApp::RegisterFileTypes() {
    fw::DesktopIntegration desktop(m_options.dataHome);
    if (m_options.desktopRunner)
        desktop.setRunner(m_options.desktopRunner);
    fw::DesktopIntegration::Registration registration;
    registration.executable = QCoreApplication::applicationFilePath();
    registration.mimeComment = text(qx::msg::kTestFileTypeName);
    desktop.registerFileTypes(registration);
}

bool CQxApp::OnIdle() {
    if (!m_splash)
        return false;
    // Returning true keeps the timer running for another check.
    if (!SplashExpired(m_dwSplashTime, fw::Clock::current().tickCount()))
        return true;
    m_splash.reset();
    // Redraws at once the area the splash had covered.
    if (m_pMainWnd)
        m_pMainWnd->repaint();
    return false;
}

fw::MdiDocTemplate* CQxApp::docTemplate(int index) const {
    // The sign is checked before the cast, as a negative index would turn into a huge size_t.
    // Before CreateDocTemplates has run, every index gives null.
    return index >= 0 && size_t(index) < m_templates.size() ? m_templates[size_t(index)].get()
                                                            : nullptr;
}

CQxIdxDoc* CQxApp::FindOpenTest(const QString& path) const {
    fw::MdiDocTemplate* tests = docTemplate(0);
    if (!tests)
        return nullptr;
    for (const auto& doc : tests->documents()) {
        // The plain comparison settles the usual case; IsSameFile is asked when the texts differ,
        // for one file known under two paths.
        if (doc->GetPathName() == path || fw::IsSameFile(doc->GetPathName(), path))
            return static_cast<CQxIdxDoc*>(doc.get());
    }
    return nullptr;
}

void CQxApp::Activate(fw::Document& document) {
    if (!document.GetFrames().empty())
        document.GetFrames().front()->ActivateFrame();
    // The program itself also comes to the front, which matters when the request was a second
    // start made from another program.
    if (m_pMainWnd) {
        m_pMainWnd->raise();
        m_pMainWnd->activateWindow();
    }
}

void CQxApp::OnFileNew() {
    fw::FilePrompter* prompter = fw::FilePrompter::current();
    if (!prompter || !docTemplate(0))
        return;
    fw::FilePrompter::Request request;
    request.title = text(qx::msg::kNewTestName);
    request.filterName = text(qx::msg::kTestFilterName);
    request.defaultSuffix = QStringLiteral("idx");
    request.save = true;
    QString name = prompter->prompt(request);
    if (name.isEmpty())
        return;
    // Only the file's own name is searched, so a dot in a folder name does not count. "quiz" gets
    // the extension, while "quiz.txt" is left alone and refused just below.
    if (!fw::FileNamePart(name).contains(u'.'))
        name += text(qx::msg::kTestFilterExt); // as the file box does for a bare name
    // Checked before anything is written: a wrong name must not cost an existing file.
    if (!hasIndexExtension(name)) {
        fw::ShowMessage(text(qx::msg::kNotTestIndex), fw::Icon::Exclamation);
        return;
    }
    const QString path = normalisedPath(name);
    if (CQxIdxDoc* open = FindOpenTest(path)) {
        Activate(*open); // replacing it would leave two documents saving over each other
        return;
    }
    if (!WritePlaceholderFile(path)) {
        fw::ShowMessage(text(fw::strings::kCannotSaveFile).arg(path), fw::Icon::Exclamation);
        return;
    }
    // The template is called directly, since the name check and the search for an open copy are
    // already done.
    docTemplate(0)->OpenDocumentFile(path, true);
}

void CQxApp::OnFileOpen() {
    fw::FilePrompter* prompter = fw::FilePrompter::current();
    if (!prompter)
        return;
    fw::FilePrompter::Request request;
    request.title = text(qx::msg::kOpenCaption);
    request.filterName = text(qx::msg::kTestFilterName);
    request.save = false;
    const QString path = prompter->prompt(request);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

CQxIdxDoc* CQxApp::OpenDocumentFile(const QString& name) {
    if (!holdsIndexMark(name)) {
        fw::ShowMessage(text(qx::msg::kOnlyTestIndex), fw::Icon::Exclamation);
        return nullptr;
    }
    fw::MdiDocTemplate* tests = docTemplate(0);
    if (!tests)
        return nullptr;
    // Only the test template: a section window must never open without its test.
    const QString path = normalisedPath(name);
    // Returning the open document counts as success, so OpenRecentFile keeps the entry.
    if (CQxIdxDoc* open = FindOpenTest(path)) {
        Activate(*open);
        return open;
    }
    return static_cast<CQxIdxDoc*>(tests->OpenDocumentFile(path, true));
}

void CQxApp::OpenFiles(const QStringList& paths) {
    for (const QString& path : paths)
        OpenDocumentFile(path);
}

void CQxApp::AddToRecentFileList(const QString& path) {
    if (!holdsIndexMark(path))
        return;
    m_recentFiles.Add(path);
    // Written on every addition rather than only at exit, so the list survives a run that ends
    // abruptly.
    SaveRecentFileList();
    UpdateRecentFileMenu();
}

void CQxApp::SaveRecentFileList() {
    ReportProfileWrite(m_recentFiles.WriteList(m_profile));
}

void CQxApp::ReportProfileWrite(const fw::Status& status) {
    if (status || m_bProfileFailureShown)
        return;
    // Set before the box is shown, so that a second failure arriving while it is up does not open
    // another.
    m_bProfileFailureShown = true;
    fw::ShowMessage(text(fw::strings::kCannotSaveFile).arg(m_profile.path()),
                    fw::Icon::Exclamation);
}

void CQxApp::UpdateRecentFileMenu() {
    // With two files, entries 0 and 1 show their names and the others are hidden. Only text and
    // visibility are set here; whether an entry is enabled comes from the update handlers, hence
    // the scheduled update at the end.
    for (int i = 0; i < qx::cmd::kFileMruCount; ++i) {
        QAction* action = m_registry->ensure(qx::cmd::kFileMru1 + i);
        if (i < m_recentFiles.count()) {
            action->setText(m_recentFiles.MenuText(i));
            action->setVisible(true);
        } else if (i == 0) {
            // Stays, disabled, as a place holder.
            action->setText(text(qx::msg::kRecentFilePlaceholder));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_registry->scheduleUpdate();
}

void CQxApp::OpenRecentFile(int index) {
    // Held as a copy, because opening a test can rearrange the list and the index may then mean
    // another file.
    const QString path = m_recentFiles.at(index);
    if (path.isEmpty())
        return;
    if (!OpenDocumentFile(path)) {
        // An entry that cannot be opened leaves the list (it may have moved meanwhile).
        const int now = int(m_recentFiles.paths().indexOf(path));
        m_recentFiles.Remove(now);
        SaveRecentFileList();
        UpdateRecentFileMenu();
    }
}

CSectionDoc* CQxApp::OpenSectionFile(const QString& name, int type, CQxIdxDoc& owner,
                                     bool* wasOpen) {
    // Cleared first, so the caller's flag is valid on every way out, failures included.
    if (wasOpen)
        *wasOpen = false;
    fw::MdiDocTemplate* sections = docTemplate(type + 1);
    // The lower bound is needed besides the null check: type -1 would ask for index 0, which
    // exists but is the test template.
    if (type < 0 || type >= kSectionTypeCount || !sections) {
        fw::ShowMessage(text(fw::strings::kFailedToOpen), fw::Icon::Exclamation);
        return nullptr;
    }
    const QString path = normalisedPath(name);
    fw::Document* open = nullptr;
    if (sections->MatchDocType(path, &open) == fw::DocTemplate::Match::AlreadyOpen && open) {
        // A section that is already open keeps the test it belongs to; owner is applied only to a
        // newly opened one.
        Activate(*open);
        if (wasOpen)
            *wasOpen = true;
        return static_cast<CSectionDoc*>(open);
    }
    auto* doc = static_cast<CSectionDoc*>(sections->OpenDocumentFile(path, true));
    if (doc)
        doc->SetIdxDoc(&owner); // from its first moment a section window knows its test
    return doc;
}

void CQxApp::ToggleLargeButtons() {
    const bool large = !m_bLargeToolBar;
    // The setting only changes when it reached the file: the next start reads the file.
    if (!qx::profile::kLargeToolBar.Write(m_profile, large)) {
        // Shown on every failed toggle, independent of the once-per-run limit in
        // ReportProfileWrite, because the user has just asked for this change.
        fw::ShowMessage(text(fw::strings::kCannotSaveFile).arg(m_profile.path()),
                        fw::Icon::Exclamation);
        return;
    }
    fw::ShowMessage(text(qx::msg::kToolBarSizeNextStart), fw::Icon::Information);
    m_bLargeToolBar = large;
}

void CQxApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainWnd.get());
    ModalRunner::run(dialog);
}

QPrinter& CQxApp::printer() {
    // Made on first use, then the same object for the rest of the run, so choices made in Printer
    // Setup hold for later printing.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CQxApp::OnFilePrintSetup() {
    if (m_options.printerSetup) {
        // The replacement's answer is not used: it works on the shared printer directly, and
        // nothing further depends on OK or Cancel.
        m_options.printerSetup(printer());
        return;
    }
    CPrintCommands::PrintSetup(printer(), m_pMainWnd.get());
}

bool CQxApp::OnCommand(int id) {
    return m_commands.dispatch(id);
}

bool CQxApp::OnUpdateCommand(fw::CommandState& state) {
    return m_commands.update(state);
}

int CQxApp::Run(int argc, char** argv) {
    fw::FontConfigWarmUp fonts; // read while the display is connected
    QApplication qapp(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("quendrix"));
    QApplication::setWindowIcon(QIcon(text(qx::res::kIconMain)));
    const QStringList arguments = qapp.arguments().mid(1);

    // A second start hands its test to the program already running.
    fw::SingleInstance instance;
    const QString path = CommandLinePath(arguments);
    if (!path.isEmpty() && instance.sendToRunning({path}))
        return 0;

    fw::MessageBoxSink messages;
    fw::ScopedMessageSink scopedMessages(messages);
    fw::WaitCursorIndicator waitCursor;
    fw::BusyIndicator::install(&waitCursor);
    fw::FileDialogPrompter prompter;
    prompter.activeFolder = [] {
        const CQxApp* app = CQxApp::instance();
        return app ? app->ActiveDocumentFolder() : QString();
    };
    fw::FilePrompter::install(&prompter);
    DialogSpellPrompt spellPrompt;
    ScopedSpellPrompt scopedSpellPrompt(spellPrompt);
    fw::OnDemandHelpWindow help(QStringLiteral(":/help"));
    fw::ScopedHelpService scopedHelp(help);

    Options options;
    options.arguments = arguments;
    options.shellIntegration = true;
    int result = 1;
    {
        CQxApp app(std::move(options));
        if (app.InitInstance()) {
            instance.listen();
            QObject::connect(&instance, &fw::SingleInstance::filesReceived, &app,
                             [&app](const QStringList& paths) { app.OpenFiles(paths); });
            // The help window must not keep the program alive once the main window is gone.
            QObject::connect(app.mainFrame(), &CMainFrame::closed, &qapp, &QApplication::quit,
                             Qt::QueuedConnection);
            result = qapp.exec();
        }
    }
    fw::FilePrompter::install(nullptr);
    fw::BusyIndicator::install(nullptr);
    return result;
}
