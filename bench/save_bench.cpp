// The stored record's costs: encode and decode alone, and (with the stored settings) a whole
// save and a whole load. After the runs it times the .NET runtime's BinaryFormatter (mono) on
// the same brand-new record and prints both side by side.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Base64.h"
#include "engine/io/Settings.h"
#include "core/UserData.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"
#include "engine/io/Log.h"

namespace {

qs::UserData NewRecord() {
    qs::UserData d;
    d.InitializeData();
    return d;
}

void BM_NrbfEncode(benchmark::State& state) {
    const qs::nrbf::SaveImage image = NewRecord().ToImage();
    for (auto _ : state) benchmark::DoNotOptimize(qs::nrbf::NrbfWriter::Write(image));
}
BENCHMARK(BM_NrbfEncode);

void BM_NrbfDecode(benchmark::State& state) {
    const auto bytes = qs::UserData::ObjectToByteArray(NewRecord());
    for (auto _ : state) benchmark::DoNotOptimize(qs::nrbf::NrbfReader::Read(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfDecode);

void BM_RecordToStoredText(benchmark::State& state) {
    const qs::UserData record = NewRecord();
    for (auto _ : state) benchmark::DoNotOptimize(qs::Base64::Encode(qs::UserData::ObjectToByteArray(record)));
}
BENCHMARK(BM_RecordToStoredText);

void BM_StoredTextToRecord(benchmark::State& state) {
    const std::string text = qs::Base64::Encode(qs::UserData::ObjectToByteArray(NewRecord()));
    for (auto _ : state) {
        const auto bytes = qs::Base64::Decode(text);
        benchmark::DoNotOptimize(qs::UserData::ByteArrayToObject(bytes.bytes));
    }
}
BENCHMARK(BM_StoredTextToRecord);

// A settings database of its own in a fresh folder, removed afterwards.
struct TempDatabase {
    std::filesystem::path dir;
    std::unique_ptr<engine::Settings> settings;
    TempDatabase() {
        char pattern[] = "/tmp/qs-save-bench-db-XXXXXX";
        dir = ::mkdtemp(pattern);
        settings = std::make_unique<engine::Settings>(dir / "settings.db");
        engine::Settings::SetCurrent(settings.get());
    }
    ~TempDatabase() {
        engine::Settings::SetCurrent(nullptr);
        settings.reset();
        std::filesystem::remove_all(dir);
    }
};

// Encode, Base64 and the durable write (returns once the record is on disk).
void BM_SaveData(benchmark::State& state) {
    TempDatabase db;
    qs::UserData::ResetInstance();
    qs::UserData::Instance().InitializeData();
    int i = 0;
    for (auto _ : state) {
        qs::UserData::Instance().gem = ++i;  // a real change each time
        if (!qs::UserData::SaveData()) state.SkipWithError("save failed");
    }
    qs::UserData::ResetInstance();
}
BENCHMARK(BM_SaveData)->UseRealTime();

// The start-up load: read, Base64, decode, repair, check, and the save that follows it.
void BM_LoadData(benchmark::State& state) {
    TempDatabase db;
    qs::UserData::ResetInstance();
    qs::UserData::Instance().InitializeData();
    qs::UserData::SaveData();
    for (auto _ : state) {
        const auto report = qs::UserData::LoadData();
        if (report.recovered || report.newRecord) state.SkipWithError("the record did not load");
    }
    qs::UserData::ResetInstance();
}
BENCHMARK(BM_LoadData)->UseRealTime();

// Builds and runs the C# reference program; prints its per-call figures.
void RunMonoComparison() {
    char pattern[] = "/tmp/qs-save-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    const std::string dir = pattern;
    const std::string exe = dir + "/QuarrySiegeSave.exe";
    const std::string build = "mcs -nologo -out:" + exe + " " QS_SOURCE_DIR "/tests/interop/SaveReference.cs 2>&1";
    std::printf("\nThe .NET runtime's BinaryFormatter (mono) on the same brand-new record:\n");
    if (std::system(build.c_str()) != 0) {
        std::printf("  (mcs unavailable: install mono-mcs and mono-runtime)\n");
    } else if (FILE* pipe = ::popen(("mono " + exe + " bench 20000 2>&1").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) std::printf("  mono %s", line);
        ::pclose(pipe);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrEnabled(false);  // LoadData logs every load
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("QS_BENCH_NO_MONO")) RunMonoComparison();
    return 0;
}
