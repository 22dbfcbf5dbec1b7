#pragma once
// Where the game keeps what it writes for the player: preferences, saves and the like.

#include <filesystem>
#include <optional>
#include <string>

namespace vq {

/// Chooses the data folder, first match wins:
///   1. `commandLineDir`, the value of --data-dir, when given; an empty one gives an empty
///      path (no folder at all, so that a caller cannot quietly end up in the player's own);
///   2. the environment variable VELQUOR_DATA_DIR (when not empty);
///   3. $XDG_DATA_HOME/velquor (only when XDG_DATA_HOME is an absolute path, as the XDG
///      base-directory rules require);
///   4. $HOME/.local/share/velquor (when HOME is not empty);
///   5. ./velquor-data, with a warning line.
/// Otherwise the result is absolute (relative choices are taken from the current folder). An
/// empty VELQUOR_DATA_DIR, XDG_DATA_HOME or HOME counts as unset. Nothing is created here.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& commandLineDir);

/// The persistent data folder for this run. Set once at start-up, before other threads read
/// it; empty until then.
void SetPersistentDataPath(std::filesystem::path folder);
const std::filesystem::path& PersistentDataPath();

} // namespace vq
