/*
 * Parses a JSON script into action objects and later builds engine actions from them. Parsing
 * picks the type from the member names, and Init reads the shared members before the type's own
 * body. Parameters are stored as constants or compiled expressions, so CreateAction can publish
 * the local variables and evaluate anew for every build of the same object. Defects go through
 * KQAnimActionFail, which is fatal, or throws back to Check while the shared checking flag is set.
 */
#include "KQAnimAction.h"

#include <cmath>

#include "KQAnimActionParameter.h"
#include "KQAnimActionRuntime.h"
#include "KQAnimActionTypes.h"
#include "engine/actions/Eased.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Thrown by KQAnimActionFail and caught in Check, so that a defect deep in nested Init calls
// unwinds the whole parse in one step.
struct ScriptDefect {
    std::string message;
};

// One plain flag for the whole process, without a lock; it decides whether a defect throws or is
// fatal, and how ParseParam compiles text.
bool& Checking() {
    static bool checking = false;
    return checking;
}

// Keys are matched exactly, so "easein" is found while "easeIn" ends in "Unknown ease type".
const std::map<std::string, int>& EaseNames() {
    static const std::map<std::string, int> names = {
        {"linear", KQ_EASE_LINEAR},       {"easein", KQ_EASE_IN},
        {"easeout", KQ_EASE_OUT},         {"easeinout", KQ_EASE_INOUT},
        {"backin", KQ_EASE_BACKIN},       {"backout", KQ_EASE_BACKOUT},
        {"backinout", KQ_EASE_BACKINOUT}, {"bouncein", KQ_EASE_BOUNCEIN},
        {"bounceout", KQ_EASE_BOUNCEOUT}, {"bounceinout", KQ_EASE_BOUNCEINOUT},
    };
    return names;
}

constexpr float kDefaultEaseRate = 2;

// Names the factory does not know give null and are passed over, which is how members such as
// "duration" may stand beside the type. With two type names in one object, the first in byte order
// wins and the other is not parsed.
std::shared_ptr<KQAnimAction> Parse(const Json::Value& json, KQAnimActionRuntime* runtime) {
    if (!json.isObject()) {
        KQAnimActionFail("KQAnimAction::Create: Animation json is not object");
    }
    for (const std::string& name : json.getMemberNames()) {
        if (std::shared_ptr<KQAnimActionBase> action = KQMakeAnimActionOfType(name)) {
            action->Init(name, json, runtime);
            return action;
        }
    }
    // Reached when no member names a type, the empty object {} included.
    KQAnimActionFail("create an null action");
}

std::string StringOrEmpty(const Json::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

// Both ways out leave the function, so callers need no return after it and may rely on the
// condition they tested.
void KQAnimActionFail(const std::string& message) {
    if (Checking()) {
        throw ScriptDefect{message};
    }
    QOR_FATAL(message);
}

bool KQAnimActionChecking() {
    return Checking();
}

std::shared_ptr<KQAnimAction> KQAnimAction::Create(const Json::Value& json,
                                                   KQAnimActionRuntime* runtime) {
    return Parse(json, runtime);
}

// Runs the same parse as Create and drops the resulting tree; the message of the first defect is
// all that is kept.
std::string KQAnimAction::Check(const Json::Value& json, KQAnimActionRuntime* runtime) {
    Checking() = true;
    std::string defect;
    try {
        Parse(json, runtime);
    } catch (const ScriptDefect& fault) {
        defect = fault.message;
    }
    // Reached with and without a defect, since the handler falls through. A flag left set would
    // make the next defect outside Check throw with nothing to catch it.
    Checking() = false;
    return defect;
}

// Variables are evaluated in name order and set one by one, so a later name can read an earlier
// one: with "a": 2 and "b": "$a * 3", b becomes 6. They stay in the top frame after the build,
// where actions built later under that frame see them too.
engine::Action* KQAnimActionBase::CreateAction() {
    for (const auto& [name, parameter] : m_mapLocalVars) {
        m_pRuntime->GetTopFrame()->SetVar(name, parameter->Eval());
    }
    return DoCreateAction();
}

void KQAnimActionBase::Init(const std::string&, const Json::Value& json,
                            KQAnimActionRuntime* runtime) {
    if (!json.isObject()) {
        KQAnimActionFail("Root is not object");
    }
    // Must precede the first ParseParam, which hands this pointer to the parameter it creates.
    m_pRuntime = runtime;
    if (const Json::Value& vars = json["var"]; vars.isObject()) {
        for (const std::string& name : vars.getMemberNames()) {
            m_mapLocalVars[name] = ParseParam(vars[name]);
        }
    }
    // Without a duration the pointer stays null, which Duration reads as 0.
    if (const Json::Value& duration = json["duration"]; !duration.isNull()) {
        m_pDuration = ParseParam(duration);
    }
    // An ease that is not a string is ignored and leaves the action linear; an unknown string is a
    // defect.
    if (const Json::Value& ease = json["ease"]; ease.isString()) {
        const auto found = EaseNames().find(ease.asString());
        if (found == EaseNames().end()) {
            KQAnimActionFail("Unknown ease type");
        }
        m_iEaseType = found->second;
    }
    // The rate is set on every path, even for linear actions, so Eased can use it without a null
    // test.
    const Json::Value& rate = json["easerate"];
    m_pEaseRate =
        rate.isNull() ? KQAnimActionParameter::Create(kDefaultEaseRate, runtime) : ParseParam(rate);
}

// Booleans become 1 or 0, numbers become constants and strings become expressions; null, arrays
// and objects are defects.
KQAnimActionBase::ParameterPtr KQAnimActionBase::ParseParam(const Json::Value& value) {
    if (value.isBool()) {
        return KQAnimActionParameter::Create(value.asBool() ? 1.0f : 0.0f, m_pRuntime);
    }
    if (value.isNumeric()) {
        return KQAnimActionParameter::Create(value.asFloat(), m_pRuntime);
    }
    if (!value.isString()) {
        KQAnimActionFail("param must be number or string");
    }
    // Create makes a compile error fatal inside the parameter, where Check could not catch it.
    // Compile returns the error text instead, and that becomes the message of the defect.
    if (Checking()) {
        auto parameter = std::make_shared<KQAnimActionParameterExprtk>(m_pRuntime);
        const std::string error = parameter->Compile(value.asString());
        if (!error.empty()) {
            KQAnimActionFail(error);
        }
        return parameter;
    }
    return KQAnimActionParameter::Create(value.asString(), m_pRuntime);
}

// The action must not be null. Linear or zero-length actions come back unwrapped; otherwise the
// rate is evaluated now and stays fixed for this build.
engine::Action* KQAnimActionBase::Eased(engine::Action* action) {
    if (m_iEaseType == KQ_EASE_LINEAR || action->duration() <= 0) {
        return action;
    }
    // Indexed by m_iEaseType, so the order must follow KQAnimActionEaseType: KQ_EASE_BACKOUT is 5
    // and picks the sixth entry, BackOut. A new enum value needs its entry at the same position.
    static constexpr engine::Ease kEases[] = {engine::Ease::Linear,    engine::Ease::In,
                                              engine::Ease::Out,       engine::Ease::InOut,
                                              engine::Ease::BackIn,    engine::Ease::BackOut,
                                              engine::Ease::BackInOut, engine::Ease::BounceIn,
                                              engine::Ease::BounceOut, engine::Ease::BounceInOut};
    return engine::Eased::create(action, kEases[m_iEaseType], m_pEaseRate->Eval());
}

float KQAnimActionBase::Duration() const {
    // A duration that is no number or below 0 would stall or reverse the engine's clock.
    const float seconds = m_pDuration ? m_pDuration->Eval() : 0.0f;
    // "inf" and -0.5 both give 0, while 0.2 passes unchanged.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// Searches the whole frame stack, so a frame above the base, or a script's own "var", can override
// the board's scale for a build.
float KQAnimActionBase::OrgScaleX() const {
    return m_pRuntime->GetVar("orgScaleX");
}

float KQAnimActionBase::OrgScaleY() const {
    return m_pRuntime->GetVar("orgScaleY");
}

// The reference points into the caller's document and must not outlive it. A missing member reads
// as null, so it fails the same test.
const Json::Value& KQAnimActionBase::ArrayBody(const std::string& type, const Json::Value& json) {
    const Json::Value& body = json[type];
    if (!body.isArray()) {
        KQAnimActionFail("Root param is not array");
    }
    return body;
}

// The "#" stays in the lookup key because SetStringVar stores it there. The lookup happens at the
// call, and an undefined name is fatal.
std::string KQAnimActionBase::ResolveName(const std::string& name) const {
    if (!name.empty() && name[0] == '#') {
        return m_pRuntime->GetStringVar(name);
    }
    return name;
}

// The base part comes first because ParseParam needs the runtime. Parameters are appended in body
// order, so body[i] is later EvalParam(i); Init must therefore run once per object.
void KQAnimActionSimple::Init(const std::string& type, const Json::Value& json,
                              KQAnimActionRuntime* runtime) {
    KQAnimActionBase::Init(type, json, runtime);
    const Json::Value& body = ArrayBody(type, json);
    for (Json::ArrayIndex i = 0; i < body.size(); ++i) {
        ResolveParameter(i, body[i]);
    }
}

// Init sets no minimum length, so a list that is too short is noticed here: with two parameters,
// index 2 fails.
float KQAnimActionSimple::EvalParam(size_t index) const {
    if (index >= m_vecParams.size()) {
        KQAnimActionFail("EvalParam: Out of range");
    }
    return m_vecParams[index]->Eval();
}

void KQAnimActionSimple::ResolveParameter(size_t, const Json::Value& value) {
    m_vecParams.push_back(ParseParam(value));
}

// An empty body is accepted and leaves the name and the parameters empty. A first element that is
// no string gives an empty name.
void KQAnimActionNameParams::Init(const std::string& type, const Json::Value& json,
                                  KQAnimActionRuntime* runtime) {
    KQAnimActionBase::Init(type, json, runtime);
    const Json::Value& body = ArrayBody(type, json);
    if (body.empty()) {
        return;
    }
    m_strName = StringOrEmpty(body[0]);
    // An index past the end yields null, which the next test treats as having no parameters.
    const Json::Value& params = body[static_cast<Json::ArrayIndex>(ParamIndex())];
    if (!params.isObject()) {
        return;
    }
    for (const std::string& name : params.getMemberNames()) {
        const Json::Value& value = params[name];
        if (value.isArray()) {
            // Arrays are flattened into numbered names: "pos": [3, 4] becomes pos0 = 3 and pos1 =
            // 4. A separate member "pos0" sorts after "pos" and would replace the first of them.
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                m_mapParams[name + std::to_string(i)] = ParseParam(value[i]);
            }
        } else {
            m_mapParams[name] = ParseParam(value);
        }
    }
}

// The result holds plain numbers, so later changes to the frames do not reach a map already handed
// out.
std::map<std::string, float> KQAnimActionNameParams::EvalParams() const {
    std::map<std::string, float> values;
    for (const auto& [name, parameter] : m_mapParams) {
        values[name] = parameter->Eval();
    }
    return values;
}
