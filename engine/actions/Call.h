#pragma once
// Instants that call a function: Call without arguments, CallWithNode with the target.
// They retain nothing; what the function captures is the caller's to keep alive.

#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> function);
    Call* clone() const override { return create(m_function); }
    void update(float t) override;

protected:
    explicit Call(std::function<void()> function) : m_function(std::move(function)) {}

private:
    std::function<void()> m_function;
};

class CallWithNode : public InstantAction {
public:
    static CallWithNode* create(std::function<void(Node*)> function);
    CallWithNode* clone() const override { return create(m_function); }
    void update(float t) override;

protected:
    explicit CallWithNode(std::function<void(Node*)> function) : m_function(std::move(function)) {}

private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
