#pragma once
#include <string>
#include <vector>

// A drawing of the list: its folder and its file name. The row's status and
// result live in the list, not here.
class CFileEntry
{
public:
    CFileEntry() = default;
    CFileEntry(std::wstring folder, std::wstring name) : m_strName(std::move(name)), m_strFolder(std::move(folder)) {}
    // Declared because the destructor is: without them an entry would be
    // copied wherever a list of entries moves.
    CFileEntry(const CFileEntry&) = default;
    CFileEntry(CFileEntry&&) noexcept = default;
    CFileEntry& operator=(const CFileEntry&) = default;
    CFileEntry& operator=(CFileEntry&&) noexcept = default;
    virtual ~CFileEntry() = default;

    // Folder, separator, name.
    std::wstring GetFullPath() const;

    std::wstring m_strName;     // with its extension
    std::wstring m_strFolder;   // without a trailing separator
};

// The list's drawings in row order, held by value.
using CFileEntryArray = std::vector<CFileEntry>;
