#pragma once
#include <acdb/AcDbField.h>
#include <acdb/AcDbFieldRef.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fields of one class, one row each, rows in the order AutoCAD writes
// them. Everything the database knows of a field comes from its row: where
// a missing value is inserted, what a new object carries, what an accessor
// reads, which records the object names. A schema may say which DXF types
// carry its subclasses (TEXT, ATTRIB and ATTDEF all carry AcDbText); one that
// does not applies to every entity.
class AcDbSchema
{
public:
    // One tag of a new object: its code (first) and its value as DXF text
    // (second), or a number or a marker name the schema gives, kept as it
    // is so that it is not written out as text only to be read back.
    struct NewTag
    {
        enum Form : uint8_t { kText, kReal, kInt, kAscii };

        NewTag(int code, std::wstring text) : first(code), second(std::move(text)) {}
        static NewTag Real(int code, double value);
        static NewTag Int(int code, long long value);
        // Plain ASCII that lives as long as the program (a subclass name).
        static NewTag Ascii(int code, std::string_view text);
        // The value as DXF text, whatever its form.
        std::wstring Text() const;

        int first;
        std::wstring second;
        Form form = kText;
        double real = 0.0;
        long long integer = 0;
        std::string_view ascii;
    };
    using NewTags = std::vector<NewTag>;

    // A value of a new object that the object gives rather than the default.
    struct Given
    {
        AcDbFieldRef field;
        AcDbField::Default value;
    };

    constexpr AcDbSchema(std::span<const AcDbField> rows, std::span<const std::string_view> types = {})
        : m_rows(rows), m_types(types)
    {
    }

    // The field of that name; a name the schema lacks does not compile.
    consteval AcDbFieldRef Field(std::string_view name) const
    {
        if (const AcDbField* row = Row(name))
            return AcDbFieldRef(this, *row);
        throw "no field of that name";
    }
    // The same for a class that picks its schema at run time; nullptr when
    // the schema lacks the name.
    constexpr const AcDbField* Row(std::string_view name) const
    {
        for (const AcDbField& row : m_rows)
            if (row.name == name)
                return &row;
        return nullptr;
    }

    std::span<const AcDbField> Rows() const { return m_rows; }
    std::span<const std::string_view> Types() const { return m_types; }

    // Where the code comes in the subclass's write order; -1 when the
    // subclass does not list it.
    int Rank(std::string_view subclass, int code) const;
    // Whether the schema carries the subclass (a row lives there), and
    // whether it carries it for objects of the DXF type.
    bool Describes(std::string_view subclass) const;
    bool AppliesTo(std::string_view type) const;
    // Appends the new tags of every subclass occurrence, each behind its
    // marker, or of the one named.
    void AddNew(NewTags& tags, std::initializer_list<Given> given = {}) const;
    void AddNew(NewTags& tags, std::string_view subclass, int occurrence,
                std::initializer_list<Given> given = {}) const;

private:
    void AddRow(NewTags& tags, const AcDbField& row, std::initializer_list<Given> given) const;

    std::span<const AcDbField> m_rows;
    std::span<const std::string_view> m_types;
};
