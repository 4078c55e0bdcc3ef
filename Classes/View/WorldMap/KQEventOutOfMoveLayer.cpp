/*
 * Reads the choice of number form from the version configuration at each call.
 */
#include "Classes/View/WorldMap/KQEventOutOfMoveLayer.h"

#include "Classes/Base/KQVersionConfig.h"

bool KQEventOutOfMoveLayer::IsUseSingleTargetNum() const {
    return KQVersionConfig::Config().m_bEventOutOfMoveSingleTargetNum;
}
