#pragma once
#include <dxf/CDxfTag.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What CDxfReader found in a file, for a document to adopt: the file's bytes,
// its tags, and its objects as runs of tags, each with its place in the
// drawing's structure. The reader has checked that structure (sections
// opened and closed, nothing outside them, EOF), so the document only places
// what it is given.
class CDxfScan
{
public:
    enum Role : uint8_t
    {
        Preamble,        // tags before the first (0, ...) tag
        SectionHead,     // (0, SECTION) with its name
        SectionMember,
        SectionEnd,      // (0, ENDSEC)
        Eof
    };
    struct Span
    {
        uint32_t first;   // index of its first tag
        uint32_t count;
        Role role;
    };

    std::string m_strData;            // the file's bytes
    std::vector<CDxfTag> m_tags;      // in file order, pointing into the bytes
    std::vector<Span> m_objects;      // in file order
    size_t m_nPrefixLen = 0;          // binary sentinel, byte order mark
    size_t m_nTailPos = 0;            // bytes after EOF
    bool m_bBinary = false;
    bool m_bTwoByteCodes = false;     // binary DXF from R13 on
    std::string m_strEol = "\r\n";    // the line ending most lines have; "" in binary DXF
};
