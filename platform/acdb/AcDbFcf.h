#pragma once
#include <acdb/AcDbEntity.h>

#include <string>

// A TOLERANCE (feature control frame): rows of framed symbols and values
// laid from its insertion point along its direction, as high as its
// dimension style's text.
class AcDbFcf : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d location() const;
    AcGeVector3d direction() const;
    AcGeVector3d normal() const;
    std::wstring text() const;
    // DIMTXT of its dimension style.
    double textHeight() const;

    // The frames are drawn from the symbols the drawing's fonts give, which
    // the database does not measure: each row is boxed two text heights
    // high, its middle on the insertion point's line for the first row, and
    // one text height wide per symbol it shows.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    // How many rows the text has ("^J" between them) and how many symbols
    // its widest row shows (a GDT symbol, a "%%v" frame line or a character
    // each).
    static void measure(const std::wstring& text, int& rows, int& symbols);
};
