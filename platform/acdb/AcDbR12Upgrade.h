#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class AcDbDatabase;
class AcDbStub;
class CDxfObject;

// Copies of an R12 drawing's objects in a later version's form: R12 objects
// have no subclass markers, which later readers need to tell their values
// apart. The kinds the database types (and the records they name) get their
// markers where AutoCAD writes them; other kinds cannot be upgraded.
class AcDbR12Upgrade
{
public:
    // Why the entities (with their attributes or vertices and the blocks
    // and dimension styles they draw with, nested ones included) cannot be
    // upgraded: a text that names the first kind that cannot; empty when
    // they all can.
    static std::wstring Refusal(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities);
    // One tag of the later form: a subclass marker, or the R12 object's tag
    // at index.
    struct Step
    {
        const char* marker;
        size_t index;
    };
    // The later form of an R12 object's tags after its type, handle and
    // owner: markers and its other tags, in the order AutoCAD writes them;
    // a kind it does not know keeps its order without markers.
    static std::vector<Step> Plan(const CDxfObject& from);

private:
    static std::wstring KindRefusal(const CDxfObject& obj);
};
