#pragma once
#include <dxf/CDxfTag.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What CDxfReader found in a file, for a document to adopt: the file's bytes,
// its tags, and the place of each of its objects in the drawing's structure.
// An object is a run of tags from a (0, ...) tag to the next one; tags before
// the first (0, ...) tag are the preamble, and a stray (0, ENDSEC) inside
// the header belongs to the header's object. The reader has checked the
// structure (sections opened and closed, nothing outside them, EOF), so the
// document only places what it is given.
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

    std::string m_strData;            // the file's bytes
    std::vector<CDxfTag> m_tags;      // in file order, pointing into the bytes
    std::vector<Role> m_roles;        // of each object in file order; one byte,
                                      // since a drawing has many objects
    std::vector<size_t> m_strayEnds;  // (0, ENDSEC) tags inside the header, which
                                      // end no object
    size_t m_nPrefixLen = 0;          // binary sentinel, byte order mark
    size_t m_nTailPos = 0;            // bytes after EOF
    bool m_bBinary = false;
    bool m_bTwoByteCodes = false;     // binary DXF from R13 on
    std::string m_strEol = "\r\n";    // the line ending most lines have; "" in binary DXF
};
