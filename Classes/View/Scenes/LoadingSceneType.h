#pragma once
// Why a loading scene is shown; it travels with a scene id (0: not known yet).

enum LoadingSceneType : int {
    LOADING_SOCIAL_LOGIN = 1,
    LOADING_GUEST_LOGIN = 2,
    LOADING_PICKED_SCENE = 3,  // a world scene picked in the map list
    LOADING_NEXT_SCENE = 4,
    LOADING_PREVIOUS_SCENE = 5,
};
