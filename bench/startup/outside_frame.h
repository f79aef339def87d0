#pragma once

#include <QProcessEnvironment>
#include <QString>

// Start-up as the display sees it: the time from starting a program to its window being mapped, and to the
// window's first frame reaching the screen (the first moment the window shows what it settles on), read by an X
// client of its own. Needs an X display (Xvfb will do).
struct OutsideFrame {
    double mappedMs = -1;
    double paintedMs = -1;
    long rssKb = -1;   // resident memory 0.8 s after the frame
    long peakKb = -1;  // peak resident memory by then
};

// Runs `program` until its first frame plus a second, then ends it. Negative figures: not seen within 20 s.
OutsideFrame measureFromOutside(const QString& program,
                                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
