// The factories of the network managers. Compiled into each program that links the library
// (not into the library itself), since the linker would drop registrar objects that nothing
// refers to.

#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/Social/Networks/KQSocialManagerGooglePlus.h"
#include "Classes/Social/Networks/KQSocialManagerQorFB.h"
#include "Classes/Social/Networks/KQSocialNetworkPeers.h"

namespace {

// The message stores of every network manager: GAMEDATA record 9.
IStore* MessageStore() {
    static DBStore store(KQ_DBDATA_SOCIAL_CACHE);
    return &store;
}

const KQSocialManager::TypeRegister kFacebook(KQSocialManager::kTypeFacebook, [](IStore* store) {
    return std::make_shared<KQSocialManagerQorFB>(
        store, MessageStore(), QorSocialFacebook::Create(), KQSocialNetworkPeers::Shared(),
        KQSocialManagerQorFB::ObjectIds::FromDeployConfig());
});

const KQSocialManager::TypeRegister kGooglePlus(
    KQSocialManager::kTypeGooglePlus, [](IStore* store) {
        return std::make_shared<KQSocialManagerGooglePlus>(store, MessageStore(),
                                                           QorSocialGooglePlus::GetInstance(),
                                                           KQSocialNetworkPeers::Shared());
    });

}  // namespace
