#pragma once
#include <memory>
#include <string>

class AcDbDatabase;

// The drawing a new document starts from when no template is named: model
// space and one paper layout, "Layout1", in an R2000 DXF written in the
// Chinese code page, as a new drawing of the hosts it stands for is. It is
// kept in the program, so a host without its support folder still makes
// new drawings.
class CHostBlankDrawing
{
public:
    virtual ~CHostBlankDrawing() = default;

    // A new database holding the blank drawing, named name; null, with the
    // reason, only if the drawing layer refuses it.
    static std::shared_ptr<AcDbDatabase> Create(const std::wstring& name, std::wstring& error);
    static const std::string& Bytes();
};
