// Language tables: parsing a shipped file, and a language switch that relabels many labels
// (the player's language pick relabels the whole game in one frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/io/Log.h"

namespace {

using Manager = qs::LocalizationParsingManager;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& code) {
    std::ifstream in(std::filesystem::path(QS_SOURCE_DIR) / "assets" / "LanguageXML" / ("vantor_" + code + ".xml"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped files, read once into memory, nothing stored.
class MemoryHost : public qs::LocalizationHost {
public:
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> files;
    int GetStoredInt(std::string_view, int fallback) override { return fallback; }
    void SetStoredInt(std::string_view, int) override {}
    void FlushStored() override {}
    // Hands out a copy of the stored text, so each load in a timed switch pays for that copy but
    // for no disk access.
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::string DeviceLocaleText() override { return "en_US"; }
    std::string NetworkCountryCode() override { return ""; }
};

struct Label : qs::LocalizedLabel {
    std::string text;
    // assign can reuse the string's capacity, so repeated relabelling seldom needs to allocate.
    void SetLabelText(std::string_view t) override { text.assign(t); }
    void SetLabelFont(const qs::LanguageFont&) override {}
    std::string LabelObjectName() const override { return "label"; }
};

void BM_ParseLanguageTable(benchmark::State& state, const char* code) {
    const std::string xml = ReadFile(code);
    for (auto _ : state) {
        // A fresh table each time keeps every parse equal; the figure includes growing and freeing
        // the map.
        std::unordered_map<std::string, std::string> table;
        Manager::ParseTable(xml, table);
        benchmark::DoNotOptimize(table.size());
    }
    // Reported as bytes per second, so that files of different lengths can be compared.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK_CAPTURE(BM_ParseLanguageTable, en, "en");
BENCHMARK_CAPTURE(BM_ParseLanguageTable, ja, "ja");
BENCHMARK_CAPTURE(BM_ParseLanguageTable, th, "th");

// One switch: clear, store, load the new table, relabel every bound label.
void BM_ChangeLanguage(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    MemoryHost host;
    // The keys leave out the .xml ending that ReadFile adds for the disk path.
    for (const char* code : {"en", "ko"}) host.files[std::string("LanguageXML/vantor_") + code] = ReadFile(code);
    Manager manager(host, Manager::LanguageType::English);
    const int count = static_cast<int>(state.range(0));
    // Sized in full before the settings are built, because each setting is handed one element and
    // a later reallocation would move them. The settings are declared after the labels and the
    // manager, so they are destroyed first.
    std::vector<Label> labels(static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<qs::LocalizationTextSetting>> settings;
    const char* keys[] = {"Button_Ok", "Stage_title", "skill_17_txt", "Tech_3_text", "Popup_Network_Text"};
    for (int i = 0; i < count; ++i) {
        settings.push_back(
            std::make_unique<qs::LocalizationTextSetting>(labels[static_cast<std::size_t>(i)], keys[i % 5]));
        // Odd labels take the replacement path and even ones the plain path. With five keys, any
        // ten labels in a row cover each key both ways.
        if (i % 2)
            settings.back()->SetReplacedText("*", "12");
        else
            settings.back()->Start();
    }
    bool korean = false;
    for (auto _ : state) {
        // The manager starts in English and the first pass picks Korean, so every iteration is a
        // real change of language.
        korean = !korean;
        manager.ChangeLanguage(korean ? Manager::LanguageType::Korean : Manager::LanguageType::English);
    }
    benchmark::DoNotOptimize(labels.front().text);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ChangeLanguage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
