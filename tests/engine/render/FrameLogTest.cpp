#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/FrameLog.h"

using namespace engine;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

FrameSample Sample(double frame, double update, double submit) {
    FrameSample s;
    s.frame = frame;
    s.update = update;
    s.updateCpu = update * 0.5;
    s.submit = submit;
    s.submitCpu = submit * 0.5;
    s.present = frame - update - submit;
    s.frameCpu = frame * 0.25;
    s.processCpu = frame * 2.0;
    s.drawCalls = 40;
    s.instances = 300;
    s.particles = 900;
    return s;
}

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("qs_framelog_") + name + ".txt");
}

}  // namespace

TEST(FrameLog, LineGivesMeansWorstsAndTheRateOverTheInterval) {
    FrameLog log;  // unopened: gathers and formats without a file
    // Four frames of 20, 20, 20 and 40 ms, the first reported 20 ms after the run began.
    log.Add(Sample(20, 1, 5), 0.020, 0.02);
    log.Add(Sample(20, 2, 6), 0.040, 0.04);
    log.Add(Sample(20, 3, 7), 0.060, 0.06);
    log.Add(Sample(40, 6, 14), 0.100, 0.08);
    const std::vector<std::string> w = Words(log.Line(0.100, 0.08));
    ASSERT_EQ(w.size(), 21u);
    EXPECT_EQ(w[2], "4");                     // frames
    EXPECT_EQ(w[3], "40.0");                  // 4 frames in 0.1 s
    EXPECT_EQ(w[4], "25.000");                // mean frame
    EXPECT_EQ(w[5], "40.000");                // worst frame
    EXPECT_EQ(w[6], "3.000");                 // mean update
    EXPECT_EQ(w[7], "6.000");                 // worst update
    EXPECT_EQ(w[8], "1.500");                 // mean update CPU
    EXPECT_EQ(w[10], "8.000");                // mean submission
    EXPECT_EQ(w[13], "7.000");                // worst submission CPU
    EXPECT_EQ(w[15], "40");                   // draw calls of the last frame
    EXPECT_EQ(w[17], "900");                  // particles
    EXPECT_NE(w[18], "0");                    // resident size (or -1 where unknown)
    EXPECT_EQ(w[19], "6.250");                // mean main-thread CPU of the whole frame
    EXPECT_EQ(w[20], "50.000");               // mean CPU of every thread
}

TEST(FrameLog, WritesALinePerIntervalAndTheRestAtTheEnd) {
    const auto file = TempFile("intervals");
    {
        FrameLog log;
        ASSERT_EQ(log.Open(file, 1.0), "");
        // 125 frames at 20 ms: two full seconds, then half a second left for Finish.
        double t = 0.0;
        for (int i = 0; i < 125; ++i) {
            t += 0.020;
            log.Add(Sample(20, 1, 5), t, t);
        }
        EXPECT_EQ(log.LinesWritten(), 2);
        log.Finish(t, t);
        EXPECT_EQ(log.LinesWritten(), 3);
        log.Finish(t, t);  // nothing new: no empty line
        EXPECT_EQ(log.LinesWritten(), 3);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0][0], '#');  // the column names
    int frames = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto w = Words(lines[i]);
        frames += std::stoi(w[2]);
        EXPECT_NEAR(std::stod(w[3]), 50.0, 0.5) << lines[i];
    }
    EXPECT_EQ(frames, 125);  // every frame counted once
    std::filesystem::remove(file);
}

TEST(FrameLog, AFileThatCannotBeWrittenGivesAMessage) {
    FrameLog log;
    const std::string error = log.Open(TempFile("dir") / "no" / "such" / "folder.txt");
    EXPECT_NE(error.find("cannot write the frame log"), std::string::npos);
    EXPECT_FALSE(log.IsOpen());
}

TEST(FrameLog, GaugesAreNamedInTheHeaderAndReadAtEveryLine) {
    const auto file = TempFile("gauges");
    long long entries = 7;
    {
        FrameLog log;
        log.AddGauge("cache_entries", [&entries] { return entries; });
        log.AddGauge("heap_kb", [] { return 123456789012LL; });
        ASSERT_EQ(log.Open(file, 1.0), "");
        log.Add(Sample(20, 1, 5), 0.02, 0.02);
        log.Add(Sample(20, 1, 5), 1.02, 1.02);  // the first second is full: a line
        entries = 9;
        log.Add(Sample(20, 1, 5), 2.03, 2.03);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    const auto header = Words(lines[0]);
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(header[header.size() - 2], "cache_entries");
    EXPECT_EQ(header.back(), "heap_kb");
    // The fixed columns keep their places; the gauges follow them, read when the line is written.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto w = Words(lines[i]);
        ASSERT_EQ(w.size(), 23u) << lines[i];
        EXPECT_EQ(w[21], i == 1 ? "7" : "9");
        EXPECT_EQ(w[22], "123456789012");
    }
    std::filesystem::remove(file);
}
