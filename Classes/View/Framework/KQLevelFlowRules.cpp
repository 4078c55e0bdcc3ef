/*
 * Pure decision functions: each maps its arguments to an action, a file name, a music state or a
 * yes or no, without stored state or side effects. Callers gather the facts first and act on the
 * answer afterwards.
 */
#include "KQLevelFlowRules.h"

namespace KQLevelFlowRules {

StartAction ChooseStart(int32_t levelType, bool weekEvent, int32_t lives, bool clearedByHelpers) {
    // Tested before the type, so a roadblock or even a type 4 level answers kBuyLives at zero
    // lives. Only exactly 0 counts.
    if (!weekEvent && lives == 0) {
        return StartAction::kBuyLives;
    }
    switch (levelType) {
        case 0:
        case 1:
        case 2:
        case 6:
            return StartAction::kPreLevel;
        case 3:
            // Help from friends matters for this type alone; the other cases ignore the flag.
            return clearedByHelpers ? StartAction::kUnlockByHelpers : StartAction::kObstacle;
        case 4:
            return StartAction::kNothing;
        default:
            return StartAction::kNotSupported;
    }
}

const char* PreLevelFile(bool weekEvent) {
    return weekEvent ? "EventLevelStartLayer.ccbi" : "StartLevelLayer.ccbi";
}

std::optional<KQBGMState> LevelMusic(int32_t viewState) {
    switch (viewState) {
        case 1:
            return KQBGM_GAME;
        case 2:
            return KQBGM_EVENTGAME;
        default:
            return std::nullopt;
    }
}

const char* OutOfMovesFile(int32_t viewState) {
    switch (viewState) {
        case 1:
            return "OutOfMoveLayer.ccbi";
        case 2:
            return "EventOutOfMoveLayer.ccbi";
        default:
            return nullptr;
    }
}

const char* ClimberOutFile(bool balloonLevel) {
    return balloonLevel ? "ClimberOut_event.ccbi" : "ClimberOut.ccbi";
}

const char* BackgroundFile(bool eventLevel) {
    return eventLevel ? "BackgroundEventLayer.ccbi" : "BackgroundLayer.ccbi";
}

ResultView ChooseResult(bool succeeded, bool weekEvent, bool balloon) {
    // Success is settled first and never looks at balloon, so a won balloon level outside the week
    // event gets the ordinary success dialog.
    if (succeeded) {
        return weekEvent ? ResultView{"event_level_complete", "EventLevelSuccessLayer.ccbi"}
                         : ResultView{"level_complete", "LevelSuccessLayer.ccbi"};
    }
    if (weekEvent) {
        return {"event_level_fail", "EventLevelFailLayer.ccbi"};
    }
    // Shares the week event's failure sound but has its own dialog file.
    if (balloon) {
        return {"event_level_fail", "EventBalloonsLevelFailLayer.ccbi"};
    }
    return {"level_fail", "LevelFailLayer.ccbi"};
}

bool ShowResultWithoutAd(bool succeeded, bool likeUsDue,
                         const std::array<int32_t, 4>& fruitGotByStar, bool canRate) {
    if (succeeded && likeUsDue) {
        return true;
    }
    // Entry 0 is not read: {5, 0, 0, 0} counts as no fruit won, {0, 0, 1, 0} as won.
    const bool fruitWon =
        fruitGotByStar[1] >= 1 || fruitGotByStar[2] >= 1 || fruitGotByStar[3] >= 1;
    return fruitWon && canRate;
}

bool WeekEventLoginDue(int32_t eventState) {
    // The states that pass are 4, 5, 8, 9 and everything from 12 up, so a new state added at the
    // end counts as due unless it is excluded here.
    return eventState > 3 && eventState != 6 && eventState != 7 && eventState != 10 &&
           eventState != 11;
}

}  // namespace KQLevelFlowRules
