// Painting text from the terminal front end: text needs fonts, and fonts a
// QGuiApplication, which the terminal has none of.
#pragma once

#include <QGuiApplication>

#include <memory>

// While it lives, a QGuiApplication on the offscreen platform when the
// program has no application of its own (the windows have one); Qt's
// notice of a missing runtime directory is kept off the terminal meanwhile.
class PaintingApplication {
public:
    PaintingApplication();
    ~PaintingApplication();
    PaintingApplication(const PaintingApplication&) = delete;
    PaintingApplication& operator=(const PaintingApplication&) = delete;

private:
    std::unique_ptr<QGuiApplication> application_;
};
