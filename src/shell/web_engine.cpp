#include "shell/web_engine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

namespace langhe::ui {
namespace {

void setDefault(const char* name, const QByteArray& value) {
    if (!qEnvironmentVariableIsSet(name)) qputenv(name, value);
}

}  // namespace

void prepareWebEngine() {
    // Qt WebEngine 6.4 exposes pages to AT-SPI only when this is set (later
    // versions default to it).
    setDefault("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    setDefault("QT_QUICK_BACKEND", "software");
    setDefault("QT_XCB_GL_INTEGRATION", "none");
    // The engine, loaded after the application object exists, needs this set
    // before (without GL the shared context is an empty shell).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    // Chromium's zygotes exist to start sandboxed renderers; where the sandbox
    // is off (as root) they only hold memory, so renderers start directly.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool sandboxOff =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains("--no-sandbox");
    if (sandboxOff && !flags.contains("zygote")) flags += " --no-zygote";
    // The pages' scripts are small: no optimising compiler, less memory.
    if (!flags.contains("--js-flags")) flags += " --js-flags=--lite-mode";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

}  // namespace langhe::ui
