// Finding the picture files of a shader stage of 10,000 numbered frames on disk, with
// every frame there and with all but three missing (a damaged data set): each folder is
// listed once, so either takes milliseconds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderStage.h"
#include "platform/WinPaths.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 10000;

// A data folder of the frames' pictures and a file manager and log over it, in place
// of the engine's own while it lives.
class NumberedFrames {
public:
    explicit NumberedFrames(bool everyFrame) {
        char name[32];
        for (int frame = 0; frame < kFrames; ++frame) {
            if (!everyFrame && frame != 0 && frame != 1 && frame != kFrames - 1) continue;
            std::snprintf(name, sizeof name, "data/fx/many%04d.png", frame);
            folder_.WriteFile(name, "");
        }
        previousFiles_ = Vantor::FileManager::Instance();
        previousLog_ = Vantor::MessageManager::Instance();
        Vantor::FileManager::Instance(&files_);
        Vantor::MessageManager::Instance(&log_);
    }
    ~NumberedFrames() {
        if (previousLog_) Vantor::MessageManager::Instance(previousLog_);
        if (previousFiles_) Vantor::FileManager::Instance(previousFiles_);
    }

    void ForgetLog() { log_.ClearMessages(); }

private:
    testsupport::TempFolder folder_;
    Vantor::FileManager files_{platform::ToWindowsPath(folder_.Path().string())};
    Vantor::MessageManager log_{L"numbered frames bench", false, false, L"", L""};
    Vantor::FileManager* previousFiles_ = nullptr;
    Vantor::MessageManager* previousLog_ = nullptr;
};

void BM_NumberedStageFiles(benchmark::State& state) {
    NumberedFrames frames(state.range(0) != 0);
    const Vantor::ShaderDescriptor descriptor(false, false, Vantor::ShaderStage::kNumberedFiles, 1, 1, kFrames, 1.0f,
                                              "fx\\many0000", false);
    std::vector<std::wstring> files;
    for (auto _ : state) {
        descriptor.GetStageTextureFiles(0, files);
        benchmark::DoNotOptimize(files.data());
        frames.ForgetLog();
    }
    state.SetLabel(state.range(0) ? "every frame there" : "all but three missing");
}
BENCHMARK(BM_NumberedStageFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
