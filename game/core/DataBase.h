#pragma once
// The save store: owns the live save record, loads it from the save file when the game starts,
// adapts a file of older content sizes, and writes the whole record back when asked.
//
// The file is written to a temporary file in the same folder, flushed, then renamed over the
// old one, so a crash or a full disk never leaves a half-written save behind.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "game/core/AllData.h"

#include <string>

namespace vq {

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
};

} // namespace vq
