/*
 * Holds a script parameter as a constant or as an expression compiled with muParser. Compile
 * collects the "$" names, rewrites the text into identifiers the parser accepts and binds every
 * name to a slot. Eval then refills the slots from the runtime's frames and runs the compiled
 * expression, so a parameter follows the variables without being compiled again.
 */
#include "KQAnimActionParameter.h"

#include <muParser.h>

#include <cctype>
#include <limits>

#include "KQAnimActionRuntime.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// The cast matters where char is signed: a negative value passed to isalnum is undefined
// behaviour.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The names written after "$": letters, digits and underscores; a "$" inside a name is
// skipped and the name goes on.
std::map<std::string, double> CollectNames(const std::string& text) {
    // For "$cellWidth / 2 + $gap" the result is cellWidth and gap; the space closes the first
    // name, and the digit 2 is skipped because no name is open.
    std::map<std::string, double> names;
    bool open = false;
    std::string name;
    for (char c : text) {
        if (c == '$') {
            open = true;
            continue;
        }
        if (!open) {
            continue;
        }
        if (IsNameChar(c)) {
            name += c;
        } else {
            // A repeated name keeps its one slot, so "$a + $a" needs a single lookup per
            // evaluation.
            names.emplace(name, 0.0);
            name.clear();
            open = false;
        }
    }
    // A name that runs to the end of the text has no following character to close it.
    if (open) {
        names.emplace(name, 0.0);
    }
    return names;
}

}  // namespace

std::shared_ptr<KQAnimActionParameter> KQAnimActionParameter::Create(float value,
                                                                     KQAnimActionRuntime* runtime) {
    auto parameter = std::make_shared<KQAnimActionParameterExprtk>(runtime);
    parameter->Set(value);
    return parameter;
}

std::shared_ptr<KQAnimActionParameter> KQAnimActionParameter::Create(const std::string& expression,
                                                                     KQAnimActionRuntime* runtime) {
    auto parameter = std::make_shared<KQAnimActionParameterExprtk>(runtime);
    parameter->Set(expression);
    return parameter;
}

KQAnimActionParameterExprtk::KQAnimActionParameterExprtk(KQAnimActionRuntime* runtime)
    : m_pRuntime(runtime) {}

// Defined here because the header only declares mu::Parser, and unique_ptr needs the complete type
// to delete it.
KQAnimActionParameterExprtk::~KQAnimActionParameterExprtk() = default;

void KQAnimActionParameterExprtk::Set(float value) {
    m_fConstant = value;
    m_bIsExpression = false;
}

// The rewritten text is put into the error context, as the parser's message refers to that form
// and not to the script's.
void KQAnimActionParameterExprtk::Set(const std::string& expression) {
    const std::string error = Compile(expression);
    if (!error.empty()) {
        QOR_CONTEXT().print_current_val(m_strRewritten, "strExprWithoutDollar");
        AbortWithError(error);
    }
}

// "$tox + 1" becomes "Vtox + 1", with the slot "tox" bound to the variable Vtox. Slots start at 0,
// so the trial evaluation does not touch the runtime.
std::string KQAnimActionParameterExprtk::Compile(const std::string& expression) {
    m_bIsExpression = true;
    m_mapSlots = CollectNames(expression);
    m_strRewritten = expression;
    for (char& c : m_strRewritten) {
        if (c == '$') {
            c = 'V';
        }
    }
    m_pParser = std::make_unique<mu::Parser>();
    try {
        m_pParser->DefineConst("pi", 3.14159265358979323846);
        m_pParser->DefineConst("epsilon", 0.000001);
        m_pParser->DefineConst("inf", std::numeric_limits<double>::infinity());
        // The parser keeps the address of the slot. Map entries do not move, so Eval can write new
        // values in place; replacing m_mapSlots without building a new parser would leave it
        // reading freed memory.
        for (auto& [name, slot] : m_mapSlots) {
            m_pParser->DefineVar("V" + name, &slot);
        }
        m_pParser->SetExpr(m_strRewritten);
        // The library parses at the first evaluation; without a variable factory an unknown
        // identifier fails here.
        m_pParser->Eval();
    } catch (const mu::Parser::exception_type& error) {
        // An empty result means success, so an error without text must be given one.
        return error.GetMsg().empty() ? "the expression does not compile" : error.GetMsg();
    }
    return {};
}

// Slots are refreshed on every call, and a name that no frame holds counts as 0. The parser
// computes in double, and the result is narrowed to float at the end.
float KQAnimActionParameterExprtk::Eval() {
    if (!m_bIsExpression) {
        return m_fConstant;
    }
    for (auto& [name, slot] : m_mapSlots) {
        slot = m_pRuntime->GetVar(name.c_str());
    }
    return static_cast<float>(m_pParser->Eval());
}
