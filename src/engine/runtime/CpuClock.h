#pragma once

#include <time.h>

namespace engine {

// CPU time of the calling thread in milliseconds: what a load costs this thread, without the
// waits of a shared machine that wall time includes.
inline double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// Wall and thread-CPU milliseconds since construction.
class LoadTimer {
public:
    LoadTimer();
    double WallMilliseconds() const;
    double CpuMilliseconds() const { return ThreadCpuMilliseconds() - cpuStart_; }

private:
    double wallStart_;
    double cpuStart_;
};

inline double WallClockMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

inline LoadTimer::LoadTimer() : wallStart_(WallClockMilliseconds()), cpuStart_(ThreadCpuMilliseconds()) {}
inline double LoadTimer::WallMilliseconds() const { return WallClockMilliseconds() - wallStart_; }

}  // namespace engine
