/*
 * Plans the later form of an R12 object's tags: which subclass markers to insert, and which tag
 * goes under each and in what order. Parts maps an entity's type, and for polylines, vertices and
 * dimensions its flags, to its subclasses and the codes each one lists. Plan drops handles and the
 * owner, then sends each body tag to the entity group, to the part that lists its code, or to the
 * first part that takes the rest. InLaterOrder then orders each group. Table records get two
 * markers, and a kind not known keeps its order with no markers. Refusal walks the entities with
 * AcDbReach and refuses kinds not known and dimension styles that name arrow blocks.
 */
#include <acdb/AcDbR12Upgrade.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbReach.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <span>

namespace
{
// One subclass of a kind: the codes it holds, in the order the later form
// writes them; the first part of a kind that lists none holds every value
// no other part lists.
struct Part
{
    const char* subclass;
    std::span<const int> codes;
    // Set on a part that takes every code no other part lists; Plan gives such codes to the first
    // part with rest set.
    bool rest;
};

// The code tables live as long as the program: a part only points at them.
constexpr int kEntityCodes[] = {8, 6, 62, 67, 48, 60, 370};
// The only code listed is -1, which no tag has, and rest is false, so a part with this list gets
// its marker and no tags.
constexpr int kNone[] = {-1};
constexpr int kArcCodes[] = {50, 51};
constexpr int kTextCodes[] = {73};
constexpr int kAttdefCodes[] = {3, 2, 70, 73, 74};
constexpr int kAttribCodes[] = {2, 70, 73, 74};
constexpr int kPoints2[] = {13, 23, 33, 14, 24, 34};
constexpr int kRotatedCodes[] = {50, 52};
constexpr int kAlignedCodes[] = {13, 23, 33, 14, 24, 34, 50};
constexpr int kTwoLineCodes[] = {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36};
constexpr int kRadialCodes[] = {15, 25, 35, 40};
constexpr int kThreePointCodes[] = {13, 23, 33, 14, 24, 34, 15, 25, 35};

// A missing group 70 counts as flags 0.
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
        return {{"AcDbCircle", {}, true}, {"AcDbArc", kArcCodes, false}};
    if (type == "SOLID" || type == "TRACE")
        return {{"AcDbTrace", {}, true}};
    if (type == "3DFACE")
        return {{"AcDbFace", {}, true}};
    if (type == "TEXT")
        return {{"AcDbText", {}, true}, {"AcDbText", kTextCodes, false}};
    if (type == "ATTDEF")
        return {{"AcDbText", {}, true}, {"AcDbAttributeDefinition", kAttdefCodes, false}};
    if (type == "ATTRIB")
        return {{"AcDbText", {}, true}, {"AcDbAttribute", kAttribCodes, false}};
    if (type == "INSERT")
        return {{"AcDbBlockReference", {}, true}};
    if (type == "SEQEND")
        return {};
    if (type == "POLYLINE")
    {
        long long f = flags(70);
        // Bits are tested in this order: 64, then 16, then 8. Example: flags 72 (64 | 8) give
        // AcDbPolyFaceMesh.
        return {{f & 64 ? "AcDbPolyFaceMesh" : f & 16 ? "AcDbPolygonMesh" : f & 8 ? "AcDb3dPolyline" : "AcDb2dPolyline",
                 {}, true}};
    }
    if (type == "VERTEX")
    {
        long long f = flags(70);
        // Example: 192 (128 | 64) gives AcDbPolyFaceMeshVertex, 128 alone gives AcDbFaceRecord,
        // and 96 (64 | 32) gives AcDb3dPolylineVertex, because bit 32 is tested before bit 64.
        const char* kind = (f & 128) ? ((f & 64) ? "AcDbPolyFaceMeshVertex" : "AcDbFaceRecord")
                           : (f & 32) ? "AcDb3dPolylineVertex"
                           : (f & 64) ? "AcDbPolygonMeshVertex"
                                      : "AcDb2dVertex";
        return {{"AcDbVertex", kNone, false}, {kind, {}, true}};
    }
    if (type == "DIMENSION")
    {
        // Only the low three bits choose the dimension's kind. Example: 33 & 7 = 1 gives aligned;
        // 6 and 7 both fall to ordinate.
        switch (flags(70) & 7)
        {
        case 0:
            // A rotated dimension carries an AcDbAlignedDimension marker with its points, then its
            // own marker with 50 and 52.
            return {{"AcDbDimension", {}, true}, {"AcDbAlignedDimension", kPoints2, false},
                    {"AcDbRotatedDimension", kRotatedCodes, false}};
        case 1: return {{"AcDbDimension", {}, true}, {"AcDbAlignedDimension", kAlignedCodes, false}};
        case 2: return {{"AcDbDimension", {}, true}, {"AcDb2LineAngularDimension", kTwoLineCodes, false}};
        case 3: return {{"AcDbDimension", {}, true}, {"AcDbDiametricDimension", kRadialCodes, false}};
        case 4: return {{"AcDbDimension", {}, true}, {"AcDbRadialDimension", kRadialCodes, false}};
        case 5: return {{"AcDbDimension", {}, true}, {"AcDb3PointAngularDimension", kThreePointCodes, false}};
        default: return {{"AcDbDimension", {}, true}, {"AcDbOrdinateDimension", kPoints2, false}};
        }
    }
    // Plan only calls this for known kinds, so an empty answer here only means SEQEND.
    return {};
}

// nullptr means the type is not one of these table records.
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

bool Lists(std::span<const int> codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Where a code stands in the later form's order of its part.
size_t Rank(std::span<const int> codes, int code)
{
    // A code that is not listed ranks after every listed one, and stable_sort keeps such codes in
    // their R12 order.
    return static_cast<size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

// A point's y and z (x + 10, x + 20) follow its x, which readers of the
// later form need: a part that lists its codes takes them in that order,
// one that holds the rest keeps the R12 order with each point together.
std::vector<size_t> InLaterOrder(const CDxfObject& from, const std::vector<size_t>& group,
                                 std::span<const int> codes)
{
    std::vector<size_t> ordered = group;
    if (!codes.empty())
    {
        // Example: kTwoLineCodes turn an R12 order of 13, 14, 23, 24, 33, 34 into 13, 23, 33, 14,
        // 24, 34.
        std::stable_sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) {
            return Rank(codes, from.GetCode(a)) < Rank(codes, from.GetCode(b));
        });
        return ordered;
    }
    // Each x takes the first y and z of its point not taken yet, wherever
    // the R12 object put them.
    std::vector<std::vector<size_t>> follow(group.size());
    std::vector<bool> taken(group.size(), false);
    for (size_t k = 0; k < group.size(); ++k)
    {
        int x = from.GetCode(group[k]);
        // Only codes 10 to 18 start a point; their y and z codes fall in 20 to 38, so a follower
        // is never also taken as an x.
        if (x < 10 || x > 18)
            continue;
        for (int axis : {x + 10, x + 20})
            for (size_t m = 0; m < group.size(); ++m)
                if (!taken[m] && from.GetCode(group[m]) == axis)
                {
                    taken[m] = true;
                    follow[k].push_back(group[m]);
                    break;
                }
    }
    ordered.clear();
    for (size_t k = 0; k < group.size(); ++k)
    {
        // A tag taken as some x's y or z is written only after that x. Example: 10, 11, 20, 21,
        // 30, 31 become 10, 20, 30, 11, 21, 31. A y with no x before it stays where it stood.
        if (taken[k])
            continue;
        ordered.push_back(group[k]);
        ordered.insert(ordered.end(), follow[k].begin(), follow[k].end());
    }
    return ordered;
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
    AcDbReach reach(entities);
    // The look checks an entity's kind first. Only after the kind passes does it follow the names:
    // the block in group 2, and for a dimension also its style in group 3. A missing name is
    // looked up as the empty string.
    return reach.FirstRefusal([&](const AcDbStub& stub) -> std::wstring {
        CDxfObject* tags = stub.GetTags();
        if (stub.GetKind() == AcDbStub::kEntity)
        {
            if (std::wstring why = KindRefusal(*tags); !why.empty())
                return why;
            if (tags->IsType("INSERT") || tags->IsType("DIMENSION"))
                reach.Visit(source.getRecordId(AcDb::kBlockTable, AcDbTags(tags).GetString(2, "")).stub());
            if (tags->IsType("DIMENSION"))
                reach.Visit(source.getRecordId(AcDb::kDimStyleTable, AcDbTags(tags).GetString(3, "")).stub());
        }
        else if (tags->IsType("DIMSTYLE"))
        {
            // Groups 5, 6 and 7 refuse the style only when present with non-empty text.
            for (int code : {5, 6, 7})
                if (size_t i = tags->Find(code); i != CDxfObject::npos && !tags->GetString(i).empty())
                    return L"the R12 dimension style " + AcDbTags(tags).GetString(2, "") +
                           L" names arrow blocks, which a later version's drawing cannot take by name";
        }
        return L"";
    });
}

std::vector<AcDbR12Upgrade::Step> AcDbR12Upgrade::Plan(const CDxfObject& from)
{
    size_t xdata = from.GetXDataStart();
    std::vector<size_t> body;
    // Index 0 is passed over, as are handles and the owner. The scan stops at the xdata, which is
    // appended unchanged at the end.
    for (size_t i = 1; i < xdata; ++i)
    {
        int code = from.GetCode(i);
        if (code != CDxfGroupType::kHandle && code != CDxfGroupType::kStyleHandle && code != CDxfGroupType::kOwner)
            body.push_back(i);
    }
    std::vector<const char*> markers;
    std::vector<std::vector<size_t>> groups;
    std::vector<std::span<const int>> orders;
    if (const char* record = RecordSubclass(from.GetType()))
    {
        markers = {"AcDbSymbolTableRecord", record};
        // Group 0, under AcDbSymbolTableRecord, stays empty; every body tag goes under the
        // record's own marker.
        groups = {{}, body};
    }
    else if (IsKnownEntity(from.GetType()))
    {
        std::vector<Part> parts = Parts(from);
        markers.push_back("AcDbEntity");
        // The AcDbEntity group gets no list, so it keeps R12 order with each point's axes
        // together.
        orders.emplace_back();
        for (const Part& part : parts)
        {
            markers.push_back(part.subclass);
            orders.push_back(part.codes);
        }
        groups.resize(markers.size());
        for (size_t i : body)
        {
            int code = from.GetCode(i);
            // groups.size() means no part has taken the tag yet. Codes in kEntityCodes always go
            // to AcDbEntity. Next comes the first part that lists the code, then the first rest
            // part, and otherwise group 0. Example: for an ARC, 8 goes to AcDbEntity, 50 to
            // AcDbArc and 40 to AcDbCircle.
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
        // Each marker comes right before its group's tags. In the branch with no markers there is
        // no marker, so the group is written as it is.
        if (g < markers.size())
            steps.push_back({markers[g], 0});
        for (size_t i : InLaterOrder(from, groups[g], g < orders.size() ? orders[g] : std::span<const int>()))
            steps.push_back({nullptr, i});
    }
    for (size_t i = xdata; i < from.GetCount(); ++i)
        steps.push_back({nullptr, i});
    return steps;
}
