/*
 * Chooses the class that will view a stub's tags, from the stub's kind and its DXF type, by a
 * linear search of three fixed tables. A type missing from its kind's table falls back to that
 * kind's base class: AcDbSymbolTableRecord, AcDbEntity or AcDbObject. Table stubs always get
 * AcDbSymbolTable. Several types share one class; SOLID, TRACE and 3DFACE all become AcDbSolid.
 * The schema lists feed AcDbObjectStore's name references, and MayHoldStray asks each entity
 * schema whether a code is unclaimed in a subclass.
 */
#include <acdb/AcDbObjectFactory.h>

#include <acdb/AcDbArc.h>
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbAttributeDefinition.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbCircle.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbDimStyleTableRecord.h>
#include <acdb/AcDbDimension.h>
#include <acdb/AcDbEllipse.h>
#include <acdb/AcDbFcf.h>
#include <acdb/AcDbGroup.h>
#include <acdb/AcDbHatch.h>
#include <acdb/AcDbHeavyPolyline.h>
#include <acdb/AcDbHelix.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLeader.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbMLeader.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbMline.h>
#include <acdb/AcDbOle2Frame.h>
#include <acdb/AcDbPoint.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbProxyEntity.h>
#include <acdb/AcDbRasterImage.h>
#include <acdb/AcDbSection.h>
#include <acdb/AcDbShape.h>
#include <acdb/AcDbSolid.h>
#include <acdb/AcDbSpline.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSubDMesh.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <acdb/AcDbViewTableRecord.h>
#include <acdb/AcDbViewportTableRecord.h>
#include <acdb/AcDbVertex.h>
#include <acdb/AcDbViewport.h>
#include <dxf/CDxfObject.h>

#include <array>
#include <string_view>

namespace
{
using Maker = std::unique_ptr<AcDbObject> (*)();

// One instantiation per class gives a plain function with no captures, so its address converts to
// Maker and the tables stay constant data.
template <class T>
std::unique_ptr<AcDbObject> Make()
{
    return std::make_unique<T>();
}

// The type is compared exactly with string_view equality, so matching is case-sensitive: "line"
// finds no row.
struct ClassOfType
{
    std::string_view type;
    Maker make;
};

// Searched only for stubs of kind kEntity. Each type appears once, so row order affects only
// search time. Aliases share a class: IMAGE and WIPEOUT give AcDbRasterImage, and INSERT and
// ACAD_TABLE give AcDbBlockReference.
const std::array kEntities = {
    ClassOfType{"LINE", Make<AcDbLine>},
    ClassOfType{"POINT", Make<AcDbPoint>},
    ClassOfType{"CIRCLE", Make<AcDbCircle>},
    ClassOfType{"ARC", Make<AcDbArc>},
    ClassOfType{"ELLIPSE", Make<AcDbEllipse>},
    ClassOfType{"SPLINE", Make<AcDbSpline>},
    ClassOfType{"LWPOLYLINE", Make<AcDbPolyline>},
    ClassOfType{"POLYLINE", Make<AcDbHeavyPolyline>},
    ClassOfType{"VERTEX", Make<AcDbVertex>},
    ClassOfType{"SOLID", Make<AcDbSolid>},
    ClassOfType{"TRACE", Make<AcDbSolid>},
    ClassOfType{"3DFACE", Make<AcDbSolid>},
    ClassOfType{"HATCH", Make<AcDbHatch>},
    ClassOfType{"TEXT", Make<AcDbText>},
    ClassOfType{"MTEXT", Make<AcDbMText>},
    ClassOfType{"ATTDEF", Make<AcDbAttributeDefinition>},
    ClassOfType{"ATTRIB", Make<AcDbAttribute>},
    ClassOfType{"INSERT", Make<AcDbBlockReference>},
    ClassOfType{"ACAD_TABLE", Make<AcDbBlockReference>},
    ClassOfType{"DIMENSION", Make<AcDbDimension>},
    ClassOfType{"VIEWPORT", Make<AcDbViewport>},
    ClassOfType{"IMAGE", Make<AcDbRasterImage>},
    ClassOfType{"WIPEOUT", Make<AcDbRasterImage>},
    ClassOfType{"MLINE", Make<AcDbMline>},
    ClassOfType{"ARC_DIMENSION", Make<AcDbDimension>},
    ClassOfType{"LARGE_RADIAL_DIMENSION", Make<AcDbDimension>},
    ClassOfType{"LEADER", Make<AcDbLeader>},
    ClassOfType{"MULTILEADER", Make<AcDbMLeader>},
    ClassOfType{"MLEADER", Make<AcDbMLeader>},
    ClassOfType{"ACAD_PROXY_ENTITY", Make<AcDbProxyEntity>},
    ClassOfType{"HELIX", Make<AcDbHelix>},
    ClassOfType{"MESH", Make<AcDbSubDMesh>},
    ClassOfType{"TOLERANCE", Make<AcDbFcf>},
    ClassOfType{"OLE2FRAME", Make<AcDbOle2Frame>},
    ClassOfType{"SHAPE", Make<AcDbShape>},
    ClassOfType{"SECTIONOBJECT", Make<AcDbSection>},
};

// Searched only for kRecord stubs. BLOCK maps to the same class as BLOCK_RECORD, so a BLOCK entity
// that stands as a block's record is still viewed as a block table record.
const std::array kRecords = {
    ClassOfType{"LAYER", Make<AcDbLayerTableRecord>},
    ClassOfType{"LTYPE", Make<AcDbLinetypeTableRecord>},
    ClassOfType{"STYLE", Make<AcDbTextStyleTableRecord>},
    ClassOfType{"DIMSTYLE", Make<AcDbDimStyleTableRecord>},
    ClassOfType{"VPORT", Make<AcDbViewportTableRecord>},
    ClassOfType{"VIEW", Make<AcDbViewTableRecord>},
    ClassOfType{"BLOCK_RECORD", Make<AcDbBlockTableRecord>},
    ClassOfType{"BLOCK", Make<AcDbBlockTableRecord>},
};

// Searched for every kind other than table, record and entity. DICTIONARY and ACDBDICTIONARYWDFLT
// share AcDbDictionary.
const std::array kObjects = {
    ClassOfType{"DICTIONARY", Make<AcDbDictionary>},
    ClassOfType{"ACDBDICTIONARYWDFLT", Make<AcDbDictionary>},
    ClassOfType{"LAYOUT", Make<AcDbLayout>},
    ClassOfType{"PLOTSETTINGS", Make<AcDbPlotSettings>},
    ClassOfType{"GROUP", Make<AcDbGroup>},
};

// The first row whose type matches wins. A nullptr result is Create's signal to use the kind's
// fallback class.
template <size_t N>
Maker Find(const std::array<ClassOfType, N>& table, std::string_view type)
{
    for (const ClassOfType& entry : table)
        if (entry.type == type)
            return entry.make;
    return nullptr;
}
}

const std::vector<const AcDbSchema*>& AcDbObjectFactory::EntitySchemas()
{
    // Built on the first call and returned by reference afterwards, so every caller sees the same
    // pointers. MayHoldStray and the store's name references consider only the schemas listed
    // here.
    static const std::vector<const AcDbSchema*> schemas = {
        &AcDbEntity::schema(),    &AcDbLine::schema(),          &AcDbPoint::schema(),
        &AcDbCircle::schema(),    &AcDbArc::schema(),           &AcDbEllipse::schema(),
        &AcDbSpline::schema(),    &AcDbPolyline::schema(),      &AcDbHeavyPolyline::schema(),
        &AcDbVertex::schema(),    &AcDbSolid::schema(),         &AcDbHatch::schema(),
        &AcDbText::schema(),      &AcDbMText::schema(),         &AcDbAttributeDefinition::schema(),
        &AcDbAttribute::schema(), &AcDbBlockReference::schema(), &AcDbDimension::schema(),
        &AcDbViewport::schema(),  &AcDbLeader::schema()};
    return schemas;
}

// All schemas are checked before answering true, but any schema that ranks the code answers false
// at once, whatever the order. If two applicable schemas describe the subclass and neither ranks
// the code, the answer is true. If no applicable schema describes the subclass, described stays
// false and so does the answer.
bool AcDbObjectFactory::MayHoldStray(std::string_view type, std::string_view subclass, int code)
{
    bool described = false;
    for (const AcDbSchema* schema : EntitySchemas())
    {
        if (!schema->AppliesTo(type) || !schema->Describes(subclass))
            continue;
        if (schema->Rank(subclass, code) >= 0)
            return false;
        described = true;
    }
    return described;
}

// Unlike EntitySchemas, this builds a new vector on every call.
std::vector<const AcDbSchema*> AcDbObjectFactory::RecordSchemas()
{
    return {&AcDbLayerTableRecord::schema(),    &AcDbLinetypeTableRecord::schema(),
            &AcDbTextStyleTableRecord::schema(), &AcDbDimStyleTableRecord::schema(),
            &AcDbViewportTableRecord::schema(), &AcDbBlockTableRecord::schema()};
}

std::unique_ptr<AcDbObject> AcDbObjectFactory::Create(const AcDbStub& stub)
{
    // The tags are read before the kind is looked at, so every stub passed in must carry tags, a
    // table's included.
    std::string_view type = stub.GetTags()->GetType();
    Maker make = nullptr;
    switch (stub.GetKind())
    {
    // A table's class does not depend on its type.
    case AcDbStub::kTable: return Make<AcDbSymbolTable>();
    case AcDbStub::kRecord:
        make = Find(kRecords, type);
        return make ? make() : Make<AcDbSymbolTableRecord>();
    case AcDbStub::kEntity:
        make = Find(kEntities, type);
        return make ? make() : Make<AcDbEntity>();
    // Covers kObject and any other kind value.
    default:
        make = Find(kObjects, type);
        return make ? make() : Make<AcDbObject>();
    }
}
