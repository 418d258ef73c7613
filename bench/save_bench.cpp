// Cost of the save file: decoding and encoding the record, and the data controller's whole
// load (RefreshData) and save (SaveData) on a real file, with and without a device sync. A save
// hands the record to the writer thread; BM_SaveDataOnDisk also waits until it is on disk.
// bench/save_bench_mono.sh times the standard .NET serializer on the same records.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "data/data_controller.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/write_behind.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> shippedBytes() {
    return *engine::files::read(BRINDLECOVE_BUILD_ASSETS "/StreamingAssets/game.dat", 1u << 20);
}

GameData largeRecord(int entries = 5000) {
    GameData d = nrbf::readGameData(shippedBytes());
    d.levelData.emplace();
    for (int i = 0; i < entries; ++i)
        d.levelData->push_back(LevelData{i, i % 3 == 0, i % 4});
    return d;
}

// A folder on the device's own storage ($BRINDLECOVE_BENCH_DIR, else the temporary folder).
struct Folder {
    std::string path;
    Folder() {
        const char* base = std::getenv("BRINDLECOVE_BENCH_DIR");
        path = (fs::path(base ? base : fs::temp_directory_path().string()) /
                ("bc-save-bench-" + std::to_string(getpid())))
                   .string();
        fs::create_directories(path);
    }
    ~Folder() {
        engine::WriteBehind::shared().flush();
        fs::remove_all(path);
    }
};

void BM_DecodeShipped(benchmark::State& state) {
    auto bytes = shippedBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(nrbf::readGameData(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeShipped);

void BM_EncodeShipped(benchmark::State& state) {
    GameData d = nrbf::readGameData(shippedBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(nrbf::writeGameData(d, kSaveLibraryName));
}
BENCHMARK(BM_EncodeShipped);

void BM_Decode5000(benchmark::State& state) {
    auto bytes = nrbf::writeGameData(largeRecord(), kSaveLibraryName);
    for (auto _ : state)
        benchmark::DoNotOptimize(nrbf::readGameData(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode5000);

// The largest save the reader takes: as many entries as it allows.
void BM_DecodeLargest(benchmark::State& state) {
    auto bytes = nrbf::writeGameData(largeRecord(static_cast<int>(nrbf::kMaxLevelEntries)), kSaveLibraryName);
    for (auto _ : state)
        benchmark::DoNotOptimize(nrbf::readGameData(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLargest);

void BM_Encode5000(benchmark::State& state) {
    GameData d = largeRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(nrbf::writeGameData(d, kSaveLibraryName));
}
BENCHMARK(BM_Encode5000);

// The controller works without an engine for these two: only its file path and serializer.
void BM_RefreshData(benchmark::State& state) {
    Folder folder;
    DataController dc;
    dc.dataFilePath = folder.path + "/game.dat";
    engine::files::writeAtomic(dc.dataFilePath, shippedBytes(), false);
    for (auto _ : state) {
        dc.RefreshData();
        benchmark::DoNotOptimize(dc.data);
    }
}
BENCHMARK(BM_RefreshData);

// `onDisk` also waits until each save is on disk: the writer thread's share, which the game
// doesn't wait for.
void saveLoop(benchmark::State& state, bool onDisk) {
    Folder folder;
    DataController dc;
    dc.dataFilePath = folder.path + "/game.dat";
    dc.data = std::make_shared<GameData>(nrbf::readGameData(shippedBytes()));
    DataController::syncSaves = state.range(0) != 0;
    for (auto _ : state) {
        dc.SaveData();
        if (onDisk) engine::WriteBehind::shared().flush();
    }
    DataController::syncSaves = false;
}
void BM_SaveData(benchmark::State& state) {
    saveLoop(state, false);
}
void BM_SaveDataOnDisk(benchmark::State& state) {
    saveLoop(state, true);
}
BENCHMARK(BM_SaveData)->ArgName("sync")->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_SaveDataOnDisk)->ArgName("sync")->Arg(0)->Arg(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
