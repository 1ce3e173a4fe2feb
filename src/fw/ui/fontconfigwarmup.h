#pragma once

#include <thread>

namespace fw {

// Reads the system's font configuration on a thread of its own, to overlap it with the
// connection to the display: the first text a window shows would otherwise wait for it.
// Made before the application object and waited for once that exists, so that only one
// thread ever builds the configuration; the font database then finds it ready.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read; at once when no thread could be started.
    void wait();

private:
    std::thread m_thread;
};

} // namespace fw
