#pragma once
// The game's own version number, as the game server and the version check know it.

constexpr int KQ_GAME_VERSION = 267;
