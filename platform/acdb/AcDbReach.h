#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class AcDbStub;

// The walk over what entities bring along when they are copied into a
// drawing of another version: each entity, its children, and whatever the
// look names (the blocks and styles the entities draw with), nested ones
// included, each once; erased objects are left out.
class AcDbReach
{
public:
    explicit AcDbReach(const std::vector<AcDbStub*>& entities);
    virtual ~AcDbReach() = default;

    // Adds an object the walk reaches; nullptr, an erased or a seen one is
    // passed over.
    void Visit(const AcDbStub* stub);
    // Looks at every object reached, then at its children, until the look
    // gives a text: that text, or empty when the look never does.
    std::wstring FirstRefusal(const std::function<std::wstring(const AcDbStub&)>& look);

private:
    std::vector<const AcDbStub*> m_work;
    std::unordered_set<const AcDbStub*> m_seen;
};
