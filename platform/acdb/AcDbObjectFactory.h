#pragma once
#include <memory>
#include <string_view>
#include <vector>

class AcDbObject;
class AcDbSchema;
class AcDbStub;

// The class that views a stub's tags, chosen by the DXF type and by what the
// stub stands for: an unknown entity is still an AcDbEntity, an unknown
// object an AcDbObject, and an R12 BLOCK that serves as a block record is
// one.
class AcDbObjectFactory
{
public:
    static std::unique_ptr<AcDbObject> Create(const AcDbStub& stub);
    // The schemas of the entity classes, AcDbEntity's first.
    static const std::vector<const AcDbSchema*>& EntitySchemas();
    // Whether an entity of the type may hold a stray value (see AcDbField)
    // of that code in the subclass: one of the type's schemas carries the
    // subclass and none of them gives the code a meaning of its own there.
    // A subclass no schema carries (a table's, a multileader's) is never
    // taken: what its codes mean is not known here.
    static bool MayHoldStray(std::string_view type, std::string_view subclass, int code);
    // The schemas of the symbol table record classes.
    static std::vector<const AcDbSchema*> RecordSchemas();
};
