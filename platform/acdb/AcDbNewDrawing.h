#pragma once
#include <string>

// The file of an empty drawing: the tables with the records every drawing
// has, model space and one paper layout, "Layout1".
class AcDbNewDrawing
{
public:
    // For a database that write-block fills: in R2000 form or, for a copy of
    // an R12 drawing whose objects have no subclass markers, in R12 form. It
    // carries the version ($ACADVER) and code page of the drawing it copies
    // from, so that texts keep their encoding (UTF-8 from AC1021 on).
    static std::string Bytes(bool r12, const std::string& version, const std::string& codePage);
    // A new drawing as a metric host starts one without a template: R2000 in
    // codePage, in millimetres, the A3 sheet as its limits, view and page
    // setup units, its extents not known yet.
    static std::string Metric(const std::string& codePage);
};
