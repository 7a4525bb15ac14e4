#pragma once
#include <memory>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbStub;
class CDxfDocument;
class CDxfObject;

// Copies of a later version's entities into an R12 drawing, in the forms R12
// has: a lightweight polyline becomes a polyline with its vertices (bulges,
// widths, elevation, thickness, closed flag and direction kept); the kinds
// R12 has as they are; any other kind cannot be copied, so nothing is.
class AcDbR12Downgrade
{
public:
    // Why the entities (with their children and the blocks they draw with,
    // nested ones included) cannot be copied into an R12 drawing: a text
    // naming the first kind R12 cannot hold; empty when they all can be.
    static std::wstring Refusal(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities);
    // Whether the kind is copied into R12 in another form.
    static bool IsConverted(const CDxfObject& obj);

    // A lightweight polyline in R12's form, built in a document of its own
    // that holds any text as it is: the polyline, then its vertices.
    struct HeavyForm
    {
        std::unique_ptr<CDxfDocument> doc;
        CDxfObject* polyline = nullptr;
        std::vector<CDxfObject*> vertices;
    };
    static HeavyForm Polyline(const CDxfObject& lwpolyline);

private:
    static bool HoldsKind(const CDxfObject& obj);
};
