#include "ui/qt/WindowProgram.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "state/ProgramEnd.h"
#include "ui/StopSignals.h"
#include "ui/UnexpectedFailure.h"
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/SolarSystemWindow.h"

namespace {

constexpr const char* kNoDisplay =
    "tav: fönstren behöver en skärm att visas på, och ingen nås (DISPLAY eller WAYLAND_DISPLAY). Kör \"tav --batch\" för "
    "att räkna från terminalen (se \"tav --batch --help\").\n";

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

QtMessageHandler qtMessages = nullptr;

// While the window system starts: a display that cannot be reached ends
// the program with the message above instead of Qt's own abort; Qt's
// reports on its platform plugins are not for the user.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::cerr << kNoDisplay;
        std::_Exit(kInputRefused);
    }
    if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa")) return;
    qtMessages(type, context, text);
}

}  // namespace

WindowProgram::WindowProgram(const std::string& settingsPath)
    : state_(std::make_unique<RunState>()), desk_(*state_), dialog_(std::make_unique<frmVal>(*this)) {
    state_->desk = &desk_;
    state_->outputFiles = &files_;
    desk_.SetDialog(dialog_.get());
    dialog_->Form_Load(settingsPath);
}

WindowProgram::~WindowProgram() {
    if (!signalNotifier_) return;
    RestoreStopSignals();
    for (const int fd : signalPipe_) close(fd);
}

void WindowProgram::Show() { dialog_->show(); }

void WindowProgram::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnd& end) {
        End(end.exitCode);
    } catch (const std::exception& e) {
        desk_.ShowMessage("Tav", UnexpectedFailureText(e), MessageIcon::Critical);
        End(1);
    }
}

void WindowProgram::ShowSolarSystemWindow() {
    dialog_->hide();
    if (!window_) {
        window_ = std::make_unique<frmTav>(*this);
        desk_.SetWindow(window_.get());
    }
    window_->show();
    QCoreApplication::processEvents();  // shown before the first step
}

void WindowProgram::RequestEnd() {
    if (state_->loop.runInProgress) {
        desk_.RequestStop();
        endAfterRun_ = true;
        return;
    }
    EndAfterRun();
}

void WindowProgram::RunEnded() {
    if (endAfterRun_) EndAfterRun();
}

void WindowProgram::EndAfterRun() {
    if (signalExit_ != 0 && window_) std::cerr << StoppedText(*state_);
    End(state_->loop.runFailed ? 1 : signalExit_);
}

void WindowProgram::ListenForStopSignals() {
    if (signalNotifier_ || pipe2(signalPipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe_[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        while (read(signalPipe_[0], &byte, 1) > 0) {
        }
        if (signalExit_ != 0) return;
        signalExit_ = StopSignalExitStatus();
        RequestEnd();
    });
    InstallStopSignals(signalPipe_[1]);
}

void WindowProgram::End(int exitCode) {
    dialog_->hide();
    if (window_) window_->hide();
    endCode_ = exitCode;
    if (onEnd_) onEnd_(exitCode);
}

int RunWindows(int& argc, char** argv) {
    if (!DisplayNamed()) {
        std::cerr << kNoDisplay;
        return kInputRefused;
    }
    qtMessages = qInstallMessageHandler(StartUpMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    const QStringList unknown = QCoreApplication::arguments().mid(1);
    if (!unknown.isEmpty()) {
        std::cerr << "tav: fönstren tar inga argument: \"" << unknown.join("\" \"").toStdString()
                  << "\". Kör \"tav --batch --help\" för terminalens val.\n";
        return kInputRefused;
    }
    // Qt's own texts (the buttons of a message box, the file dialog) in
    // Swedish, where the translations are installed.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Swedish, QLocale::Sweden), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    WindowProgram program;
    program.ListenForStopSignals();
    program.SetOnEnd([](int exitCode) { QCoreApplication::exit(exitCode); });
    program.Show();
    return app.exec();
}
