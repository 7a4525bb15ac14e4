#pragma once
#include <string>

class CHostEditor;

// A file an export or a write-block makes. It never replaces anything: a
// name that is taken, by a file, a folder or a symbolic link (even one
// leading nowhere), is refused, as AutoCAD's question whether to replace it
// is answered No in a batch; the file appears whole or not at all.
class CHostOutputFile
{
public:
    virtual ~CHostOutputFile() = default;

    // True, and the command line says so, when the name is taken.
    static bool Refused(CHostEditor& editor, const std::wstring& path);
    // The command line says why when false.
    static bool Write(CHostEditor& editor, const std::wstring& path, const std::string& bytes);
    // A relative name is taken from the drawing's folder, as AutoCAD does.
    static std::wstring Resolve(const std::wstring& name, const std::wstring& drawing);
};
