#include "setup/setupapp.h"

#include "setupmessages.h"
#include "setup/freedesktopmenuwriter.h"
#include "setup/runtimeregistrar.h"
#include "setup/selfcheckrunner.h"
#include "setup/setupdlg.h"
#include "setup/spellingregistrar.h"
#include "fw/core/messagesink.h"
#include "fw/ui/messageboxsink.h"

bool CSetupApp::InitInstance() {
    fw::MessageSink::setApplicationTitle(QString::fromLatin1(qx::setupmsg::kTitle));
    fw::MessageBoxSink messages;
    fw::ScopedMessageSink scoped(messages);

    const qx::setup::SetupEnvironment env = qx::setup::SetupEnvironment::fromProcess();
    qx::setup::FreedesktopMenuWriter menu(env.dataHome, env.configHome);
    qx::setup::SpellingRegistrar spelling(env.iniPath);
    qx::setup::RuntimeRegistrar runtime;
    qx::setup::SelfCheckRunner check;
    CSetupDlg dialog(env, menu, spelling, runtime, check);
    dialog.exec();
    return false;
}
