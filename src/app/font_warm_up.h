#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the program connects to the display and builds
// its window. Reading it (dozens of configuration files and the font caches) is the largest single cost before the
// first frame, and nothing else needs the configuration until the first text is measured.
class FontWarmUp final {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is read; call before the first text is measured or drawn. Were it called
    // late, no harm is done: the font library then reads the configuration again on the caller's thread.
    void wait();

private:
    std::thread reader_;
};
