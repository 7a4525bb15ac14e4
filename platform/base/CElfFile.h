#pragma once
#include <base/BaseTypes.h>
#include <base/CFileDescriptor.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

// An ELF file read as data, never mapped or run: its program headers, and
// ranges of its bytes that must lie inside it. The loader maps segments
// without looking at the file's size, and touching a page past the end of a
// file cut short kills the process with SIGBUS; so a module is checked here
// before anything hands it to dlopen.
class CElfFile
{
public:
    struct Segment
    {
        unsigned long long type = 0;
        unsigned long long offset = 0;
        unsigned long long fileSize = 0;
        unsigned long long align = 0;
    };

    // A program header table larger than this is no module anyone built: a
    // forged count and size would make the reader take gigabytes.
    static constexpr unsigned long long MaxHeaderTable = 1ULL << 20;

    CElfFile() = default;
    virtual ~CElfFile() = default;

    // Reads the identification and the program headers of the regular file
    // at path; FALSE with the reason when it is none or its headers do not
    // lie inside it.
    BOOL Open(const std::wstring& path, std::wstring& why);
    // FALSE with the reason when a loadable segment reaches past the file's end.
    BOOL CheckLoadable(std::wstring& why) const;
    // Both: what a loader may be given without risk of a fault in it.
    static BOOL IsLoadable(const std::wstring& path, std::wstring& why);

    // The names the dynamic symbol table defines as global or weak, read from
    // the section headers; FALSE with the reason when that table cannot be read.
    BOOL ReadExports(std::set<std::string>& names, std::wstring& why) const;

    const std::vector<Segment>& GetSegments() const { return m_segments; }
    // length bytes at offset; false when they do not lie inside the file.
    bool ReadAt(unsigned long long offset, unsigned long long length, std::string& bytes) const;
    // An unsigned field of width bytes at offset in data, in the file's byte order.
    unsigned long long Field(std::string_view data, size_t offset, size_t width) const;

private:
    bool ReadIdent();
    bool ReadProgramHeaders(std::wstring& why);
    struct Section
    {
        unsigned long long type = 0;
        unsigned long long offset = 0;
        unsigned long long size = 0;
        unsigned long long link = 0;
        unsigned long long entSize = 0;
    };
    bool ReadSections(std::vector<Section>& sections) const;
    // Where the ELF header places the section headers, or else the program
    // headers; false when the header does not lie inside the file.
    struct TablePlace
    {
        unsigned long long offset = 0;
        unsigned long long entSize = 0;
        unsigned long long count = 0;
    };
    bool ReadTablePlace(bool sections, TablePlace& place) const;

    CFileDescriptor m_fd;
    unsigned long long m_nSize = 0;
    bool m_bIs64 = false;
    bool m_bBigEndian = false;
    std::vector<Segment> m_segments;
};
