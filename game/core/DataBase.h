#pragma once
// The save store: owns the live save record, loads it from the save file when the game starts,
// adapts a file of older content sizes, and writes the whole record back when asked.
//
// The file is written to a temporary file in the same folder, flushed, then renamed over the
// old one, so a crash or a full disk never leaves a half-written save behind. Beside it the
// store keeps the save before as a backup and a checksum of both (SaveFiles). A save that
// cannot be read is moved aside, never overwritten, and the backup is read in its place.
//
// A trial plays a level or a vehicle that the save has locked (the command line's --play). It
// goes as any run does, but the save keeps the progress it had when the trial began (coins,
// stars, unlocks, completions, best times, the selection), so it never holds a locked level as
// completed or a locked vehicle as selected; the settings changed meanwhile are kept. The trial
// ends when a scene other than the game scene loads (Home): the live record then takes that
// progress back and the game goes on from it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "game/core/AllData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class SaveFiles;

class DataBase final : public Component {
public:
    AssetRef defaultData{"Config/DefaultSave"}; // content: the default record
    AllData allData;

    AllData& Data() { return allData; }
    void Data(AllData value) { allData = std::move(value); }

    /// Builds the default record, then loads the save file over it.
    void Awake() override;
    /// Debug keys.
    void Update() override;

    void Load_Binary_Format();
    /// Writes the record; true when the file is complete on disk.
    bool Save_Binary_Format();
    /// Same without waiting for the disk (benchmarks).
    bool Save_Binary_Format(bool flush);
    /// Starts a trial (see above) from the live record as it is now.
    void BeginTrial();
    bool inTrial() const { return trialStart.has_value(); }
    bool IsDefaultFileStructureDifferentFromSavedOne(const AllData& _loadedPrefs) const;
    void HandleChanges(AllData loadedPrefs);
    std::string GetFilePath() const;

    /// The configured default record: the constructor's record with the content laid over it.
    static AllData MakeDefaultRecord(const AllData* configured);

    static void Bind(Binder<DataBase>& b);

private:
    /// Makes a record read from disk the live one, adapted to the content's sizes.
    void Adopt(std::vector<uint8_t> bytes, AllData loaded);
    /// Moves an unreadable save aside; false when it could not be moved.
    bool SetAside(const SaveFiles& files, const std::string& file);

    /// Ends the trial once the game has left the game scene for another one.
    void FollowTrial();

    std::optional<AllData> trialStart;                // the record when the trial began
    std::optional<std::vector<uint8_t>> lastGoodSave; // the newest save on disk that reads
    bool guardingUnreadable = false;                  // an unreadable save could not be moved: do not save over it
};

} // namespace vq
