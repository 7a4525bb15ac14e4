#include <acdb/AcDbLinetypeTableRecord.h>

#include <dxf/CDxfObject.h>

#include <array>
#include <cmath>

namespace
{
const std::string_view kSub = "AcDbLinetypeTableRecord";
// The codes of a pattern's elements: length, type, and a complex element's
// shape, style, scale, rotation, offsets and text.
const std::array kElementCodes = {49, 74, 75, 340, 46, 50, 44, 45, 9};
constexpr int kAlignA = 'A';
}

void AcDbLinetypeTableRecord::newTags(NewTags& tags) const
{
    AcDbSymbolTableRecord::newTags(tags);
    tags.emplace_back(3, L"");
    tags.emplace_back(72, std::to_wstring(kAlignA));
    tags.emplace_back(73, L"0");
    tags.emplace_back(40, L"0.0");
}

std::wstring AcDbLinetypeTableRecord::comments() const
{
    return getString(3, kSub);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const std::wstring& text)
{
    return putString(3, kSub, text);
}

int AcDbLinetypeTableRecord::numDashes() const
{
    return static_cast<int>(fields().FindAll(49, kSub).size());
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    std::vector<size_t> at = fields().FindAll(49, kSub);
    if (index < 0 || static_cast<size_t>(index) >= at.size())
        return 0.0;
    return tags()->GetReal(at[static_cast<size_t>(index)]);
}

double AcDbLinetypeTableRecord::patternLength() const
{
    return getReal(40, kSub, 0.0);
}

void AcDbLinetypeTableRecord::RemovePattern()
{
    AcDbTags f = fields();
    for (int code : kElementCodes)
        for (size_t i = f.Find(code, kSub); i != AcDbTags::npos; i = f.Find(code, kSub))
            tags()->RemoveTag(i);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPattern(const std::vector<double>& dashes)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    double total = 0.0;
    for (double dash : dashes)
    {
        if (!std::isfinite(dash))
            return Acad::eInvalidInput;
        total += std::fabs(dash);
    }
    RemovePattern();
    if (Acad::ErrorStatus es = putInt(72, kSub, kAlignA); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = putInt(73, kSub, static_cast<long long>(dashes.size())); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = putReal(40, kSub, total); es != Acad::eOk)
        return es;
    AcDbTags f = fields();
    const bool elementTypes = f.HasMarkers();
    CDxfObject* obj = tags();
    size_t at = f.Find(40, kSub) + 1;
    for (double dash : dashes)
    {
        obj->InsertTag(at, 49);
        obj->SetReal(at++, dash);
        if (!elementTypes)
            continue;
        obj->InsertTag(at, 74);
        obj->SetInt(at++, 0);
    }
    return Acad::eOk;
}
