#pragma once
#include <acdb/AcDbSymbolTableRecord.h>

// A dimension style, for what dimensions report of their text.
class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord
{
public:
    // DIMTXT; the drawing's $DIMTXT when the style leaves it out.
    double dimtxt() const;
    // The DIMTXT of the style of that id in db, else the drawing's $DIMTXT
    // (2.5 without a drawing).
    static double dimtxtOf(AcDbObjectId styleId, const AcDbDatabase* db);
    // DIMTXSTY; the drawing's STANDARD style when the style names none.
    AcDbObjectId dimtxsty() const;

    static const AcDbSchema& schema();

protected:
    const AcDbSchema& newSchema() const override;
};
