#include "editors/bitmapcommands.h"

#include "editors/imageeditor.h"
#include "editors/questionbitmap.h"
#include "editors/scalefactordlg.h"
#include "fw/core/fileprompter.h"
#include "fw/core/messagesink.h"
#include "fw/ui/modalrunner.h"
#include "print/dibreader.h"

#include "messagecatalogue.h"

#include <QFileInfo>

namespace {

void Show(const QString& text) {
    fw::ShowMessage(text, fw::Icon::Exclamation);
}

void Show(const char* text) {
    Show(QString::fromLatin1(text));
}

// A regular file named ".bmp" (in any case) that the print reader reads as a bitmap.
bool IsBitmapFile(const QString& file) {
    return file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) && QFileInfo(file).isFile() &&
           DibReader::LoadBitmapFile(file).ok();
}

} // namespace

std::optional<QString> CBitmapCommands::OnEditInsertBitmap(const QString& text, bool hasQuestion,
                                                           const QString& testFolder,
                                                           QWidget* parent) {
    // Tested before any box opens, so the user is not asked for a file that has no question to go
    // to.
    if (!hasQuestion) {
        Show(qx::msg::kInsertQuestionForBitmap);
        return std::nullopt;
    }
    const CQuestionBitmap bitmap(text);
    // Without an installed prompter no file can be chosen, so the command ends silently, as after
    // a cancel.
    fw::FilePrompter* prompter = fw::FilePrompter::current();
    if (!prompter)
        return std::nullopt;
    fw::FilePrompter::Request request;
    request.filterName = QString::fromLatin1(qx::msg::kBitmapFilterName);
    request.defaultSuffix = QStringLiteral("bmp");
    request.save = false;
    // The box opens on the picture the question shows, else in the test's folder.
    const QString current = bitmap.FilePath(testFolder);
    request.initialPath = current.isEmpty() ? testFolder : current;
    const QString file = prompter->prompt(request);
    if (file.isEmpty())
        return std::nullopt;
    // The filter is only a request to the file box, so the name that comes back is checked before
    // the scale is asked for.
    if (!CQuestionBitmap::AcceptsFile(file)) {
        Show(qx::msg::kSelectBmpFile);
        return std::nullopt;
    }

    CScaleFactorDlg scaleDlg(parent);
    scaleDlg.m_strScale = bitmap.ScaleText();
    // Cancel here does not cancel the command. The picture still goes in, and the scale is taken
    // from bitmap again, so nothing typed into the dialog counts.
    const QString scale =
        ModalRunner::run(scaleDlg) == QDialog::Accepted ? scaleDlg.m_strScale : bitmap.ScaleText();
    return bitmap.WithReference(CQuestionBitmap::StoredPath(file, testFolder), scale);
}

void CBitmapCommands::OnBitmap(const QString& text, const QString& testFolder) {
    const CQuestionBitmap bitmap(text);
    if (!bitmap.HasReference()) {
        Show(qx::msg::kNoBitmapInQuestion);
        return;
    }
    const QString file = bitmap.FilePath(testFolder);
    // The editor is picked by the file's type: a test from elsewhere may name a launcher or
    // any other file, so only what printing would draw is handed over.
    if (file.isEmpty() || !IsBitmapFile(file)) {
        Show(QString::fromLatin1(qx::msg::kErrorReadingBitmap) + bitmap.ShownPath(testFolder));
        return;
    }
    if (!CImageEditor::current().Open(file))
        Show(qx::msg::kErrorCallingImageEditor);
}
