#pragma once
#include <string>

// The file of an empty drawing for a database that write-block fills: the
// tables with the records every drawing has, model space and one paper
// layout, in R2000 form or, for a copy of an R12 drawing whose objects have
// no subclass markers, in R12 form. It carries the version ($ACADVER) and
// code page of the drawing it copies from, so that texts keep their
// encoding (UTF-8 from AC1021 on).
class AcDbNewDrawing
{
public:
    static std::string Bytes(bool r12, const std::string& version, const std::string& codePage);
};
