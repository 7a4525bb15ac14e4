#pragma once
#include <memory>
#include <string>

class AcDbDatabase;

// The drawing a new document starts from when no template is named: the
// drawing layer's metric new drawing in the Chinese code page, as a new
// drawing of the hosts it stands for is. It is made in the program, so a
// host without its support folder still makes new drawings.
class CHostBlankDrawing
{
public:
    virtual ~CHostBlankDrawing() = default;

    // A new database holding the blank drawing, named name; null, with the
    // reason, only if the drawing layer refuses it.
    static std::shared_ptr<AcDbDatabase> Create(const std::wstring& name, std::wstring& error);
    static std::string Bytes();
};
