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

    // The host's window, whose width is 4/3 of its height: every view the
    // host fits is fitted to it, and written with it as the record's ratio.
    static constexpr double kWindowAspect = 4.0 / 3.0;

    // False, leaving the arguments as they were, when the drawing has no
    // such record or it lacks a value.
    static bool Read(const AcDbDatabase& db, AcGePoint3d& center, double& height);
    // Changes the record's values in place, its ratio (41) to the window's;
    // false when there is no record to change or it cannot be opened for
    // writing.
    static bool Write(AcDbDatabase& db, const AcGePoint3d& center, double height);
};
