#include <acdb/AcDbTextStyleTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <cmath>
#include <numbers>

namespace
{
const std::string_view kSub = "AcDbTextStyleTableRecord";
const long long kItalic = 0x1000000;
const long long kBold = 0x2000000;
const double kDegree = std::numbers::pi / 180.0;
}

void AcDbTextStyleTableRecord::newTags(NewTags& tags) const
{
    AcDbSymbolTableRecord::newTags(tags);
    tags.emplace_back(40, L"0.0");
    tags.emplace_back(41, L"1.0");
    tags.emplace_back(50, L"0.0");
    tags.emplace_back(71, L"0");
    tags.emplace_back(42, L"2.5");
    tags.emplace_back(3, L"txt");
    tags.emplace_back(4, L"");
}

std::wstring AcDbTextStyleTableRecord::fileName() const
{
    return getString(3, kSub);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const std::wstring& file)
{
    return putString(3, kSub, file);
}

std::wstring AcDbTextStyleTableRecord::bigFontFileName() const
{
    return getString(4, kSub);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const std::wstring& file)
{
    return putString(4, kSub, file);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const
{
    typeface.clear();
    bold = italic = false;
    charset = pitchAndFamily = 0;
    const CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    if (start == CDxfObject::npos)
        return Acad::eOk;
    size_t end = obj->GetXDataEnd(start);
    size_t face = obj->Find(1000, start + 1, end);
    size_t flags = obj->Find(1071, start + 1, end);
    if (face != CDxfObject::npos)
        typeface = obj->GetString(face);
    if (flags != CDxfObject::npos)
    {
        long long value = obj->GetInt(flags);
        italic = (value & kItalic) != 0;
        bold = (value & kBold) != 0;
        charset = static_cast<int>((value >> 8) & 0xFF);
        pitchAndFamily = static_cast<int>(value & 0xFF);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const std::wstring& typeface, bool bold, bool italic, int charset,
                                                    int pitchAndFamily)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (charset < 0 || charset > 255 || pitchAndFamily < 0 || pitchAndFamily > 255)
        return Acad::eInvalidInput;
    if (typeface.empty())
        return dropFont();
    if (AcDbDatabase* db = database())
        if (Acad::ErrorStatus es = db->registerApplication(L"ACAD"); es != Acad::eOk)
            return es;
    CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    if (start == CDxfObject::npos)
    {
        start = obj->GetCount();
        obj->AppendTag(CDxfGroupType::kXDataApp);
        obj->SetString(start, L"ACAD");
    }
    size_t end = obj->GetXDataEnd(start);
    size_t face = obj->Find(1000, start + 1, end);
    if (face == CDxfObject::npos)
        obj->InsertTag(face = start + 1, 1000);
    if (!obj->SetString(face, typeface))
        return Acad::eInvalidInput;
    end = obj->GetXDataEnd(start);
    size_t flags = obj->Find(1071, start + 1, end);
    if (flags == CDxfObject::npos)
        obj->InsertTag(flags = face + 1, 1071);
    long long value = pitchAndFamily | (static_cast<long long>(charset) << 8) | (italic ? kItalic : 0) |
                      (bold ? kBold : 0);
    return obj->SetInt(flags, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dropFont()
{
    CDxfObject* obj = tags();
    const size_t start = obj->FindXData("ACAD");
    if (start != CDxfObject::npos)
        obj->RemoveTags(start, obj->GetXDataEnd(start));
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const
{
    return getReal(40, kSub, 0.0);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    return size < 0 ? Acad::eInvalidInput : putReal(40, kSub, size);
}

double AcDbTextStyleTableRecord::xScale() const
{
    return getReal(41, kSub, 1.0);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale)
{
    return scale <= 0 ? Acad::eInvalidInput : putReal(41, kSub, scale);
}

double AcDbTextStyleTableRecord::obliquingAngle() const
{
    return obliquingDegrees() * kDegree;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle)
{
    return setObliquingDegrees(angle / kDegree);
}

double AcDbTextStyleTableRecord::obliquingDegrees() const
{
    return getReal(50, kSub, 0.0);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingDegrees(double degrees)
{
    return putReal(50, kSub, degrees);
}

double AcDbTextStyleTableRecord::priorSize() const
{
    return getReal(42, kSub, 0.0);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size)
{
    return putReal(42, kSub, size);
}

bool AcDbTextStyleTableRecord::isShapeFile() const
{
    return (getInt(70, kSub, 0) & 1) != 0;
}
