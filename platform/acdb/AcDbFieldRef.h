#pragma once
#include <acdb/AcDbField.h>

class AcDbSchema;

// A field as an accessor reaches it: the row that declares it, the schema
// whose rows give its subclass's write order, and the subclass occurrence it
// is read from. A class whose subclass name varies with the object (a
// vertex's, a symbol table record's) reaches the same row in another
// subclass of its schema; one without a schema (nullptr) has no write order,
// so a missing value goes last in its subclass.
class AcDbFieldRef
{
public:
    constexpr AcDbFieldRef(const AcDbSchema* schema, const AcDbField& row)
        : m_pSchema(schema), m_pRow(&row), m_nCode(row.code), m_subclass(row.subclass),
          m_nOccurrence(row.occurrence)
    {
    }

    // A bare code, as the database's own layers address tags.
    constexpr explicit AcDbFieldRef(int code, std::string_view subclass, int occurrence = 0)
        : m_pSchema(nullptr), m_pRow(nullptr), m_nCode(code), m_subclass(subclass), m_nOccurrence(occurrence)
    {
    }

    constexpr const AcDbSchema* schema() const { return m_pSchema; }
    // The declaring row; nullptr for a bare code.
    constexpr const AcDbField* row() const { return m_pRow; }
    constexpr int code() const { return m_nCode; }
    constexpr std::string_view subclass() const { return m_subclass; }
    constexpr int occurrence() const { return m_nOccurrence; }

    // The same field in another subclass (and occurrence) of the object.
    constexpr AcDbFieldRef in(std::string_view subclass, int occurrence = 0) const
    {
        AcDbFieldRef other = *this;
        other.m_subclass = subclass;
        other.m_nOccurrence = occurrence;
        return other;
    }
    // One coordinate of a point: 0 is x, 1 is y, 2 is z.
    constexpr AcDbFieldRef axis(int index) const
    {
        AcDbFieldRef other = *this;
        other.m_nCode = m_nCode + 10 * index;
        return other;
    }

private:
    const AcDbSchema* m_pSchema;
    const AcDbField* m_pRow;
    int m_nCode;
    std::string_view m_subclass;
    int m_nOccurrence;
};
