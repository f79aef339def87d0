#pragma once

class QWidget;

// Prints "frame" once any widget of the window's first paint is done, then, after a second of idling, its memory
// ("memory <rss kB> <peak kB>"), and quits.
void probeFirstFrame(QWidget* window);
