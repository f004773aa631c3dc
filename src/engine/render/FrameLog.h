#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One drawn frame as the window backend measured it, in real milliseconds.
struct FrameSample {
    double frame = 0.0;      // end of the previous frame's present to the end of this one's
    double update = 0.0;     // input and every update phase (wall)
    double updateCpu = 0.0;  // the same, CPU time of the main thread
    double submit = 0.0;     // queue, UI list and GL calls (wall)
    double submitCpu = 0.0;  // the same, CPU time (with a software driver: its vertex stage too)
    double present = 0.0;    // the buffer swap: waiting for the rasteriser (a late frame's swap
                             // comes after the next frame's update and queue building)
    double frameCpu = 0.0;   // CPU time of the main thread over the whole frame (update, submission,
                             // swap, screenshots), the wait for the next frame left out
    double processCpu = 0.0; // CPU time of every thread of the process over the same span: with a
                             // software driver its rasteriser threads' work is in it
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
};

// Periodic lines of frame figures for measuring a windowed run: every `intervalSeconds` of
// real time one line with the frame count, frames per second, mean and worst frame time, the
// mean and worst update and submission (wall and CPU), the mean present wait, the last
// frame's draw counts, the process's resident size and the mean CPU time per frame of the main
// thread and of the whole process. Lines are flushed as written, so a run
// that is killed keeps what it measured. Main thread only.
class FrameLog {
public:
    // A figure read at every line and written after the resident size, so a long run shows
    // which holder grows (heap bytes, cache entries, objects). Add before Open: the header
    // names them.
    void AddGauge(std::string name, std::function<long long()> read);
    // Opens (truncates) `file`; an empty message on success.
    std::string Open(const std::filesystem::path& file, double intervalSeconds = 1.0);
    ~FrameLog();
    bool IsOpen() const { return out_ != nullptr; }

    // Adds one frame; `realSeconds` is the real time since the run began, `gameSeconds` the
    // game time (both written on the line). Writes a line when the interval is full.
    void Add(const FrameSample& sample, double realSeconds, double gameSeconds);
    // Writes what is gathered since the last line (the end of the run).
    void Finish(double realSeconds, double gameSeconds);

    // The formatted line for the frames gathered so far (what Add writes), for tests.
    std::string Line(double realSeconds, double gameSeconds) const;
    std::int64_t LinesWritten() const { return lines_; }

    // Resident size of this process in kB (VmRSS of /proc/self/status); -1 where unknown.
    static long ResidentKilobytes();

private:
    void Write(double realSeconds, double gameSeconds);
    void Reset(double realSeconds);

    std::FILE* out_ = nullptr;
    double interval_ = 1.0;
    double start_ = -1.0;  // real time of the interval's start; < 0 before the first frame
    int frames_ = 0;
    FrameSample sum_, max_, last_;
    std::int64_t lines_ = 0;
    std::vector<std::pair<std::string, std::function<long long()>>> gauges_;
};

}  // namespace engine
