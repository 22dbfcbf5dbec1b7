#pragma once
// A running game for tests: the real content (or a test folder), a fresh data folder, and a
// frame loop at the game's fixed frame time.

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AllData.h"
#include "game/core/RegisterTypes.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFiles.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/DirectPlay.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "packages/vehicle/CarController.h"
#include "tests/support/GameClasses.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {

inline constexpr double frameSeconds = 1.0 / 60.0;

class GameHarness {
public:
    explicit GameHarness(std::filesystem::path assetDir = VELQUOR_DEFAULT_ASSET_DIR)
        : assets(std::move(assetDir), GameClasses()) {
        SetPersistentDataPath(data.path());
    }
    ~GameHarness() { SetCourseOverride({}); }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    std::filesystem::path SaveFile() const { return data / "data"; }

    /// Writes a save file (with its checksum) before the game starts.
    void WriteSave(const AllData& record) const {
        std::string error;
        if (!SaveFiles(SaveFile()).Write(EncodeAllData(record), nullptr, false, error)) ADD_FAILURE() << error;
    }

    /// The record in the save file now, or nothing when there is none or it does not decode.
    std::optional<AllData> SavedRecord() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        if (!in) return std::nullopt;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AllData record = ZeroAllData();
        std::string error;
        if (!DecodeAllData(bytes, record, error)) return std::nullopt;
        return record;
    }

    /// Builds the start-up scene, as the game does when it launches.
    void Launch() { ASSERT_TRUE(world.LoadSceneNow(0)); }

    /// Launches with no sound and plays level `level` of mode `mode` with vehicle `vehicle`, as
    /// --play does; false (with the reason in `why`) when the game refuses. What an earlier game
    /// of this process left in the shared values of level play and in the input is cleared first.
    bool PlayLevel(int mode, int level, int vehicle = 0, std::string* why = nullptr) {
        StartAnimationHandler::skipped = false;
        BotDriver::outcome = {};
        HUDListner::gasInput = HUDListner::brakeInput = HUDListner::steerInput = HUDListner::handbrakeInput =
            HUDListner::nosInput = 0;
        DrivingInputs::shared = {};
        Input::Reset();
        Audio::UseNullBackend();
        Launch();
        RunFrames(1);
        SetCourseOverride(course);
        return PlayLevelDirectly(world, mode, level, vehicle, why);
    }

    /// Clicks the button at `path` ("LevelComplete/Card/Buttons3/Next"), as a key press on it does.
    void Press(const std::string& path) {
        GameObject* b = world.Find(path);
        ASSERT_NE(b, nullptr) << path;
        Button* button = b->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }

    /// What the label at `path` says, or "<missing PATH>".
    std::string TextOf(const std::string& path) const {
        GameObject* go = world.Find(path);
        const Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(frameSeconds);
    }
    /// Runs frames until the frame clock reads `seconds` since launch.
    void RunUntil(double seconds) {
        while (world.time.unscaledTime + 1e-9 < seconds) world.Frame(frameSeconds);
    }
    /// Frames until `done` holds, at most `seconds` of frame time (paused or not); false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = world.time.unscaledTime + seconds;
        while (!done()) {
            if (world.time.unscaledTime > until) return false;
            world.Frame(frameSeconds);
        }
        return true;
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    /// A key or a pad button pressed for one frame and let go the next.
    void Tap(KeyCode key) {
        Input::QueueKey(key, true);
        RunFrames(1);
        Input::QueueKey(key, false);
        RunFrames(1);
    }
    void Tap(Input::GamepadButton button) {
        Input::QueueGamepadButton(button, true);
        RunFrames(1);
        Input::QueueGamepadButton(button, false);
        RunFrames(1);
    }

    /// A course played in place of the level's own scenery (a prefab path), from PlayLevel on.
    std::string course;
    TempDir data;
    AssetCatalogue assets;
    World world{&assets};
};

} // namespace vq::test
