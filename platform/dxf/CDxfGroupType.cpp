#include <dxf/CDxfGroupType.h>

#include <array>

namespace
{
using Kind = CDxfGroupType::Kind;
using Table = std::array<Kind, CDxfGroupType::kMaxCode + 1>;

constexpr void Fill(Table& table, int first, int last, Kind kind)
{
    for (int code = first; code <= last; ++code)
        table[code] = kind;
}

constexpr Table BuildTable()
{
    Table t{};
    Fill(t, 0, CDxfGroupType::kMaxCode, CDxfGroupType::String);
    Fill(t, CDxfGroupType::kHandle, CDxfGroupType::kHandle, CDxfGroupType::Handle);
    Fill(t, 10, 59, CDxfGroupType::Real);
    Fill(t, 60, 79, CDxfGroupType::Int16);
    Fill(t, 90, 99, CDxfGroupType::Int32);
    Fill(t, CDxfGroupType::kStyleHandle, CDxfGroupType::kStyleHandle, CDxfGroupType::Handle);
    Fill(t, 110, 149, CDxfGroupType::Real);
    Fill(t, 160, 169, CDxfGroupType::Int64);
    Fill(t, 170, 179, CDxfGroupType::Int16);
    Fill(t, 210, 239, CDxfGroupType::Real);
    Fill(t, 270, 289, CDxfGroupType::Int16);
    Fill(t, 290, 299, CDxfGroupType::Bool);
    Fill(t, 310, 319, CDxfGroupType::Binary);
    Fill(t, 320, 369, CDxfGroupType::Handle);
    Fill(t, 370, 389, CDxfGroupType::Int16);
    Fill(t, 390, 399, CDxfGroupType::Handle);
    Fill(t, 400, 409, CDxfGroupType::Int16);
    Fill(t, 420, 429, CDxfGroupType::Int32);
    Fill(t, 440, 459, CDxfGroupType::Int32);
    Fill(t, 460, 469, CDxfGroupType::Real);
    Fill(t, 480, 481, CDxfGroupType::Handle);
    Fill(t, 1004, 1004, CDxfGroupType::Binary);
    Fill(t, CDxfGroupType::kXDataHandle, CDxfGroupType::kXDataHandle, CDxfGroupType::Handle);
    Fill(t, 1010, 1059, CDxfGroupType::Real);
    Fill(t, 1060, 1070, CDxfGroupType::Int16);
    Fill(t, 1071, 1071, CDxfGroupType::Int32);
    return t;
}

constexpr Table kTable = BuildTable();
}

CDxfGroupType::Kind CDxfGroupType::Of(int code)
{
    return IsValidCode(code) ? kTable[code] : String;
}

bool CDxfGroupType::IsPointer(int code, bool inXData)
{
    if (inXData)
        return code == kXDataHandle;
    bool arbitrary = code >= 320 && code <= 329;
    return Of(code) == Handle && code != kHandle && code != kStyleHandle && code != kXDataHandle && !arbitrary;
}

bool CDxfGroupType::IsHardPointer(int code)
{
    return (code >= 340 && code <= 349) || (code >= 360 && code <= 369) || (code >= 390 && code <= 399) ||
           code == 480 || code == 481;
}

int CDxfGroupType::BinarySize(Kind kind)
{
    switch (kind)
    {
    case Real: return 8;
    case Int16: return 2;
    case Int32: return 4;
    case Int64: return 8;
    case Bool: return 1;
    default: return 0;
    }
}
