#include <acdb/AcDbR12Upgrade.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

namespace
{
// One subclass of a kind: the codes it holds; the first part of a kind
// that lists none holds every value no other part lists.
struct Part
{
    const char* subclass;
    std::initializer_list<int> codes;
    bool rest;
};

// What every entity keeps in AcDbEntity.
const std::initializer_list<int> kEntityCodes = {8, 6, 62, 67, 48, 60, 370};
const std::initializer_list<int> kPoints3 = {13, 23, 33, 14, 24, 34};

std::vector<Part> Parts(const CDxfObject& obj)
{
    std::string_view type = obj.GetType();
    auto flags = [&](int code) {
        size_t i = obj.Find(code);
        return i == CDxfObject::npos ? 0LL : obj.GetInt(i);
    };
    if (type == "LINE")
        return {{"AcDbLine", {}, true}};
    if (type == "POINT")
        return {{"AcDbPoint", {}, true}};
    if (type == "CIRCLE")
        return {{"AcDbCircle", {}, true}};
    if (type == "ARC")
        return {{"AcDbCircle", {}, true}, {"AcDbArc", {50, 51}, false}};
    if (type == "SOLID" || type == "TRACE")
        return {{"AcDbTrace", {}, true}};
    if (type == "3DFACE")
        return {{"AcDbFace", {}, true}};
    if (type == "TEXT")
        return {{"AcDbText", {}, true}, {"AcDbText", {73}, false}};
    if (type == "ATTDEF")
        return {{"AcDbText", {}, true}, {"AcDbAttributeDefinition", {3, 2, 70, 73, 74}, false}};
    if (type == "ATTRIB")
        return {{"AcDbText", {}, true}, {"AcDbAttribute", {2, 70, 73, 74}, false}};
    if (type == "INSERT")
        return {{"AcDbBlockReference", {}, true}};
    if (type == "SEQEND")
        return {};
    if (type == "POLYLINE")
    {
        long long f = flags(70);
        return {{f & 64 ? "AcDbPolyFaceMesh" : f & 16 ? "AcDbPolygonMesh" : f & 8 ? "AcDb3dPolyline" : "AcDb2dPolyline",
                 {}, true}};
    }
    if (type == "VERTEX")
    {
        long long f = flags(70);
        const char* kind = (f & 128) ? ((f & 64) ? "AcDbPolyFaceMeshVertex" : "AcDbFaceRecord")
                           : (f & 32) ? "AcDb3dPolylineVertex"
                           : (f & 64) ? "AcDbPolygonMeshVertex"
                                      : "AcDb2dVertex";
        return {{"AcDbVertex", {-1}, false}, {kind, {}, true}};
    }
    if (type == "DIMENSION")
    {
        switch (flags(70) & 7)
        {
        case 0:
            return {{"AcDbDimension", {}, true}, {"AcDbAlignedDimension", kPoints3, false},
                    {"AcDbRotatedDimension", {50, 52}, false}};
        case 1: return {{"AcDbDimension", {}, true}, {"AcDbAlignedDimension", {13, 23, 33, 14, 24, 34, 50}, false}};
        case 2:
            return {{"AcDbDimension", {}, true},
                    {"AcDb2LineAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36}, false}};
        case 3: return {{"AcDbDimension", {}, true}, {"AcDbDiametricDimension", {15, 25, 35, 40}, false}};
        case 4: return {{"AcDbDimension", {}, true}, {"AcDbRadialDimension", {15, 25, 35, 40}, false}};
        case 5:
            return {{"AcDbDimension", {}, true},
                    {"AcDb3PointAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35}, false}};
        default: return {{"AcDbDimension", {}, true}, {"AcDbOrdinateDimension", kPoints3, false}};
        }
    }
    return {};
}

const char* RecordSubclass(std::string_view type)
{
    if (type == "LAYER")
        return "AcDbLayerTableRecord";
    if (type == "LTYPE")
        return "AcDbLinetypeTableRecord";
    if (type == "STYLE")
        return "AcDbTextStyleTableRecord";
    if (type == "APPID")
        return "AcDbRegAppTableRecord";
    if (type == "DIMSTYLE")
        return "AcDbDimStyleTableRecord";
    return nullptr;
}

bool IsKnownEntity(std::string_view type)
{
    for (std::string_view known : {"LINE", "POINT", "CIRCLE", "ARC", "SOLID", "TRACE", "3DFACE", "TEXT", "ATTDEF",
                                   "ATTRIB", "INSERT", "SEQEND", "POLYLINE", "VERTEX", "DIMENSION"})
        if (type == known)
            return true;
    return false;
}

bool Lists(std::initializer_list<int> codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}

std::wstring AcDbR12Upgrade::KindRefusal(const CDxfObject& obj)
{
    if (!IsKnownEntity(obj.GetType()))
        return L"an R12 " + std::wstring(obj.GetType().begin(), obj.GetType().end()) +
               L" cannot be copied into a later version's drawing";
    return L"";
}

std::wstring AcDbR12Upgrade::Refusal(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities)
{
    std::vector<const AcDbStub*> work(entities.begin(), entities.end());
    std::unordered_set<const AcDbStub*> seen(entities.begin(), entities.end());
    auto visit = [&](const AcDbStub* stub) {
        if (stub && !stub->IsErased() && seen.insert(stub).second)
            work.push_back(stub);
    };
    while (!work.empty())
    {
        const AcDbStub* stub = work.back();
        work.pop_back();
        CDxfObject* tags = stub->GetTags();
        if (stub->GetKind() == AcDbStub::kEntity)
        {
            if (std::wstring why = KindRefusal(*tags); !why.empty())
                return why;
            if (tags->IsType("INSERT") || tags->IsType("DIMENSION"))
                visit(source.getRecordId(AcDb::kBlockTable, AcDbTags(tags).GetString(2, "")).stub());
            if (tags->IsType("DIMENSION"))
                visit(source.getRecordId(AcDb::kDimStyleTable, AcDbTags(tags).GetString(3, "")).stub());
        }
        else if (tags->IsType("DIMSTYLE"))
        {
            for (int code : {5, 6, 7})
                if (size_t i = tags->Find(code); i != CDxfObject::npos && !tags->GetString(i).empty())
                    return L"the R12 dimension style " + AcDbTags(tags).GetString(2, "") +
                           L" names arrow blocks, which a later version's drawing cannot take by name";
        }
        for (const AcDbStub* child : stub->Children())
            visit(child);
    }
    return L"";
}

std::vector<AcDbR12Upgrade::Step> AcDbR12Upgrade::Plan(const CDxfObject& from)
{
    size_t xdata = from.GetXDataStart();
    std::vector<size_t> body;
    for (size_t i = 1; i < xdata; ++i)
    {
        int code = from.GetCode(i);
        if (code != CDxfGroupType::kHandle && code != CDxfGroupType::kStyleHandle && code != CDxfGroupType::kOwner)
            body.push_back(i);
    }
    std::vector<const char*> markers;
    std::vector<std::vector<size_t>> groups;
    if (const char* record = RecordSubclass(from.GetType()))
    {
        markers = {"AcDbSymbolTableRecord", record};
        groups = {{}, body};
    }
    else if (IsKnownEntity(from.GetType()))
    {
        std::vector<Part> parts = Parts(from);
        markers.push_back("AcDbEntity");
        for (const Part& part : parts)
            markers.push_back(part.subclass);
        groups.resize(markers.size());
        for (size_t i : body)
        {
            int code = from.GetCode(i);
            size_t to = Lists(kEntityCodes, code) ? 0 : groups.size();
            for (size_t p = 0; to == groups.size() && p < parts.size(); ++p)
                if (Lists(parts[p].codes, code))
                    to = p + 1;
            for (size_t p = 0; to == groups.size() && p < parts.size(); ++p)
                if (parts[p].rest)
                    to = p + 1;
            groups[to == groups.size() ? 0 : to].push_back(i);
        }
    }
    else
        groups = {body};
    std::vector<Step> steps;
    for (size_t g = 0; g < groups.size(); ++g)
    {
        if (g < markers.size())
            steps.push_back({markers[g], 0});
        for (size_t i : groups[g])
            steps.push_back({nullptr, i});
    }
    for (size_t i = xdata; i < from.GetCount(); ++i)
        steps.push_back({nullptr, i});
    return steps;
}
