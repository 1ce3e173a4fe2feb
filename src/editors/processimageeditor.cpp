/*
 * Picks the program at each call and starts it detached, so Open returns without waiting for it;
 * true means that the program started, not that it could show the file.
 */
#include "editors/processimageeditor.h"

#include <QProcess>
#include <QProcessEnvironment>

CProcessImageEditor::Command CProcessImageEditor::CommandFor(const QString& file) {
    QString program =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUENDRIX_IMAGE_EDITOR"));
    if (program.isEmpty())
        program = QStringLiteral("xdg-open");
    return {program, {file}};
}

bool CProcessImageEditor::Open(const QString& file) {
    const Command command = CommandFor(file);
    return QProcess::startDetached(command.program, command.arguments);
}
