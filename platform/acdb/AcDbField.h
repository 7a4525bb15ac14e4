#pragma once
#include <base/AcGePoint3d.h>

#include <cstdint>
#include <string>
#include <string_view>

// One row of a class's schema: a value of the class, where it lives (its
// subclass, and which occurrence when the subclass comes twice), its group
// code, its kind and what it is when the object leaves it out. A point takes
// three codes (code, code + 10, code + 20), a flat point two.
//
// A row marked kNew is written into a new object's tags, with its default
// unless the class gives a value. A row marked kStray is a value that some
// writers put outside its subclass, before the first marker or behind a
// later one; it is read where it stands when its own subclass lacks it. A
// row that names records of a table (`names`) is a name reference:
// renaming the record renames it too.
struct AcDbField
{
    enum Kind : uint8_t { kReal, kInt, kText, kHandle, kPoint, kPoint2d };
    enum Flags : uint8_t { kRead = 0, kNew = 1, kStray = 2 };
    // The tables whose records a text field may name.
    enum Names : uint8_t { kNoTable, kLayer, kLinetype, kTextStyle, kDimStyle, kBlock };

    // The value a field has when the object leaves it out.
    struct Default
    {
        constexpr Default() : Default(0.0, 0.0, 0.0) {}
        constexpr Default(int value) : Default(value, 0.0, 0.0) {}
        constexpr Default(double value) : Default(value, 0.0, 0.0) {}
        constexpr Default(const wchar_t* value) : Default(std::wstring_view(value)) {}
        constexpr Default(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
        constexpr Default(std::wstring_view value) : x(0.0), y(0.0), z(0.0), text(value) {}
        Default(const std::wstring& value) : Default(std::wstring_view(value)) {}
        Default(const AcGePoint3d& p) : Default(p.x, p.y, p.z) {}

        double x, y, z;
        std::wstring_view text;
    };

    constexpr AcDbField(std::string_view sub, std::string_view fieldName, int groupCode, Kind fieldKind,
                        Default fieldDefault = {}, uint8_t fieldFlags = kRead, int fieldOccurrence = 0,
                        Names table = kNoTable)
        : subclass(sub), name(fieldName), code(groupCode), kind(fieldKind), value(fieldDefault), flags(fieldFlags),
          occurrence(fieldOccurrence), names(table)
    {
    }

    std::string_view subclass;
    std::string_view name;
    int code = 0;
    Kind kind = kText;
    Default value;
    uint8_t flags = kRead;
    int occurrence = 0;
    Names names = kNoTable;

    constexpr bool isNew() const { return (flags & kNew) != 0; }
    constexpr bool isStray() const { return (flags & kStray) != 0; }
    // How many codes the value takes.
    constexpr int width() const { return kind == kPoint ? 3 : kind == kPoint2d ? 2 : 1; }
};
