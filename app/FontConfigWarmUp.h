#pragma once

#include <thread>

namespace quendric {

// Reads the system's font configuration on a second thread while the window is being built.
// Qt reads it on first use of a font, and on a plain desktop that reading (some forty XML files)
// is a quarter of the start-up; begun here it overlaps with the platform's and the window's own
// set-up. Nothing depends on it: when the library is not loaded, or Qt gets there first, Qt
// simply reads the configuration itself, which the library makes safe.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

}  // namespace quendric
