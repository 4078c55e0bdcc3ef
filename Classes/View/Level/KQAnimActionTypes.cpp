/*
 * Maps script type names to parsed action classes, and parsed actions to engine actions.
 * KQMakeAnimActionOfType hands out a blank object. Its Init must then read the JSON, building
 * child actions through KQAnimAction::Create, before DoCreateAction may be called. DoCreateAction
 * can be called again and again: each call evaluates the parameters afresh and returns an engine
 * action holding the resulting values, so one parsed script serves many runs. Names of nodes and
 * callbacks are looked up through the shared runtime at creation too, so the data frames must be
 * in place by then, not when the action plays.
 */
#include "KQAnimActionTypes.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>

#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "KQAnimActionParameter.h"
#include "KQAnimActionRuntime.h"
#include "KQCustomActions.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Delay.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintBy.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using Maker = std::function<std::shared_ptr<KQAnimActionBase>()>;

// Gives the classes one common factory signature, so that a single map can hold them all. Each
// call of the result makes a new object, which matters because Init stores the data of one script
// entry in it.
template <typename T>
Maker maker() {
    return [] { return std::make_shared<T>(); };
}

const std::map<std::string, Maker>& Types() {
    // Built on the first call, so no other static object can find it half made. Creation and the
    // name check both read this table, so an entry added here is known to both at once.
    static const std::map<std::string, Maker> types = {
        {"position", maker<KQAnimActionPosition>()},
        {"scale", maker<KQAnimActionScale>()},
        {"rotate", maker<KQAnimActionRotate>()},
        {"show", maker<KQAnimActionShow>()},
        {"hide", maker<KQAnimActionHide>()},
        {"removeSelf", maker<KQAnimActionRemoveSelf>()},
        {"zorder", maker<KQAnimActionZOrder>()},
        {"playCCBAnim", maker<KQAnimActionCCBAni>()},
        {"playCCBAnimWait", maker<KQAnimActionCCBAniAndWait>()},
        {"playParticle", maker<KQAnimActionParticle>()},
        {"callback", maker<KQAnimActionCallback>()},
        {"sound", maker<KQAnimActionSound>()},
        {"ref", maker<KQAnimActionRef>()},
        {"sequence", maker<KQAnimActionSequence>()},
        {"parallel", maker<KQAnimActionParallel>()},
        {"if", maker<KQAnimActionIf>()},
        {"delay", maker<KQAnimActionDelay>()},
        {"moveto", maker<KQAnimActionMoveTo>()},
        {"moveby", maker<KQAnimActionMoveBy>()},
        {"scaleto", maker<KQAnimActionScaleTo>()},
        {"scaleby", maker<KQAnimActionScaleBy>()},
        {"rotateto", maker<KQAnimActionRotateTo>()},
        {"rotateby", maker<KQAnimActionRotateBy>()},
        {"fadeto", maker<KQAnimActionFadeTo>()},
        {"skewto", maker<KQAnimActionSkewTo>()},
        {"skewby", maker<KQAnimActionSkewBy>()},
        {"bezierto", maker<KQAnimActionBezierTo>()},
        {"bezierby", maker<KQAnimActionBezierBy>()},
        {"tintto", maker<KQAnimActionTintTo>()},
        {"tintby", maker<KQAnimActionTintBy>()},
        {"jumpto", maker<KQAnimActionJumpTo>()},
        {"jumpby", maker<KQAnimActionJumpBy>()},
    };
    return types;
}

// The integer part, held to the int range (an expression may give inf or NaN).
int64_t IntegerPart(float value) {
    // Tested before the clamp, because fmin and fmax pass over a NaN and would turn it into the
    // limit. Here both NaN and infinity give 0, which "if" then takes as false.
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int32_t>::max());
    // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. A value such as -0.5 becomes 0
    // and counts as false where the result is tested against 0.
    return static_cast<int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

// A scale of one or two parameters times the object scale; one parameter scales both axes
// by orgScaleX.
engine::Point ScaleOf(const KQAnimActionSimple& action, size_t count, float orgX, float orgY) {
    // With orgX 0.5 and orgY 0.8, the single parameter 2 gives (1, 1), while the parameters 2 and
    // 3 give (1, 2.4).
    const float x = action.EvalParam(0);
    return count == 1 ? engine::Point{x * orgX, x * orgX}
                      : engine::Point{x * orgX, action.EvalParam(1) * orgY};
}

}  // namespace

// The object comes back before its Init, so it holds no script data yet. The caller has to check
// for null and then call Init.
std::shared_ptr<KQAnimActionBase> KQMakeAnimActionOfType(const std::string& type) {
    const auto found = Types().find(type);
    return found == Types().end() ? nullptr : found->second();
}

// The match is exact and minds case: "moveto" is a type, "moveTo" is not.
bool KQIsAnimActionType(const std::string& name) {
    return Types().count(name) != 0;
}

engine::Action* KQAnimActionPosition::DoCreateAction() {
    return engine::Place::create({EvalParam(0), EvalParam(1)});
}

engine::Action* KQAnimActionScale::DoCreateAction() {
    const engine::Point scale = ScaleOf(*this, ParamCount(), OrgScaleX(), OrgScaleY());
    // The scale is worked out now and captured by value, since the data frame it was read from may
    // be popped before the action plays. The target is known only when it plays, hence the null
    // test inside.
    return KQCallFuncAction::create([scale](KQCallFuncAction* self) {
        if (engine::Node* node = self->target()) {
            node->setScale(scale.x, scale.y);
        }
    });
}

engine::Action* KQAnimActionRotate::DoCreateAction() {
    const float degrees = EvalParam(0);
    // Split as for the scale: the angle is fixed at creation, the node is found when the action
    // runs.
    return KQCallFuncAction::create([degrees](KQCallFuncAction* self) {
        if (engine::Node* node = self->target()) {
            node->setRotation(degrees);
        }
    });
}

engine::Action* KQAnimActionShow::DoCreateAction() {
    return engine::Show::create();
}

engine::Action* KQAnimActionHide::DoCreateAction() {
    return engine::Hide::create();
}

engine::Action* KQAnimActionRemoveSelf::DoCreateAction() {
    // Without a parameter the flag is true, and the short circuit keeps EvalParam(0) from being
    // called on an empty list. A given value is truncated first, so 0.4 gives false.
    return engine::RemoveFromParent::create(ParamCount() == 0 || IntegerPart(EvalParam(0)) != 0);
}

engine::Action* KQAnimActionZOrder::DoCreateAction() {
    return KQSetZOrder::create(static_cast<int>(IntegerPart(EvalParam(0))));
}

engine::Action* KQAnimActionDelay::DoCreateAction() {
    return Eased(engine::Delay::create(Duration()));
}

engine::Action* KQAnimActionMoveTo::DoCreateAction() {
    return Eased(engine::MoveTo::create(Duration(), {EvalParam(0), EvalParam(1)}));
}

engine::Action* KQAnimActionMoveBy::DoCreateAction() {
    return Eased(engine::MoveBy::create(Duration(), {EvalParam(0), EvalParam(1)}));
}

engine::Action* KQAnimActionScaleTo::DoCreateAction() {
    const engine::Point scale = ScaleOf(*this, ParamCount(), OrgScaleX(), OrgScaleY());
    return Eased(engine::ScaleTo::create(Duration(), scale.x, scale.y));
}

engine::Action* KQAnimActionScaleBy::DoCreateAction() {
    const engine::Point scale = ScaleOf(*this, ParamCount(), OrgScaleX(), OrgScaleY());
    return Eased(engine::ScaleBy::create(Duration(), scale.x, scale.y));
}

engine::Action* KQAnimActionRotateTo::DoCreateAction() {
    return Eased(engine::RotateTo::create(Duration(), EvalParam(0)));
}

engine::Action* KQAnimActionRotateBy::DoCreateAction() {
    return Eased(engine::RotateBy::create(Duration(), EvalParam(0)));
}

engine::Action* KQAnimActionFadeTo::DoCreateAction() {
    // Only the low byte is kept, so values outside 0 to 255 wrap instead of stopping at the ends:
    // 256 gives 0, 300 gives 44 and -1 gives 255.
    return Eased(
        engine::FadeTo::create(Duration(), static_cast<uint8_t>(IntegerPart(EvalParam(0)) & 0xff)));
}

engine::Action* KQAnimActionSkewTo::DoCreateAction() {
    return Eased(engine::SkewTo::create(Duration(), EvalParam(0), EvalParam(1)));
}

engine::Action* KQAnimActionSkewBy::DoCreateAction() {
    return Eased(engine::SkewBy::create(Duration(), EvalParam(0), EvalParam(1)));
}

engine::Action* KQAnimActionBezierTo::DoCreateAction() {
    // Six parameters make three points in the order the engine action takes them: the two control
    // points first, then the end point.
    return Eased(engine::BezierTo::create(Duration(), {{EvalParam(0), EvalParam(1)},
                                                       {EvalParam(2), EvalParam(3)},
                                                       {EvalParam(4), EvalParam(5)}}));
}

engine::Action* KQAnimActionBezierBy::DoCreateAction() {
    return Eased(engine::BezierBy::create(Duration(), {{EvalParam(0), EvalParam(1)},
                                                       {EvalParam(2), EvalParam(3)},
                                                       {EvalParam(4), EvalParam(5)}}));
}

engine::Action* KQAnimActionTintTo::DoCreateAction() {
    // Wraps like the opacity of "fadeto": 256 gives 0 and -1 gives 255.
    auto byte = [this](size_t i) {
        return static_cast<uint8_t>(static_cast<uint32_t>(IntegerPart(EvalParam(i))) & 0xff);
    };
    return Eased(engine::TintTo::create(Duration(), {byte(0), byte(1), byte(2)}));
}

engine::Action* KQAnimActionTintBy::DoCreateAction() {
    // Signed, unlike the bytes of "tintto", because a change of colour may go down: -50 stays -50.
    auto delta = [this](size_t i) { return static_cast<int16_t>(IntegerPart(EvalParam(i))); };
    return Eased(engine::TintBy::create(Duration(), delta(0), delta(1), delta(2)));
}

engine::Action* KQAnimActionJumpTo::DoCreateAction() {
    // The fourth parameter is a whole number of jumps, so 2.9 gives 2.
    return Eased(engine::JumpTo::create(Duration(), {EvalParam(0), EvalParam(1)}, EvalParam(2),
                                        static_cast<int>(IntegerPart(EvalParam(3)))));
}

engine::Action* KQAnimActionJumpBy::DoCreateAction() {
    return Eased(engine::JumpBy::create(Duration(), {EvalParam(0), EvalParam(1)}, EvalParam(2),
                                        static_cast<int>(IntegerPart(EvalParam(3)))));
}

engine::Action* KQAnimActionCallback::DoCreateAction() {
    // Looked up at creation, so a missing callback is fatal here and not in the middle of an
    // animation. The callback and its values are copied into the lambda and no longer depend on
    // the frame.
    KQAnimActionData::Callback callback = m_pRuntime->GetCallback(m_strName);
    std::map<std::string, float> values = EvalParams();
    return KQCallFuncAction::create([callback, values](KQCallFuncAction*) { callback(values); });
}

engine::Action* KQAnimActionSound::DoCreateAction() {
    return KQPlaySound::create(ResolveName(m_strName), 0.02f);
}

void KQAnimActionParticle::Init(const std::string& type, const Json::Value& json,
                                KQAnimActionRuntime* runtime) {
    KQAnimActionNameParams::Init(type, json, runtime);
    // Element 1 of the array is the node name, which is why ParamIndex() starts the parameters at
    // element 2. Anything but a string leaves the name empty.
    const Json::Value& node = json[type][1];
    m_strNodeName = node.isString() ? node.asString() : std::string();
}

engine::Action* KQAnimActionParticle::DoCreateAction() {
    engine::ParticleSystem* system = KQParticleMan::LoadParticle(m_strName, nullptr, {0, 0}, true);
    const std::map<std::string, float> values = EvalParams();
    // Returns a pointer so that a value given as 0 differs from one not given: a "rotate" of 0 is
    // applied, a missing one leaves the loaded rotation alone. The pointers stay valid because the
    // map outlives their use.
    auto value = [&values](const char* name) -> const float* {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : &found->second;
    };
    engine::Point position = system->position();
    // Each coordinate is replaced on its own: with the system at (5, 12), a lone "pos0" of 40
    // gives (40, 12).
    if (const float* x = value("pos0")) {
        position.x = *x;
    }
    if (const float* y = value("pos1")) {
        position.y = *y;
    }
    system->setPosition(position);
    float scaleX = system->scaleX();
    float scaleY = system->scaleY();
    if (const float* x = value("scale0")) {
        scaleX = *x;
    }
    if (const float* y = value("scale1")) {
        scaleY = *y;
    }
    system->setScale(scaleX, scaleY);
    if (const float* degrees = value("rotate")) {
        system->setRotation(*degrees);
    }
    if (const float* z = value("zorder")) {
        system->setZOrder(static_cast<int>(IntegerPart(*z)));
    }
    return KQPlayParticle::create(m_pRuntime->GetNode(m_strNodeName), system);
}

void KQAnimActionRef::Init(const std::string& type, const Json::Value& json,
                           KQAnimActionRuntime* runtime) {
    KQAnimActionNameParams::Init(type, json, runtime);
    // Loaded now, so that a missing or circular reference fails when the file is read.
    if (!KQAnimActionChecking()) {
        // In checking mode nothing is loaded and the pointer stays null. That does no harm to
        // DoCreateAction, which goes by the name.
        m_pRefAction = runtime->LoadAction(m_strName);
    }
}

engine::Action* KQAnimActionRef::DoCreateAction() {
    // The parameters are evaluated before the call, so they read the caller's frames. The
    // referenced script then sees the results as variables of its own new frame.
    return m_pRuntime->GenerateAction(m_strName, EvalParams());
}

void KQAnimActionCCBAni::Init(const std::string& type, const Json::Value& json,
                              KQAnimActionRuntime* runtime) {
    KQAnimActionBase::Init(type, json, runtime);
    const Json::Value& body = ArrayBody(type, json);
    m_strNodeName = body[0].isString() ? body[0].asString() : std::string();
    m_strAnimName = body[1].isString() ? body[1].asString() : std::string();
}

engine::Action* KQAnimActionCCBAni::DoCreateAction() {
    engine::Node* node = m_pRuntime->GetNode(m_strNodeName);
    const std::string name = ResolveName(m_strAnimName);
    // A missing timeline gives an action that does nothing rather than null, because
    // CreateChildren treats a null child as fatal.
    if (!HasCCBAnimation(node, name)) {
        return KQDoNothing::create();
    }
    return KQPlayCCBAnimation::create(node, name);
}

engine::Action* KQAnimActionCCBAniAndWait::DoCreateAction() {
    engine::Node* node = m_pRuntime->GetNode(m_strNodeName);
    const std::string name = ResolveName(m_strAnimName);
    if (!HasCCBAnimation(node, name)) {
        QorLog("action %s not found", name.c_str());
        return engine::Spawn::create({KQDoNothing::create(), engine::Delay::create(0)});
    }
    // A Spawn lasts as long as its longest member, so the delay makes this one last at least the
    // timeline's length. With a timeline of 1.2 seconds, the next step of a sequence starts no
    // sooner than 1.2 seconds later.
    return engine::Spawn::create({KQPlayCCBAnimation::create(node, name),
                                  engine::Delay::create(GetCCBAnimationLength(node, name))});
}

void KQAnimActionList::Init(const std::string& type, const Json::Value& json,
                            KQAnimActionRuntime* runtime) {
    KQAnimActionBase::Init(type, json, runtime);
    const Json::Value& body = ArrayBody(type, json);
    // The children keep the order of the JSON array, which is the order in which "sequence" plays
    // them.
    for (const Json::Value& child : body) {
        m_vecChildren.push_back(KQAnimAction::Create(child, runtime));
    }
}

std::vector<engine::Action*> KQAnimActionList::CreateChildren() {
    std::vector<engine::Action*> actions;
    // An engine action keeps its target and progress in itself, so the same object listed twice
    // would disturb its own run. The set finds such a repeat before the list reaches the engine.
    std::set<engine::Action*> seen;
    for (const std::shared_ptr<KQAnimAction>& child : m_vecChildren) {
        engine::Action* action = child->CreateAction();
        if (!action) {
            KQAnimActionFail("create null action");
        }
        if (!seen.insert(action).second) {
            KQAnimActionFail("add action more than once");
        }
        actions.push_back(action);
    }
    return actions;
}

engine::Action* KQAnimActionSequence::DoCreateAction() {
    const std::vector<engine::Action*> actions = CreateChildren();
    // An empty list is no action; it lasts nothing.
    if (actions.empty()) {
        return KQDoNothing::create();
    }
    // Eased takes the list as a whole here, on top of what the children did for themselves when
    // they were created.
    return Eased(engine::Sequence::create(actions));
}

engine::Action* KQAnimActionParallel::DoCreateAction() {
    const std::vector<engine::Action*> actions = CreateChildren();
    if (actions.empty()) {
        return KQDoNothing::create();
    }
    return Eased(engine::Spawn::create(actions));
}

void KQAnimActionIf::Init(const std::string& type, const Json::Value& json,
                          KQAnimActionRuntime* runtime) {
    KQAnimActionSimple::Init(type, json, runtime);
    if (ParamCount() > 0) {
        m_mapLocalVars["if"] = m_vecParams[0];
    }
    const Json::Value& thenPart = json["then"];
    // A missing "then" fails while the file is read. An "else" that is missing or no object just
    // means there is no other branch, and m_pElse stays null.
    if (!thenPart.isObject()) {
        KQAnimActionFail("then part not an object");
    }
    m_pThen = KQAnimAction::Create(thenPart, runtime);
    if (const Json::Value& elsePart = json["else"]; elsePart.isObject()) {
        m_pElse = KQAnimAction::Create(elsePart, runtime);
    }
}

engine::Action* KQAnimActionIf::DoCreateAction() {
    // The condition is settled at creation, and only the chosen branch creates its actions. Since
    // it is truncated, 0.5 takes the "else" side just as 0 does.
    if (IntegerPart(EvalParam(0)) != 0) {
        return m_pThen->CreateAction();
    }
    return m_pElse ? m_pElse->CreateAction() : KQDoNothing::create();
}
