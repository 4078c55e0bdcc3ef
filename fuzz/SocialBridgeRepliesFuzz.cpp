// The social SDKs' answers as the Java bridges read them: the Facebook profile, friends,
// invitable friends and requests, and the Google+ profile and friends, each with the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Social/Networks/QorFacebookReplies.h"
#include "Classes/Social/Networks/QorGooglePlusReplies.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string input = fuzz_support::Bytes(data, size);
    QorSocialUserInfo profile;
    ParseFacebookProfile(input, profile);
    std::vector<QorSocialBasicUserInfo> friends;
    ParseFacebookFriends(input, friends);
    std::vector<QorFacebookInviteInfo> invitable;
    ParseFacebookInvitableFriends(input, invitable);
    std::vector<QorFacebookIncomingRequest> requests;
    ParseFacebookRequests(input, requests);
    ParseGooglePlusProfile(input);
    ParseGooglePlusFriends(input);
    return 0;
}
