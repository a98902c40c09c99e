#include "ui/qt/QtDesk.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/qt/QtText.h"
#include "ui/qt/SolarSystemWindow.h"

namespace {

// The window system's turn during a run: often enough for the window to
// answer at once, seldom enough to cost the loop nothing it can measure.
constexpr auto kEventsEvery = std::chrono::milliseconds(20);

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtDesk::SetWindow(frmTav* window) {
    window_ = window;
    fields_.clear();
    for (const frmTav::Field& f : window->Fields()) fields_.push_back({f.name, f.box, {}, true});
    for (const auto& [title, text] : pendingNotices_) window->ShowNotice(ToQString(title), ToQString(text));
    pendingNotices_.clear();
}

void QtDesk::ProcessEvents() {
    progress_.StepDone();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastEvents_ < kEventsEvery) return;
    lastEvents_ = now;
    ShowFields();
    ShowProgress();
    QCoreApplication::processEvents();
}

void QtDesk::ShowProgress() {
    if (window_ != nullptr) window_->ShowProgress(ToQString(progress_.Text(std::chrono::steady_clock::now())));
}

void QtDesk::ShowNotice(std::string_view title, std::string_view text) {
    if (window_ == nullptr) {
        pendingNotices_.emplace_back(title, text);
        return;
    }
    ShowFields();
    window_->ShowNotice(ToQString(title), ToQString(text));
}

void QtDesk::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) {
    ShowFields();
    QWidget* parent = window_ != nullptr && window_->isVisible() ? window_ : dialog_;
    QMessageBox box(BoxIcon(icon), ToQString(title), ToQString(text), QMessageBox::Ok, parent);
    // The busy pointer is for the run, not for the question.
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy_) QApplication::restoreOverrideCursor();
}

void QtDesk::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        lastEvents_ = std::chrono::steady_clock::now();
        progress_.RunStarted(lastEvents_);
    } else {
        ShowFields();
        // The last figure of a run stays; a scan's line stays through the
        // runs of its factors.
        if (!progress_.Scanning()) ShowProgress();
        QApplication::restoreOverrideCursor();
    }
    if (window_ != nullptr) window_->SetRunning(busy);
}

void QtDesk::SetField(std::string_view name, std::string_view text) {
    for (FieldText& f : fields_) {
        if (f.name != name) continue;
        if (f.text != text) {
            f.text = text;
            f.shown = false;
        }
        break;
    }
    if (!busy_) ShowFields();
}

void QtDesk::ShowFields() {
    for (FieldText& f : fields_) {
        if (f.shown) continue;
        f.box->setText(ToQString(f.text));
        f.box->setCursorPosition(0);  // a text longer than its box shows its start
        f.shown = true;
    }
}

void QtDesk::DrawPicture(const std::vector<Disc>& discs) {
    if (window_ != nullptr) window_->ShowPicture(discs);
}

void QtDesk::ShowScanProgress(int factor, int factors, double share) {
    progress_.ScanAt(factor, factors, share, std::chrono::steady_clock::now());
    if (window_ == nullptr) return;
    window_->ShowScanProgress(factor, factors);
    ShowProgress();
}

void QtDesk::ShowScanReport(const ScanReport& report) {
    if (window_ != nullptr) window_->ShowScanReport(report);
}
