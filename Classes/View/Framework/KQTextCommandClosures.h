#pragma once
// "intro:" and "sound:": commands that take their whole argument text, commas included.
//   KQShowIntroClosure: tells the runtime's tutorial manager that the dialog with that id
//     shows.
//   KQPlaySoundClosure: plays the named sound, at most once in 0.02 seconds.

#include <string>

#include "Classes/View/Framework/KQCCBClosure.h"

class KQShowIntroClosure : public KQCCBClosure {
public:
    using KQCCBClosure::KQCCBClosure;

    void onCallback(engine::Node* sender) override;
};

class KQPlaySoundClosure : public KQCCBClosure {
public:
    using KQCCBClosure::KQCCBClosure;

    void onCallback(engine::Node* sender) override;
};
