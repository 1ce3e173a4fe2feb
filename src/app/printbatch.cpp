#include "app/printbatch.h"

#include "app/printcommands.h"

#include "app/qxapp.h"
#include "app/setupsheet.h"
#include "model/batchfiles.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"
#include "fw/core/document.h"
#include "fw/core/filehelpers.h"
#include "fw/core/fileprompter.h"
#include "fw/core/messagesink.h"
#include "fw/ui/mdidoctemplate.h"

#include "messagecatalogue.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

void Show(const QString& text, fw::Icon icon) {
    fw::ShowMessage(text, icon);
}

// A batch test read into a document of the command's own; null when it could not be read
// (the reading has said why).
std::unique_ptr<CQxIdxDoc> ReadTest(const QString& path) {
    auto doc = std::make_unique<CQxIdxDoc>();
    if (!doc->OnOpenDocument(path))
        return nullptr;
    doc->SetPathName(path, false);
    doc->SetModifiedFlag(false);
    return doc;
}

// folder + base + ".pdf", or with " (2)", " (3)" ... before the suffix while that name is
// taken on disk or by an earlier test of this run.
QString FreePdfName(const QString& folder, const QString& base, const QStringList& taken) {
    QString name = folder + base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(name) || taken.contains(name); ++n)
        name = folder + base + QStringLiteral(" (%1).pdf").arg(n);
    return name;
}

bool SamePath(const QString& a, const QString& b) {
    if (fw::IsSameFile(a, b))
        return true;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

CPrintBatch::CPrintBatch(Seams seams) : m_seams(std::move(seams)) {}

CPrintBatch::Outcome CPrintBatch::OnPrintBatch() {
    const QString chosen = m_seams.chooseFile ? m_seams.chooseFile() : QString();
    if (chosen.isEmpty())
        return {};
    return PrintFolder(chosen.left(chosen.lastIndexOf(u'/') + 1));
}

bool CPrintBatch::AnyOpen(const QString& dir, const QStringList& names) const {
    if (!m_seams.openTests)
        return false;
    const QStringList open = m_seams.openTests();
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return std::any_of(open.begin(), open.end(),
                           [&](const QString& path) { return SamePath(dir + name, path); });
    });
}

bool CPrintBatch::SettingsStep(const QString& dir, const QStringList& names,
                               CPageSettings& settings) {
    // A test that cannot be read is never rewritten; the next one gives the settings.
    std::unique_ptr<CQxIdxDoc> first;
    QString path;
    for (const QString& name : names) {
        path = dir + name;
        if ((first = ReadTest(path)))
            break;
    }
    if (!first)
        return true; // nothing will print; the closing message says so
    first->GetPageSettings(settings);
    CPageSettings edited = settings;
    if (!m_seams.runSheet || !m_seams.runSheet(edited))
        return true; // Cancel: the tests print with the settings the first one has
    if (edited.m_fonts[CPageSettings::kNormalFont].FaceName().size() < 2) {
        Show(QString::fromLatin1(qx::msg::kNormalFontNotSet), fw::Icon::Exclamation);
        return false;
    }
    settings = edited;
    first->SetPageSettings(settings);
    // A failed save has shown its message and left the old file whole; the tests still
    // print with what the user confirmed.
    first->OnSaveDocument(path);
    return true;
}

CPrintBatch::Outcome CPrintBatch::PrintFolder(const QString& dir) {
    Outcome outcome;
    const QStringList names = CBatchFiles::ListBatchIndexes(dir);
    outcome.found = int(names.size());
    if (names.isEmpty()) {
        Show(QString::fromLatin1(qx::msg::kNoBatchTests), fw::Icon::Exclamation);
        outcome.status = Outcome::Status::NoTests;
        return outcome;
    }
    if (AnyOpen(dir, names)) {
        Show(QString::fromLatin1(qx::msg::kBatchTestOpen), fw::Icon::Exclamation);
        outcome.status = Outcome::Status::Refused;
        return outcome;
    }
    CPageSettings settings;
    if (!SettingsStep(dir, names, settings)) {
        outcome.status = Outcome::Status::Refused;
        return outcome;
    }

    // A printer that writes to a file gets one file a test: one file would hold only the
    // last test, each replacing the one before.
    std::optional<QString> fileFolder = m_seams.fileFolder ? m_seams.fileFolder() : std::nullopt;
    if (fileFolder) {
        if (fileFolder->isEmpty())
            *fileFolder = dir;
        else if (!fileFolder->endsWith(u'/'))
            *fileFolder += u'/';
    }

    const QString baseTitle = settings.m_strTitle;
    int number = 0;
    for (const QString& name : names) {
        ++number; // a test that cannot be read uses up its number, so numbers match files
        std::unique_ptr<CQxIdxDoc> test = ReadTest(dir + name);
        if (!test)
            continue;
        settings.m_strTitle = baseTitle + QString::asprintf(qx::msg::kBatchTitleSuffix, number);
        test->SetPageSettings(settings);
        test->m_bPrintNoDialog = true;
        // The numbered title is for this print only; the document is never saved.
        test->SetModifiedFlag(false);
        const QString file =
            fileFolder ? FreePdfName(*fileFolder, QFileInfo(name).completeBaseName(), outcome.files)
                       : QString();
        if (!m_seams.printTest || !m_seams.printTest(*test, file))
            continue;
        ++outcome.printed;
        if (!file.isEmpty())
            outcome.files << file;
    }
    outcome.status = Outcome::Status::Printed;

    QApplication::beep();
    if (outcome.printed == outcome.found && fileFolder)
        Show(QString::fromLatin1(qx::msg::kBatchPrintedToFiles).arg(*fileFolder),
             fw::Icon::Information);
    else if (outcome.printed == outcome.found)
        Show(QString::fromLatin1(qx::msg::kPrintingComplete), fw::Icon::Information);
    else
        Show(QString::fromLatin1(qx::msg::kBatchNotPrinted)
                 .arg(outcome.found - outcome.printed)
                 .arg(outcome.found),
             fw::Icon::Exclamation);
    return outcome;
}

void RunPrintBatchCommand(QWidget* parent) {
    CPrintBatch::Seams seams;
    seams.chooseFile = [] {
        fw::FilePrompter* prompter = fw::FilePrompter::current();
        if (!prompter)
            return QString();
        fw::FilePrompter::Request request;
        request.title = QString::fromLatin1(qx::msg::kOpenCaption);
        request.filterName = QString::fromLatin1(qx::msg::kPrintBatchFilterName);
        // Any name will do: only the folder counts.
        request.initialPath = QStringLiteral("PATH");
        request.save = false;
        request.mustExist = false;
        return prompter->prompt(request);
    };
    seams.runSheet = [parent](CPageSettings& settings) { return RunSetupSheet(settings, parent); };
    seams.printTest = [](CQxIdxDoc& doc, const QString& outputFile) {
        CQxApp* app = CQxApp::instance();
        return app && CPrintCommands::PrintWithoutDialog(doc, app->printer(), nullptr, outputFile);
    };
    seams.fileFolder = []() -> std::optional<QString> {
        CQxApp* app = CQxApp::instance();
        if (!app || !CPrintCommands::PrintsToFile(app->printer()))
            return std::nullopt;
        const QString file = app->printer().outputFileName();
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    };
    seams.openTests = [] {
        QStringList paths;
        CQxApp* app = CQxApp::instance();
        if (fw::MdiDocTemplate* tests = app ? app->docTemplate(0) : nullptr)
            for (const auto& doc : tests->documents())
                paths << doc->GetPathName();
        return paths;
    };
    CPrintBatch command(std::move(seams));
    command.OnPrintBatch();
}
