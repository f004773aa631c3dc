/*
 * Gathers per-frame timings and writes them as lines of averages and maxima. Add accumulates
 * samples until the interval has passed, then Write formats them through Line, appends them to the
 * file and starts the next interval through Reset. Finish writes the incomplete last interval. The
 * header in Open and the values in Line are two separate lists that must keep the same order.
 */
#include "engine/render/FrameLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

void FrameLog::AddGauge(std::string name, std::function<long long()> read) {
    gauges_.emplace_back(std::move(name), std::move(read));
}

// Closes the file without writing the frames still gathered; Finish has to be called before for
// those.
FrameLog::~FrameLog() {
    if (out_) std::fclose(out_);
}

std::string FrameLog::Open(const std::filesystem::path& file, double intervalSeconds) {
    // Opening again replaces the earlier file; the gathered sums and the line count carry on.
    if (out_) std::fclose(out_);
    out_ = std::fopen(file.string().c_str(), "w");
    if (!out_) return "cannot write the frame log " + file.string() + ": " + std::strerror(errno);
    // Zero, negative or very small intervals are raised to 0.01 s.
    interval_ = std::max(intervalSeconds, 0.01);
    std::fputs("# real_s game_s frames fps frame_ms(mean max) update_ms(mean max) update_cpu_ms(mean max) "
               "submit_ms(mean max) submit_cpu_ms(mean max) present_ms(mean) draws instances particles rss_kb frame_cpu_ms(mean) process_cpu_ms(mean)",
               out_);
    // Gauge names follow in the order in which Line appends their values, so a gauge added later
    // would have a value but no name.
    for (const auto& gauge : gauges_) {
        std::fputc(' ', out_);
        std::fputs(gauge.first.c_str(), out_);
    }
    std::fputc('\n', out_);
    std::fflush(out_);
    return {};
}

void FrameLog::Reset(double realSeconds) {
    start_ = realSeconds;
    frames_ = 0;
    // last_ is left alone, so the draw counts of the latest frame stay available.
    sum_ = max_ = FrameSample{};
}

void FrameLog::Add(const FrameSample& s, double realSeconds, double gameSeconds) {
    // The first frame began one frame time before it was reported.
    if (start_ < 0.0) Reset(realSeconds - s.frame / 1000.0);
    ++frames_;
    sum_.frame += s.frame;
    sum_.update += s.update;
    sum_.updateCpu += s.updateCpu;
    sum_.submit += s.submit;
    sum_.submitCpu += s.submitCpu;
    sum_.present += s.present;
    sum_.frameCpu += s.frameCpu;
    sum_.processCpu += s.processCpu;
    max_.frame = std::max(max_.frame, s.frame);
    max_.update = std::max(max_.update, s.update);
    max_.updateCpu = std::max(max_.updateCpu, s.updateCpu);
    max_.submit = std::max(max_.submit, s.submit);
    max_.submitCpu = std::max(max_.submitCpu, s.submitCpu);
    // Draw, instance and particle counts are reported from this latest sample, not averaged.
    last_ = s;
    // The check runs after the frame is added, so the frame that completes the interval belongs to
    // its line.
    if (realSeconds - start_ >= interval_) Write(realSeconds, gameSeconds);
}

void FrameLog::Finish(double realSeconds, double gameSeconds) {
    if (frames_ > 0) Write(realSeconds, gameSeconds);
}

std::string FrameLog::Line(double realSeconds, double gameSeconds) const {
    // With no frames the sums are zero, and dividing by 1 gives means of 0 instead of NaN.
    const double n = frames_ > 0 ? frames_ : 1;
    const double elapsed = realSeconds - start_;
    char line[512];
    // Frames per second come from the interval's real time, not from the frame times: 30 frames in
    // 0.5 s give 60. Every argument must match its format specifier in order and type, such as %ld
    // for the resident size.
    std::snprintf(line, sizeof line,
                  "%.2f %.2f %d %.1f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %d %d %d %ld %.3f %.3f",
                  realSeconds,
                  gameSeconds, frames_, elapsed > 0.0 ? frames_ / elapsed : 0.0, sum_.frame / n, max_.frame,
                  sum_.update / n, max_.update, sum_.updateCpu / n, max_.updateCpu, sum_.submit / n, max_.submit,
                  sum_.submitCpu / n, max_.submitCpu, sum_.present / n, last_.drawCalls, last_.instances,
                  last_.particles, ResidentKilobytes(), sum_.frameCpu / n,
                  sum_.processCpu / n);
    std::string out = line;
    // Each gauge is called here, so calling Line directly reads them as well.
    for (const auto& gauge : gauges_) out += ' ' + std::to_string(gauge.second());
    return out;
}

void FrameLog::Write(double realSeconds, double gameSeconds) {
    if (out_) {
        const std::string line = Line(realSeconds, gameSeconds);
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
    // Without an open file the interval still ends and is counted, so the sums don't grow without
    // limit.
    ++lines_;
    Reset(realSeconds);
}

long FrameLog::ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char buf[256];
    long kb = -1;
    while (std::fgets(buf, sizeof buf, f)) {
        if (std::strncmp(buf, "VmRSS:", 6) == 0) {
            // strtol skips the blanks before the number and stops at the unit after it.
            kb = std::strtol(buf + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

}  // namespace engine
