#pragma once
// The save store: owns the live save record, loads it from the save file when the game starts,
// adapts a file of older content sizes, and writes the whole record back when asked.
//
// The file is written to a temporary file in the same folder, flushed, then renamed over the
// old one, so a crash or a full disk never leaves a half-written save behind. Beside it the
// store keeps the save before as a backup and a checksum of both (SaveFiles). A save that
// cannot be read is moved aside, never overwritten, and the backup is read in its place.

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

    std::optional<std::vector<uint8_t>> lastGoodSave; // the newest save on disk that reads
    bool guardingUnreadable = false;                  // an unreadable save could not be moved: do not save over it
};

} // namespace vq
