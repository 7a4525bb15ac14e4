#pragma once
#include <string>

class CWorkbook;

// Saves the workbook model as an .xlsx file with libxlsxwriter. The library
// writes a whole file by name, so it writes into the private temporary
// folder (its work files too); the result then reaches the target by the
// safe-write rule, never replacing a file that is there.
class CXlsxWriter
{
public:
    virtual ~CXlsxWriter() = default;

    // False, with the reason, when the file could not be written whole or
    // the target exists.
    static bool Save(const CWorkbook& workbook, const std::wstring& target, std::wstring& error);
};
