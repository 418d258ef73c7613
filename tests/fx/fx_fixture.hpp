#pragma once
// The world fixture plus a data controller that is not in the scene (so it touches no real data
// folder): its record, and a save file in the scratch folder.
#include <filesystem>
#include <memory>

#include "data/data_controller.hpp"
#include "platform/audio/audio_system.hpp"
#include "world/world_fixture.hpp"

namespace fx_testing {

class FxTest : public world_testing::WorldTest {
  protected:
    void SetUp() override {
        world_testing::WorldTest::SetUp();
        controller = std::make_shared<DataController>();
        controller->dataFilePath = scratch.root() + "/game.dat";
        controller->data = std::make_shared<GameData>();
        DataController::instance = engine::Ref<DataController>(controller);
    }
    void TearDown() override { DataController::instance.reset(); }
    GameData& record() { return *controller->data; }
    bool saveExists() const { return std::filesystem::exists(controller->dataFilePath); }
    GameData savedRecord() {
        DataController reader;
        reader.dataFilePath = controller->dataFilePath;
        reader.data = nullptr;
        reader.RefreshData();
        return reader.data ? *reader.data : GameData{};
    }
    std::vector<std::string> sounds() { return played(e->system<engine::AudioSystem>().silent().effects); }
    static std::vector<std::string> played(const std::vector<engine::SilentAudio::Effect>& fx) {
        std::vector<std::string> out;
        for (auto& f : fx)
            out.push_back(f.clip);
        return out;
    }

    std::shared_ptr<DataController> controller;
};

} // namespace fx_testing
