#pragma once
#include <string>

// The times the file system records of one file, in seconds since
// 1970-01-01 00:00:00 UTC. The creation time is the birth time where the file
// system keeps one; where it keeps none, the modification time stands in for
// it, the nearest time a file system without birth times can give.
class CFileTimes
{
public:
    virtual ~CFileTimes() = default;

    // False when the path names nothing that can be examined.
    static bool Get(const std::wstring& path, CFileTimes& times);

    long long m_nCreated = 0;
    long long m_nModified = 0;
    long long m_nAccessed = 0;
    // Whether m_nCreated is a real birth time rather than the stand-in.
    bool m_bCreatedKnown = false;
};
