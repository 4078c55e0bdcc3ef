#pragma once
// The 32 action types of the scripts, by class. Parameter-list types read p0, p1, ... of their
// list; named-list types a name and named parameters; "playCCBAnim" and "playCCBAnimWait" a
// node name and a timeline name; "sequence" and "parallel" a list of actions; "if" its
// condition with "then" and "else". Scales are multiplied by the variables "orgScaleX" and
// "orgScaleY".

#include <memory>
#include <string>
#include <vector>

#include "KQAnimAction.h"

// The parsed action of the type name; null for a name that is no type.
std::shared_ptr<KQAnimActionBase> KQMakeAnimActionOfType(const std::string& type);
// Whether the member name is one of the type names.
bool KQIsAnimActionType(const std::string& name);

#define KQ_ANIM_ACTION_CLASS(Class, Base)          \
    class Class : public Base {                    \
    public:                                        \
        engine::Action* DoCreateAction() override; \
    };

KQ_ANIM_ACTION_CLASS(KQAnimActionPosition, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionScale, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionRotate, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionShow, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionHide, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionRemoveSelf, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionZOrder, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionDelay, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionMoveTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionMoveBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionScaleTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionScaleBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionRotateTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionRotateBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionFadeTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionSkewTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionSkewBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionBezierTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionBezierBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionTintTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionTintBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionJumpTo, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionJumpBy, KQAnimActionSimple)
KQ_ANIM_ACTION_CLASS(KQAnimActionCallback, KQAnimActionNameParams)
KQ_ANIM_ACTION_CLASS(KQAnimActionSound, KQAnimActionNameParams)

#undef KQ_ANIM_ACTION_CLASS

class KQAnimActionParticle : public KQAnimActionNameParams {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    size_t ParamIndex() const override { return 2; }
    engine::Action* DoCreateAction() override;

private:
    std::string m_strNodeName;
};

class KQAnimActionRef : public KQAnimActionNameParams {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    engine::Action* DoCreateAction() override;

private:
    std::shared_ptr<KQAnimAction> m_pRefAction;
};

class KQAnimActionCCBAni : public KQAnimActionBase {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    engine::Action* DoCreateAction() override;

protected:
    std::string m_strNodeName;
    std::string m_strAnimName;
};

class KQAnimActionCCBAniAndWait : public KQAnimActionCCBAni {
public:
    engine::Action* DoCreateAction() override;
};

// "sequence" and "parallel".
class KQAnimActionList : public KQAnimActionBase {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;

protected:
    // The children's actions in order; fatal for a null or repeated one.
    std::vector<engine::Action*> CreateChildren();
    std::vector<std::shared_ptr<KQAnimAction>> m_vecChildren;
};

class KQAnimActionSequence : public KQAnimActionList {
public:
    engine::Action* DoCreateAction() override;
};

class KQAnimActionParallel : public KQAnimActionList {
public:
    engine::Action* DoCreateAction() override;
};

class KQAnimActionIf : public KQAnimActionSimple {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    engine::Action* DoCreateAction() override;

private:
    std::shared_ptr<KQAnimAction> m_pThen;
    std::shared_ptr<KQAnimAction> m_pElse;
};
