/*
 * Hands out the image editor in use: the installed one, or else a process editor created on first
 * use.
 */
#include "editors/imageeditor.h"

#include "editors/processimageeditor.h"

namespace {

CImageEditor* g_installed = nullptr;

} // namespace

CImageEditor& CImageEditor::current() {
    static CProcessImageEditor process;
    return g_installed ? *g_installed : process;
}

CImageEditor* CImageEditor::install(CImageEditor* editor) {
    CImageEditor* previous = g_installed;
    g_installed = editor;
    return previous;
}
