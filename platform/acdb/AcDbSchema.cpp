/*
 * Answers questions about a table of field rows grouped by subclass and occurrence, and writes the
 * tags of new objects from it. Rank gives a code's position among its subclass's rows, counting
 * each axis of a point. AddNew writes one marker per part, then each row that is new or was given
 * a value. A NewTag keeps a real, an integer or ASCII text, and Text turns it into text only when
 * asked.
 */
#include <acdb/AcDbSchema.h>

#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfValue.h>

#include <algorithm>

namespace
{
std::wstring Widen(std::string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// Rows of one part share their subclass's text, so most are told by its
// address before its bytes are compared.
bool SameName(std::string_view a, std::string_view b)
{
    // A size mismatch is decided first; equal sizes compare by address before comparing bytes.
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

bool SamePart(const AcDbField& row, std::string_view subclass, int occurrence)
{
    return row.occurrence == occurrence && SameName(row.subclass, subclass);
}
}

AcDbSchema::NewTag AcDbSchema::NewTag::Real(int code, double value)
{
    NewTag tag(code, std::wstring());
    tag.form = kReal;
    tag.real = value;
    return tag;
}

AcDbSchema::NewTag AcDbSchema::NewTag::Int(int code, long long value)
{
    NewTag tag(code, std::wstring());
    tag.form = kInt;
    tag.integer = value;
    return tag;
}

AcDbSchema::NewTag AcDbSchema::NewTag::Ascii(int code, std::string_view text)
{
    NewTag tag(code, std::wstring());
    tag.form = kAscii;
    tag.ascii = text;
    return tag;
}

std::wstring AcDbSchema::NewTag::Text() const
{
    switch (form)
    {
    case kReal: return Widen(CDxfValue::FormatReal(real));
    case kInt: return std::to_wstring(integer);
    case kAscii: return Widen(ascii);
    // Any other form returns the text the tag was made with.
    default: return second;
    }
}

// The rank counts every axis of every earlier row of the subclass, across occurrences. Example:
// rows 10 (a point of width 3) then 40 give 40 rank 3. The result is -1 when no row matches.
int AcDbSchema::Rank(std::string_view subclass, int code) const
{
    int rank = 0;
    for (const AcDbField& row : m_rows)
    {
        if (!SameName(row.subclass, subclass))
            continue;
        for (int axis = 0; axis < row.width(); ++axis, ++rank)
            if (row.code + 10 * axis == code)
                return rank;
    }
    return -1;
}

bool AcDbSchema::Describes(std::string_view subclass) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const AcDbField& row) { return SameName(row.subclass, subclass); });
}

bool AcDbSchema::AppliesTo(std::string_view type) const
{
    // A schema with no types listed applies to every type.
    return m_types.empty() || std::find(m_types.begin(), m_types.end(), type) != m_types.end();
}

void AcDbSchema::AddRow(NewTags& tags, const AcDbField& row, std::initializer_list<Given> given) const
{
    // A given value is matched to its row by the row's address. A row neither given nor new writes
    // nothing.
    auto it = std::find_if(given.begin(), given.end(), [&](const Given& g) { return g.field.row() == &row; });
    if (it == given.end() && !row.isNew())
        return;
    const AcDbField::Default& value = it == given.end() ? row.value : it->value;
    switch (row.kind)
    {
    case AcDbField::kReal: tags.push_back(NewTag::Real(row.code, value.x)); break;
    // The integer is value.x cast to long long, which cuts off any fraction toward zero.
    case AcDbField::kInt: tags.push_back(NewTag::Int(row.code, static_cast<long long>(value.x))); break;
    case AcDbField::kPoint2d:
    case AcDbField::kPoint:
    {
        const double xyz[3] = {value.x, value.y, value.z};
        // Writes code, code + 10 and code + 20, for as many axes as width() gives.
        for (int axis = 0; axis < row.width(); ++axis)
            tags.push_back(NewTag::Real(row.code + 10 * axis, xyz[axis]));
        break;
    }
    default: tags.emplace_back(row.code, std::wstring(value.text)); break;
    }
}

void AcDbSchema::AddNew(NewTags& tags, std::initializer_list<Given> given) const
{
    const AcDbField* part = nullptr;
    for (const AcDbField& row : m_rows)
    {
        // Starts a part at the first row of each run of one subclass and occurrence. The inner
        // AddNew writes every row of that part.
        if (!part || !SamePart(row, part->subclass, part->occurrence))
        {
            part = &row;
            AddNew(tags, row.subclass, row.occurrence, given);
        }
    }
}

void AcDbSchema::AddNew(NewTags& tags, std::string_view subclass, int occurrence,
                        std::initializer_list<Given> given) const
{
    // The marker names the subclass as a row spells it: a row's text lives
    // as long as the program.
    auto named = std::find_if(m_rows.begin(), m_rows.end(), [&](const AcDbField& row) { return SameName(row.subclass, subclass); });
    // An empty subclass gets no marker. A described subclass is written through the row's own
    // text, which lasts as long as the program; any other subclass is widened into the tag's text.
    if (!subclass.empty() && named != m_rows.end())
        tags.push_back(NewTag::Ascii(CDxfGroupType::kSubclass, named->subclass));
    else if (!subclass.empty())
        tags.emplace_back(CDxfGroupType::kSubclass, Widen(subclass));
    for (const AcDbField& row : m_rows)
        if (SamePart(row, subclass, occurrence))
            AddRow(tags, row, given);
}
