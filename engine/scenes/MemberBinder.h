#pragma once
// What an object named as a member's target ("root" or "owner") implements to be handed the
// node: target is the object asked, so a class forwarding to helpers can tell who asked.
// The answer says whether the node was assigned; either answer is normal.

#include <string>

namespace engine {

class Node;
class Object;

class MemberBinder {
public:
    virtual ~MemberBinder() = default;
    virtual bool bindMember(Object* target, const std::string& name, Node* node) = 0;
};

}  // namespace engine
