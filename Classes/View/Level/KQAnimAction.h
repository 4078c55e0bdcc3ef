#pragma once
// A parsed action script: a tree of action objects, each selected by the first of its member
// names (in byte order) that is a type name, with its body, local variables ("var"),
// "duration", "ease" and "easerate". CreateAction builds a fresh engine action tree each
// time, evaluating every parameter against the runtime's data frames at that moment. A
// defect of the script is fatal (the scripts are the game's own data); Check finds the same
// defects without failing. Render thread only.
//
//   {"sequence": [{"moveto": ["$tox", "$toy"], "duration": 0.2, "ease": "easeout"},
//                 {"sound": ["switch"]}]}

#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
}

class KQAnimActionParameter;
class KQAnimActionRuntime;

enum KQAnimActionEaseType {
    KQ_EASE_LINEAR = 0,
    KQ_EASE_IN = 1,
    KQ_EASE_OUT = 2,
    KQ_EASE_INOUT = 3,
    KQ_EASE_BACKIN = 4,
    KQ_EASE_BACKOUT = 5,
    KQ_EASE_BACKINOUT = 6,
    KQ_EASE_BOUNCEIN = 7,
    KQ_EASE_BOUNCEOUT = 8,
    KQ_EASE_BOUNCEINOUT = 9,
};

class KQAnimAction {
public:
    // Fatal "KQAnimAction::Create: Animation json is not object" or "create an null action".
    static std::shared_ptr<KQAnimAction> Create(const Json::Value& json,
                                                KQAnimActionRuntime* runtime);
    // The first defect of the document, empty when it parses; references are not followed.
    static std::string Check(const Json::Value& json, KQAnimActionRuntime* runtime);
    virtual ~KQAnimAction() = default;

    virtual engine::Action* CreateAction() = 0;
};

class KQAnimActionBase : public KQAnimAction {
public:
    using ParameterPtr = std::shared_ptr<KQAnimActionParameter>;

    // Publishes the local variables in the top frame, then builds the type's action.
    engine::Action* CreateAction() override;
    virtual void Init(const std::string& type, const Json::Value& json,
                      KQAnimActionRuntime* runtime);
    virtual engine::Action* DoCreateAction() = 0;
    ParameterPtr ParseParam(const Json::Value& value);

protected:
    // The interval action wrapped in the ease, when one is set.
    engine::Action* Eased(engine::Action* action);
    float Duration() const;
    float OrgScaleX() const;
    float OrgScaleY() const;
    // The type's body; fatal "Root param is not array" when it is no array.
    static const Json::Value& ArrayBody(const std::string& type, const Json::Value& json);
    // A "#" name replaced by the string variable of that name; any other name as it is.
    std::string ResolveName(const std::string& name) const;

    KQAnimActionRuntime* m_pRuntime = nullptr;
    int m_iEaseType = KQ_EASE_LINEAR;
    ParameterPtr m_pEaseRate;
    ParameterPtr m_pDuration;
    std::map<std::string, ParameterPtr> m_mapLocalVars;
};

// The types whose body is a list of parameters, and "if".
class KQAnimActionSimple : public KQAnimActionBase {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    // Fatal "EvalParam: Out of range" beyond the list.
    float EvalParam(size_t index) const;
    void ResolveParameter(size_t index, const Json::Value& value);

protected:
    size_t ParamCount() const { return m_vecParams.size(); }
    std::vector<ParameterPtr> m_vecParams;
};

// The types whose body is a name and an object of named parameters.
class KQAnimActionNameParams : public KQAnimActionBase {
public:
    void Init(const std::string& type, const Json::Value& json,
              KQAnimActionRuntime* runtime) override;
    virtual size_t ParamIndex() const { return 1; }

protected:
    std::map<std::string, float> EvalParams() const;
    std::string m_strName;
    std::map<std::string, ParameterPtr> m_mapParams;
};

// A defect of a script: fatal with the message, or, while Check runs, the end of the check.
[[noreturn]] void KQAnimActionFail(const std::string& message);
// Whether Check is running (references are then not loaded).
bool KQAnimActionChecking();
