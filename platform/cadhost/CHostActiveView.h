#pragma once
#include <base/AcGePoint3d.h>

class AcDbDatabase;

// The view a drawing opens with in model space: the centre (12, 22) and
// height (40) of its "*ACTIVE" viewport record, which AutoCAD reads on
// opening (the header's $VIEWCTR and $VIEWSIZE are only copies of it, and
// many writers leave them out).
class CHostActiveView
{
public:
    virtual ~CHostActiveView() = default;

    // False, leaving the arguments as they were, when the drawing has no
    // such record or it lacks a value.
    static bool Read(const AcDbDatabase& db, AcGePoint3d& center, double& height);
    // Changes the record's values in place; false when there is no record
    // to change or it cannot be opened for writing.
    static bool Write(AcDbDatabase& db, const AcGePoint3d& center, double height);
};
