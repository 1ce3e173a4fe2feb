#pragma once

#include "app/recentfilelist.h"
#include "fw/core/commandmap.h"
#include "fw/core/commandtarget.h"
#include "fw/core/inifile.h"
#include "fw/ui/desktopintegration.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CQxIdxDoc;
class CSectionDoc;
class CSplashDlg;
class QPrinter;
class QTimer;

namespace fw {
class CommandRegistry;
class Document;
class MdiDocTemplate;
} // namespace fw

// The application object: starts the program (document templates, main frame, splash,
// shell registration, command line), closes the splash once start-up is a few seconds
// old, and answers the commands that need no window: File New, File Open, the recent
// files, Printer Setup, Large Buttons, About and Help. Every open by name goes to the test
// template only; section windows are opened for a test window by OpenSectionFile.
//
// One at a time; instance() finds it.
class CQxApp : public QObject, public fw::CommandTarget {
    Q_OBJECT
public:
    struct Options {
        // The command line after the program name.
        QStringList arguments;
        // Register the test file type with the desktop at start (MIME package and desktop
        // entry in dataHome, or the user's data folder when empty).
        bool shellIntegration = false;
        QString dataHome;
        fw::DesktopIntegration::Runner desktopRunner;
        // Printer Setup: shows the print dialog on the printer; true when the user chose
        // OK. Empty: the standard print dialog.
        std::function<bool(QPrinter&)> printerSetup;
    };

    CQxApp();
    explicit CQxApp(Options options);
    ~CQxApp() override;
    CQxApp(const CQxApp&) = delete;
    CQxApp& operator=(const CQxApp&) = delete;

    static CQxApp* instance();
    // The whole program: services, single instance, start-up, event loop. main() calls it.
    static int Run(int argc, char** argv);
    // "quendrix.ini" in the config folder.
    static QString ProfilePath();
    // The path a command line names: its first argument, unless that is the ignored switch
    // ('-' followed by 'e' or 'E'); empty for none.
    static QString CommandLinePath(const QStringList& arguments);
    // Whether the splash, shown at tick start, is to close at tick now: more than 4000 ms
    // later, counted modulo 2^32 so the tick counter's wrap does no harm.
    static bool SplashExpired(quint32 start, quint32 now);
    static constexpr quint32 kSplashMilliseconds = 4000;
    // The folder of the active window's file, where a file box starts when no file has been
    // chosen yet; empty when no window is active or its document has no file.
    QString ActiveDocumentFolder() const;

    // Start-up in order; false when the main window could not be made (the program ends).
    bool InitInstance();
    // Idle work: closes the splash once it has expired. True while more idle time is wanted
    // (the splash is still up).
    bool OnIdle();

    // File New: asks for the new test's name, refuses a name that is not a test index,
    // brings an open test forward instead of replacing it, otherwise writes the placeholder
    // file and opens it as a new test.
    void OnFileNew();
    // File Open: asks for a test and opens it.
    void OnFileOpen();
    // Opens a test by name: refused ("Only Test Index files ...") unless the name's
    // upper-cased copy holds ".IDX"; an open test comes forward. The document, or null.
    CQxIdxDoc* OpenDocumentFile(const QString& path);
    // Takes path into the recent-file list when its upper-cased copy holds ".IDX".
    void AddToRecentFileList(const QString& path);
    // Opens a section file in the window of its section type (0 to 5) for owner, which
    // becomes the section's test at once. An open window of that file comes forward and is
    // returned with *wasOpen set (its questions are not read again). Null when the file
    // could not be opened (the failure has been reported) or the type is out of range.
    CSectionDoc* OpenSectionFile(const QString& path, int type, CQxIdxDoc& owner,
                                 bool* wasOpen = nullptr);
    // Paths handed over by the desktop (drops, a second start): each opened as by File Open.
    void OpenFiles(const QStringList& paths);

    // Inverts the large-button setting, writes it, and says that it applies at the next start.
    // When the INI file cannot be written it says so instead and the setting stays.
    void ToggleLargeButtons();
    // Shows, once in a run, that a setting (the recent files, a window's place) could not be
    // written to the INI file; later failures stay quiet, as their cause would only show the
    // same box again. Success does nothing.
    void ReportProfileWrite(const fw::Status& status);
    void OnAppAbout();
    // Lets the user choose the printer (and its options) the program prints on.
    void OnFilePrintSetup();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(fw::CommandState& state) override;

    fw::CommandRegistry& registry() const { return *m_registry; }
    CMainFrame* mainFrame() const { return m_pMainWnd.get(); }
    fw::IniFile& profile() { return m_profile; }
    CRecentFileList& recentFiles() { return m_recentFiles; }
    // Template 0 serves tests, template t + 1 section type t.
    fw::MdiDocTemplate* docTemplate(int index) const;
    // The splash window, null once it has closed or when none was shown.
    CSplashDlg* splash() const { return m_splash.get(); }
    // The printer the program prints on: the default one until Printer Setup chose another.
    QPrinter& printer();

    // The tick count at the end of start-up; the splash closes more than 4000 ms after it.
    quint32 m_dwSplashTime = 0;
    bool m_bLargeToolBar = false;

private:
    void CreateDocTemplates();
    void RegisterFileTypes();
    CQxIdxDoc* FindOpenTest(const QString& path) const;
    void Activate(fw::Document& document);
    void UpdateRecentFileMenu();
    void SaveRecentFileList();
    void OpenRecentFile(int index);

    Options m_options;
    fw::IniFile m_profile;
    bool m_bProfileFailureShown = false;
    CRecentFileList m_recentFiles;
    fw::CommandMap m_commands;
    std::unique_ptr<fw::CommandRegistry> m_registry;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::vector<std::unique_ptr<fw::MdiDocTemplate>> m_templates;
    std::unique_ptr<CSplashDlg> m_splash; // a Qt child of the main window: goes first
    QTimer* m_idleTimer;
};
