#pragma once
// The application's folders: the private persistent data folder (the player's save and stored
// settings) and the packaged streaming-assets folder (read only through an AssetRequest).
#include <optional>
#include <string>

namespace engine::app_paths {

// No trailing separator. Desktop: $BRINDLECOVE_DATA_DIR when set, else SDL's preference path
// for "Orvandel"/"Brindlecove" (made if missing); Android: the app's internal storage. The
// text stays as it is until the folder is pointed elsewhere.
const std::string& persistentDataPath();
// Desktop: $BRINDLECOVE_STREAMING_ASSETS when set, else "StreamingAssets" in the first asset
// root that has one (the generated assets of the build come first); Android: "StreamingAssets"
// inside the package.
std::string streamingAssetsPath();

// Tests and headless runs point the folders elsewhere; nullopt goes back to the default.
void setPersistentDataPath(std::optional<std::string> path);
void setStreamingAssetsPath(std::optional<std::string> path);

} // namespace engine::app_paths
