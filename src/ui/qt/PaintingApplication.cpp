#include "ui/qt/PaintingApplication.h"

#include <QString>

namespace {

// Qt's notice that the session has no runtime directory (XDG_RUNTIME_DIR,
// unset in a root shell or a build job) says nothing about the picture; it
// is kept off the terminal. Every other message goes on as Qt would write it.
QtMessageHandler qtDefaultHandler = nullptr;

void QuietAboutRuntimeDirectory(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths: "))) return;
    qtDefaultHandler(type, context, text);
}

}  // namespace

PaintingApplication::PaintingApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 3;
    static char program[] = "tav", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {program, option, platform, nullptr};
    qtDefaultHandler = qInstallMessageHandler(QuietAboutRuntimeDirectory);
    application_ = std::make_unique<QGuiApplication>(argc, argv);
}

PaintingApplication::~PaintingApplication() {
    if (application_) qInstallMessageHandler(qtDefaultHandler);
}
