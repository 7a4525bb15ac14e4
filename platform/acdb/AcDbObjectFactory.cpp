#include "AcDbObjectFactory.h"

#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbAttributeDefinition.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCircle.h"
#include "AcDbDictionary.h"
#include "AcDbDimStyleTableRecord.h"
#include "AcDbDimension.h"
#include "AcDbEllipse.h"
#include "AcDbGroup.h"
#include "AcDbHatch.h"
#include "AcDbHeavyPolyline.h"
#include "AcDbLayerTableRecord.h"
#include "AcDbLayout.h"
#include "AcDbLinetypeTableRecord.h"
#include "AcDbLine.h"
#include "AcDbMText.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcDbSolid.h"
#include "AcDbSpline.h"
#include "AcDbStub.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcDbTextStyleTableRecord.h"
#include "AcDbViewportTableRecord.h"
#include "AcDbVertex.h"
#include "AcDbViewport.h"
#include "CDxfObject.h"

#include <array>
#include <string_view>

namespace
{
using Maker = std::unique_ptr<AcDbObject> (*)();

template <class T>
std::unique_ptr<AcDbObject> Make()
{
    return std::make_unique<T>();
}

struct ClassOfType
{
    std::string_view type;
    Maker make;
};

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
    ClassOfType{"DIMENSION", Make<AcDbDimension>},
    ClassOfType{"VIEWPORT", Make<AcDbViewport>},
};

const std::array kRecords = {
    ClassOfType{"LAYER", Make<AcDbLayerTableRecord>},
    ClassOfType{"LTYPE", Make<AcDbLinetypeTableRecord>},
    ClassOfType{"STYLE", Make<AcDbTextStyleTableRecord>},
    ClassOfType{"DIMSTYLE", Make<AcDbDimStyleTableRecord>},
    ClassOfType{"VPORT", Make<AcDbViewportTableRecord>},
    ClassOfType{"BLOCK_RECORD", Make<AcDbBlockTableRecord>},
    ClassOfType{"BLOCK", Make<AcDbBlockTableRecord>},
};

const std::array kObjects = {
    ClassOfType{"DICTIONARY", Make<AcDbDictionary>},
    ClassOfType{"ACDBDICTIONARYWDFLT", Make<AcDbDictionary>},
    ClassOfType{"LAYOUT", Make<AcDbLayout>},
    ClassOfType{"PLOTSETTINGS", Make<AcDbPlotSettings>},
    ClassOfType{"GROUP", Make<AcDbGroup>},
};

template <size_t N>
Maker Find(const std::array<ClassOfType, N>& table, std::string_view type)
{
    for (const ClassOfType& entry : table)
        if (entry.type == type)
            return entry.make;
    return nullptr;
}
}

std::vector<const AcDbSchema*> AcDbObjectFactory::EntitySchemas()
{
    return {&AcDbEntity::schema(),     &AcDbLine::schema(),       &AcDbPoint::schema(),
            &AcDbCircle::schema(),     &AcDbArc::schema(),        &AcDbEllipse::schema(),
            &AcDbSpline::schema(),     &AcDbPolyline::schema(),   &AcDbHeavyPolyline::schema(),
            &AcDbVertex::schema(),     &AcDbSolid::schema(),      &AcDbHatch::schema(),
            &AcDbText::schema(),       &AcDbMText::schema(),      &AcDbAttributeDefinition::schema(),
            &AcDbAttribute::schema(),  &AcDbBlockReference::schema(), &AcDbDimension::schema(),
            &AcDbViewport::schema()};
}

std::unique_ptr<AcDbObject> AcDbObjectFactory::Create(const AcDbStub& stub)
{
    std::string_view type = stub.GetTags()->GetType();
    Maker make = nullptr;
    switch (stub.GetKind())
    {
    case AcDbStub::kTable: return Make<AcDbSymbolTable>();
    case AcDbStub::kRecord:
        make = Find(kRecords, type);
        return make ? make() : Make<AcDbSymbolTableRecord>();
    case AcDbStub::kEntity:
        make = Find(kEntities, type);
        return make ? make() : Make<AcDbEntity>();
    default:
        make = Find(kObjects, type);
        return make ? make() : Make<AcDbObject>();
    }
}
