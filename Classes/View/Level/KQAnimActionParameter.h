#pragma once
// A parameter of a scripted action: a constant, or an arithmetic expression over variables
// written "$name", compiled once by Set and evaluated against the runtime's data frames by
// Eval. Render thread only.
//
//   auto p = KQAnimActionParameter::Create("$cellWidth / 2 + 1", runtime);
//   float x = p->Eval();   // 65 with cellWidth 128

#include <map>
#include <memory>
#include <string>

namespace mu {
class Parser;
}

class KQAnimActionRuntime;

class KQAnimActionParameter {
public:
    static std::shared_ptr<KQAnimActionParameter> Create(float value, KQAnimActionRuntime* runtime);
    // A text that does not compile is fatal.
    static std::shared_ptr<KQAnimActionParameter> Create(const std::string& expression,
                                                         KQAnimActionRuntime* runtime);
    virtual ~KQAnimActionParameter() = default;

    virtual void Set(const std::string& expression) = 0;
    virtual void Set(float value) = 0;
    virtual float Eval() = 0;
};

class KQAnimActionParameterExprtk : public KQAnimActionParameter {
public:
    explicit KQAnimActionParameterExprtk(KQAnimActionRuntime* runtime);
    ~KQAnimActionParameterExprtk() override;

    void Set(const std::string& expression) override;
    void Set(float value) override;
    float Eval() override;

    // Compiles the text without failing: the expression library's error text, empty when it
    // compiled. Set uses it and makes a failure fatal.
    std::string Compile(const std::string& expression);
    // The names (without "$") the expression reads, one slot each.
    const std::map<std::string, double>& GetSlots() const { return m_mapSlots; }

private:
    KQAnimActionRuntime* m_pRuntime;
    float m_fConstant = 0;
    bool m_bIsExpression = false;
    // The expression library computes in double; each slot carries a float variable's value.
    std::map<std::string, double> m_mapSlots;
    std::string m_strRewritten;
    std::unique_ptr<mu::Parser> m_pParser;
};
