#pragma once
// The game server's offer of a newer data package. When the offered description is newer
// than the writable one, has another hash and suits this game version (its
// "minSourceVersion" below 268), the package is downloaded; only when its MD5 matches the
// offered hash are "game_data.json.down" and "game_data.zip.down" written into the writable
// folder. Nothing promotes these files: the package manager removes them at the next start.

// Starts the check; the steps run in the game-server client's completions.
void KQGetGameDataFromServer();
