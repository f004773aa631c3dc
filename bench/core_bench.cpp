// Per-call cost of the balance formulas that battles and the lobby evaluate often, of the
// number texts, and of the maintainer's balance tables.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "app/BalanceCommand.h"
#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "core/Utility.h"

namespace {

qs::UserConfig Shipped() {
    qs::UserConfig c;
    if (!c.GetTankConfig().ok || !c.GetTankSkillConfig().ok) std::abort();
    return c;
}

// Steady state: the lobby asks for the same prices on every refresh.
void BM_GetLevelUpCost_Level2000(benchmark::State& state) {
    const qs::UserConfig c = Shipped();
    for (auto _ : state) benchmark::DoNotOptimize(c.GetLevelUpCost(qs::UserConfig::UpgradeType::Attack, 2000));
}
BENCHMARK(BM_GetLevelUpCost_Level2000);

// The whole recurrence from level 3 to 2000 on every call (a parameter changes each time).
void BM_GetLevelUpCost_Level2000_Uncached(benchmark::State& state) {
    qs::UserConfig c = Shipped();
    const float mgn[2] = {c.dmg_cost_mgn, c.dmg_cost_mgn + 1.0f};
    int i = 0;
    for (auto _ : state) {
        c.dmg_cost_mgn = mgn[i ^= 1];
        benchmark::DoNotOptimize(c.GetLevelUpCost(qs::UserConfig::UpgradeType::Attack, 2000));
    }
}
BENCHMARK(BM_GetLevelUpCost_Level2000_Uncached);

// The highest level a record may hold, once its price was first asked for (kept from then on).
void BM_GetLevelUpCost_MaxLevel(benchmark::State& state) {
    const qs::UserConfig c = Shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GetLevelUpCost(qs::UserConfig::UpgradeType::Gold, qs::UserConfig::kMaxUpgradeLevel));
}
BENCHMARK(BM_GetLevelUpCost_MaxLevel);

// Loading the shipped balance file (prices are worked out when first asked for).
void BM_GetTankConfig(benchmark::State& state) {
    for (auto _ : state) {
        qs::UserConfig c;
        benchmark::DoNotOptimize(c.GetTankConfig().ok);
    }
}
BENCHMARK(BM_GetTankConfig)->Unit(benchmark::kMillisecond);

// The first price asked for at the highest level on a configuration just loaded: the whole
// recurrence of one series, what a lobby showing a record at the cap pays once.
void BM_GetLevelUpCost_MaxLevelFirstAsk(benchmark::State& state) {
    const qs::UserConfig loaded = Shipped();
    for (auto _ : state) {
        state.PauseTiming();
        qs::UserConfig c = loaded;
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.GetLevelUpCost(qs::UserConfig::UpgradeType::Gold, qs::UserConfig::kMaxUpgradeLevel));
    }
}
BENCHMARK(BM_GetLevelUpCost_MaxLevelFirstAsk)->Unit(benchmark::kMillisecond);

void BM_GetCubeHp_Stage1000(benchmark::State& state) {
    const qs::UserConfig c = Shipped();
    for (auto _ : state) benchmark::DoNotOptimize(c.GetCubeHp(1000));
}
BENCHMARK(BM_GetCubeHp_Stage1000);

void BM_GetCubeHp_Stage1000_Uncached(benchmark::State& state) {
    qs::UserConfig c = Shipped();
    const float base[2] = {c.cubeDefaultHp, c.cubeDefaultHp + 1.0f};
    int i = 0;
    for (auto _ : state) {
        c.cubeDefaultHp = base[i ^= 1];
        benchmark::DoNotOptimize(c.GetCubeHp(1000));
    }
}
BENCHMARK(BM_GetCubeHp_Stage1000_Uncached);

// Contact damage, asked on every cube contact.
void BM_GetCubeDamage_Stage1000(benchmark::State& state) {
    const qs::UserConfig c = Shipped();
    int tier = 0;
    for (auto _ : state) benchmark::DoNotOptimize(c.GetCubeDamage(1000, (tier++ & 3) + 1));
}
BENCHMARK(BM_GetCubeDamage_Stage1000);

// Gold labels are redrawn while gold counts up.
void BM_StrValue(benchmark::State& state) {
    const qs::UnlimitInt v(123.456f, 4);
    for (auto _ : state) benchmark::DoNotOptimize(v.StrValue());
}
BENCHMARK(BM_StrValue);

void BM_GetNumeralSystemString(benchmark::State& state) {
    float x = 123456.7f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qs::Utility::GetNumeralSystemString(x));
        x += 1.0f;
    }
}
BENCHMARK(BM_GetNumeralSystemString);

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// `quarry-siege balance stages|levels 1 5000` without the process start-up.
void BM_BalanceTable_1_5000(benchmark::State& state, const char* table) {
    NullBuffer null;
    std::ostream out(&null);
    for (auto _ : state) benchmark::DoNotOptimize(qs::app::RunBalanceCommand({table, "1", "5000"}, out, out));
}
BENCHMARK_CAPTURE(BM_BalanceTable_1_5000, stages, "stages")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BalanceTable_1_5000, levels, "levels")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
