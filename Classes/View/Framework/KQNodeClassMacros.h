#pragma once
// Scene files name the game's node classes; the reader finds each class's loader by that
// name. Every loader differs from the others only in its class and kind, and so does every
// class whose screen is not built yet (it stands in for its name and kind until it is): one
// macro declares each instead of a hundred copies.
//
//   KQ_DECLARE_NODE_LOADER(KQCCBAnimNode, engine::NodeKindLoader)   // KQCCBAnimNodeLoader
//   KQ_DECLARE_NODE_CLASS(KQRateLayer, KQCCBDialog, engine::LayerKindLoader)

#include <string>

#include "engine/Object.h"

// Class##Loader: the loader of the kind of KindLoader whose only work is Class::create().
#define KQ_DECLARE_NODE_LOADER(Class, KindLoader)                                            \
    class Class##Loader : public KindLoader {                                                \
    public:                                                                                  \
        static Class##Loader* loader() { return engine::autoreleased(new Class##Loader()); } \
        engine::Node* createNode() override { return Class::create(); }                      \
    };

// Class: a subclass of Base that adds nothing yet, and its loader.
#define KQ_DECLARE_NODE_CLASS(Class, Base, KindLoader)              \
    class Class : public Base {                                     \
    public:                                                         \
        static Class* create() { return initialised(new Class()); } \
        std::string className() const override { return #Class; }   \
                                                                    \
    protected:                                                      \
        Class() = default;                                          \
    };                                                              \
    KQ_DECLARE_NODE_LOADER(Class, KindLoader)
