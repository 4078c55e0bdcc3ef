#pragma once
// The crystal store without its rows: tests that only see it opened, and from where, load any
// file into it.

#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"

namespace view_testing {

class CrystalStoreStandin : public KQCrystalStoreLayer {
public:
    static CrystalStoreStandin* create() { return initialised(new CrystalStoreStandin()); }
    void AfterCreate() override {}
    void OnLoad() override {}
};

}  // namespace view_testing
