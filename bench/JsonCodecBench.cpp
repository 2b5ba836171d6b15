// Decoding a catalogue-sized text (~100 KB, a few hundred tagged, nested records) through the codec,
// against a bare nlohmann parse of the same text.

#include "tests/engine/json/JsonTestRecords.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace jsontest;

// Shared by CatalogueText and the write benchmark, so both put out the same format.
const engine::json::JsonSettings Tagged{engine::json::EnumFormat::Number, true};

// Builds 360 entries that take turns by i % 3, 120 of each kind; entry 4, for example, is a
// decoration since 4 % 3 is 1. Everything derives from i, so the text is the same on every run.
std::string CatalogueText() {
    Catalogue catalogue;
    for (int i = 0; i < 360; ++i) {
        CatalogueEntry entry;
        const std::string id = std::to_string(i);
        if (i % 3 == 0) {
            auto npc = std::make_shared<NpcData>();
            npc->UnlockableId = "npc_companion_" + id;
            npc->UnlockableCategory = Category::Npc;
            npc->NpcId = "companion_" + id;
            // Entry 123 costs 223 coins and 3 diamonds; the diamonds wrap at 40, so entry 120
            // lists a diamond price of 0.
            npc->Prices = {{Currency::Coins, 100 + i}, {Currency::Diamonds, i % 40}};
            entry.UnlockableBasicData = npc;
        } else if (i % 3 == 1) {
            auto decoration = std::make_shared<DecorationData>();
            decoration->UnlockableId = "decoration_vase_" + id;
            decoration->UnlockableCategory = Category::Decoration;
            decoration->DecorationCategory = Slot::Vase;
            decoration->ColorSelectionIds = {"color_blue_" + id, "color_red_" + id, "color_green_" + id};
            entry.UnlockableBasicData = decoration;
        } else {
            auto hat = std::make_shared<BasicData>();
            hat->UnlockableId = "hat_" + id;
            hat->UnlockableCategory = Category::Hat;
            hat->AvailableByDefault = i % 2 == 0;
            entry.UnlockableBasicData = hat;
        }
        entry.AssetAddress = "Assets/Unlockables/Baked/Item_" + id + ".asset";
        catalogue.Data.push_back(std::move(entry));
    }
    return engine::json::Write(catalogue, Tagged);
}

const std::string& Text() {
    // Built on the first call and kept, so the benchmarks share one text. Each of them calls Text
    // before its loop, which keeps the building out of the timing.
    static const std::string text = CatalogueText();
    return text;
}

void BM_JsonCodecReadCatalogue(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        auto result = engine::json::Read<Catalogue>(text);
        if (!result.IsOk()) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError(result.Error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// ordered_json keeps object keys in the order of the text, where the plain json of the next
// benchmark sorts them.
void BM_NlohmannOrderedParseCatalogue(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        auto tree = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_NlohmannParseCatalogue(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_JsonCodecWriteCatalogue(benchmark::State& state) {
    // Decoded once ahead of the loop, so only writing is timed.
    const auto catalogue = engine::json::Read<Catalogue>(Text()).Value;
    for (auto _ : state) {
        auto text = engine::json::Write(*catalogue, Tagged);
        benchmark::DoNotOptimize(text);
    }
    // The output of each pass is gone by now, so the size comes from Text, which was written with
    // the same settings.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

} // namespace

BENCHMARK(BM_JsonCodecReadCatalogue);
BENCHMARK(BM_NlohmannOrderedParseCatalogue);
BENCHMARK(BM_NlohmannParseCatalogue);
BENCHMARK(BM_JsonCodecWriteCatalogue);
