#pragma once
// The persistent owner of the save record and of "game.dat": seeds the file from the shipped
// copy, loads and saves, runs the first-run and update steps at start-up, keeps the stored
// settings, answers the level map's queries and hands out the advertisement rewards.
#include <memory>
#include <optional>
#include <string>

#include "data/game_data.hpp"
#include "data/game_data_codec.hpp"
#include "data/save_serializer.hpp"
#include "data/ui_panel_update.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class DataController : public engine::Behaviour {
  public:
    static engine::Ref<DataController> instance;

    // The current record; every load replaces it with a new object.
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    bool devMode = false;
    UIPanelUpdate uipanel;
    std::string dataFilePath;
    std::optional<SaveSerializer> bf;

    static constexpr const char* WIZARD_INDEX = "Cube Index";
    static constexpr const char* RODWE_WIZARD = "Rodwe";
    static constexpr const char* YOSTE_WIZARD = "Yoste";
    static constexpr const char* WHILOT_WIZARD = "Whilot";
    static constexpr const char* CROWNE_WIZARD = "Crowne";
    static constexpr const char* MUBU_WIZARD = "Mubu";
    static constexpr const char* TIMENE_WIZARD = "Timene";
    static constexpr const char* SCARTE_WIZARD = "Scarte";
    static constexpr const char* VODROM_WIZARD = "Vodrom";

    // Stored settings: read (a missing key reads 0) and write (at once, written through).
    static int WIZARDINDEXCHECK();
    static void WIZARDINDEXCHECK(int value);
    static int RODWEWIZARDCHECK();
    static void RODWEWIZARDCHECK(int value);
    static int YOSTEWIZARDCHECK();
    static void YOSTEWIZARDCHECK(int value);
    static int WHILOTWIZARDCHECK();
    static void WHILOTWIZARDCHECK(int value);
    static int CROWNEWIZARDCHECK();
    static void CROWNEWIZARDCHECK(int value);
    static int MUBUWIZARDCHECK();
    static void MUBUWIZARDCHECK(int value);
    static int TIMENEWIZARDCHECK();
    static void TIMENEWIZARDCHECK(int value);
    static int SCARTEWIZARDCHECK();
    static void SCARTEWIZARDCHECK(int value);
    static int VODROMWIZARDCHECK();
    static void VODROMWIZARDCHECK(int value);

    // The desktop step of CheckDB that copies the save over the shipped copy writes into the
    // game's own data folder: development builds only. Tests switch it on to exercise it.
    static bool developmentBuild;
    // Whether every save also asks the device to put the file on stable storage (fsync).
    static bool syncSaves;

    void awake() override;    // on creation
    void onEnable() override; // on enable
    void start() override;
    void update() override; // tells the player of saves that failed

    void RefreshData();
    void SaveData();
    void SaveData(const GameData& record);
    // Every save so far is on the device's storage (in the browser, in its own storage too); a
    // refused one counts, the player being told of it.
    bool savesOnDisk();
    void CopyDB();
    void CheckDB();

    // Level map queries; a level number outside the table reads as locked with no stars.
    bool isUnlocked(int levelNumber) const;
    int getStars(int levelNumber) const;

    void MusicOff();
    void MusicOn();
    void SoundOn();
    void SoundOff();
    void GetCoinRewardUpdate();

    // Rewards of a watched advertisement, in a level: on the play manager's copy (saved with it
    // later). The "Dont" twins only refresh the screen.
    void GetCoinsReward();
    void DontCoinsReward();
    // In the store: on the store's copy, which its refresh saves at once.
    void GetCoinsRewardStore();
    void DontCoinsRewardStore();
    void GetSpellRewardStore();
    void DontSpellRewardStore();
    // The wizard obtained by advertisement: owned and equipped at once, then the store shows it.
    void GetVodromReward();
    void GetVodromRewardEquipped(); // by the delayed call of that name

    static void reflect(engine::Reflect<DataController>& r);

  private:
    void CheckLevel();
    void ShowAgainRate();
    void FirstRunDefaults();
    // Seeds the save file from the shipped copy and loads it; false when the shipped copy had
    // no usable content (nothing is written then).
    bool seedFromShippedCopy();
    void keepBeforeUpdate();
    void TellFailedSaves();
    bool loaded_ = false;      // a record came from a file in this controller
    bool seedFailed_ = false;  // the shipped copy could not be read
    bool failureTold_ = false; // the player knows saves fail; until one goes through
    GameData& record() const;
    const SaveSerializer& serializer();
};
