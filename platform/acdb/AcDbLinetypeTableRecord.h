#pragma once
#include <acdb/AcDbSymbolTableRecord.h>

#include <vector>

// A linetype: its description and a simple pattern of dashes (positive),
// gaps (negative) and dots (0), "A" aligned. The pattern's elements are
// (49, length) tags, each followed by (74, 0) in drawings with subclass
// markers; R12 has no element types.
class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord
{
public:
    std::wstring comments() const;
    Acad::ErrorStatus setComments(const std::wstring& text);

    int numDashes() const;
    double dashLengthAt(int index) const;
    // The sum of the elements' absolute lengths.
    double patternLength() const;
    // Replaces the pattern (and whatever complex elements it had) and sets
    // the count and the total length; eInvalidInput for lengths that are
    // not finite.
    Acad::ErrorStatus setPattern(const std::vector<double>& dashes);

    static const AcDbSchema& schema();

protected:
    const AcDbSchema& newSchema() const override;

private:
    void RemovePattern();
};
