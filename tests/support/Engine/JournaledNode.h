#pragma once
// A node of any engine node class that notes its life-cycle calls and its destruction in a
// journal, as "<name> enter", "<name> entered", "<name> exiting", "<name> exit",
// "<name> cleanup" and "<name> destroyed". The journal must outlive the node (a fixture
// member, when the node may live until the tear-down).

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

template <class Base>
class Journaled : public Base {
public:
    Journaled(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    ~Journaled() override { note("destroyed"); }

    static Journaled* create(std::string name, std::vector<std::string>* journal) {
        return Base::initialised(new Journaled(std::move(name), journal));
    }

    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterFinished() override {
        note("entered");
        Base::onEnterFinished();
    }
    void onExitStarting() override {
        note("exiting");
        Base::onExitStarting();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

private:
    void note(const std::string& what) { m_journal->push_back(m_name + " " + what); }

    std::string m_name;
    std::vector<std::string>* m_journal;
};

}  // namespace testing_support
