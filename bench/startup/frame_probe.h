#pragma once

class QWidget;

// Prints "frame" once any widget of the window's first paint is done, then, after a second of idling, its memory
// ("memory <rss kB> <peak kB>"), and quits. With KORVANE_PROBE_EXIT_AT_FRAME set it ends the process as soon as it
// has printed "frame", so that callgrind counts the instructions to the first frame and no further.
void probeFirstFrame(QWidget* window);
