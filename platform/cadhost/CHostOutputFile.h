#pragma once
#include <functional>
#include <string>

class CHostEditor;

// A file an export, a plot or a write-block makes. It never replaces
// anything unless asked to (a plot to a name given to it): a
// name that is taken, by a file, a folder or a symbolic link (even one
// leading nowhere), is refused, as AutoCAD's question whether to replace it
// is answered No in a batch; the file appears whole or not at all.
class CHostOutputFile
{
public:
    virtual ~CHostOutputFile() = default;

    // True, and the command line says so, when the name is taken.
    static bool Refused(CHostEditor& editor, const std::wstring& path);
    // Takes the next piece of the file; false when it cannot be written.
    using Piece = std::function<bool(const char* data, size_t size)>;

    // The command line says why when false.
    static bool Write(CHostEditor& editor, const std::wstring& path, const std::string& bytes);
    // The bytes handed over in pieces by fill, as they are made. When fill
    // fails on its own (not for a piece refused) it is the one to say why;
    // either way no file appears. With replace (a plot to a name of its
    // own) a regular file of that name is replaced whole, once the new one
    // is complete; nothing else ever is, a symbolic link (even to a regular
    // file) included.
    static bool Write(CHostEditor& editor, const std::wstring& path, const std::function<bool(const Piece&)>& fill,
                      bool replace = false);
    // A relative name is taken from the drawing's folder, as AutoCAD does.
    static std::wstring Resolve(const std::wstring& name, const std::wstring& drawing);
};
