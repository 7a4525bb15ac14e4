#pragma once
#include <acdb/AcDbObjectId.h>

#include <string>
#include <vector>

class AcDbDatabase;

// An attribute extract (.dxx): the selected block references that have
// attributes, each with its attributes and the end of them, in R12's form
// (no handles, no subclass markers), under a header that gives the source's
// version and code page; texts in the source's encoding.
class CHostDxxFile
{
public:
    virtual ~CHostDxxFile() = default;

    // The file's bytes; count is the references written.
    static std::string Bytes(const AcDbDatabase& db, const std::vector<AcDbObjectId>& ids, int& count);
};
