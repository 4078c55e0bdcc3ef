#include "Classes/View/WorldMap/KQWorldMapLayer.h"

KQWorldMapLayer* KQWorldMapLayer::create() {
    return initialised(new KQWorldMapLayer);
}
