#pragma once
// The decisions of the level flow, apart from the dialogs they open: what a tap on a level
// opens, which music a level plays in the view state, which out-of-moves offer and which
// result dialog and sound follow, and whether an interstitial may go before the result.
//
//   switch (KQLevelFlowRules::ChooseStart(entry->m_iLevelType, weekEvent, lives, helped)) ...

#include <array>
#include <cstdint>
#include <optional>

#include "Classes/Audio/KQAudioManager.h"

namespace KQLevelFlowRules {

enum class StartAction {
    kNothing,          // a level type without a start
    kBuyLives,         // no lives left for a level that takes one
    kPreLevel,         // the pre-level dialog
    kObstacle,         // the roadblock dialog
    kUnlockByHelpers,  // the roadblock was cleared by friends' help
    kNotSupported,     // the "Level not supported" box
};

// By level type: 0, 1, 2 and 6 are played through the pre-level dialog, 3 is the roadblock
// and 4 has no start; any other type, 5 included, has no pre-level dialog to play it. A
// week-event level takes no lives.
StartAction ChooseStart(int32_t levelType, bool weekEvent, int32_t lives, bool clearedByHelpers);
const char* PreLevelFile(bool weekEvent);

// The level music of the view state (1 world map, 2 week-event map); none in another state.
std::optional<KQBGMState> LevelMusic(int32_t viewState);
// The out-of-moves offer of the view state; null in another state.
const char* OutOfMovesFile(int32_t viewState);
const char* ClimberOutFile(bool balloonLevel);
const char* BackgroundFile(bool eventLevel);

struct ResultView {
    const char* sound;
    const char* file;
};
// The week-event kind is tested before the balloon kind.
ResultView ChooseResult(bool succeeded, bool weekEvent, bool balloon);

// The like-us and rate prompts follow the result dialog, so no ad may go before it when
// either is due; the rate prompt looks at the fruit won (entries 1 to 3), not at success.
bool ShowResultWithoutAd(bool succeeded, bool likeUsDue,
                         const std::array<int32_t, 4>& fruitGotByStar, bool canRate);

// At the map's entry, whether a week event in the state (a logged-in, open, not blacklisted
// player not yet logged into it) wants the player's login: its data is ready (above 3) and it
// is neither logging in, just refused, uploading nor just failed to upload (6, 7, 10, 11).
bool WeekEventLoginDue(int32_t eventState);

}  // namespace KQLevelFlowRules
