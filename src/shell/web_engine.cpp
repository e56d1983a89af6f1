#include "shell/web_engine.h"

#include <QByteArray>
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
}

}  // namespace langhe::ui
