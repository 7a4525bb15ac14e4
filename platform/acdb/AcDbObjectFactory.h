#pragma once
#include <memory>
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
    static std::vector<const AcDbSchema*> EntitySchemas();
    // The schemas of the symbol table record classes.
    static std::vector<const AcDbSchema*> RecordSchemas();
};
