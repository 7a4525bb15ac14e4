#pragma once
#include <dxf/CDxfError.h>

#include <cstddef>
#include <string>

class CDxfDocument;
class CDxfObject;
class CSafeFile;

// Writes a document back in the version, code page, format and line endings
// it was read in: every tag nobody changed as the file's own bytes, changed
// and new tags in DXF's usual form. Saving goes through the safe-write rule:
// the bytes go to a temporary file in the target's folder, which is synced and
// renamed over the target, so the target is the old file or the whole new one.
class CDxfWriter
{
public:
    // keepBackup: the file being replaced is kept as <name>.bak (ISAVEBAK).
    // When the backup cannot be made, nothing is saved and the old file stays.
    static bool Save(const CDxfDocument& doc, const std::wstring& path, bool keepBackup, CDxfError& error);
    // The whole file as bytes (tests, comparisons).
    static std::string ToBytes(const CDxfDocument& doc);

private:
    CDxfWriter(const CDxfDocument& doc, CSafeFile* file, std::string* out);

    bool WriteAll();
    void WriteObject(const CDxfObject& obj);
    void WriteFileBytes(size_t begin, size_t end);
    void Emit(const char* data, size_t size);
    void FlushRun();
    void FlushBuffer();
    static bool MakeBackup(const std::wstring& path, std::wstring& error);
    static bool CopyFile(const std::string& from, const std::wstring& to, std::wstring& error);

    const CDxfDocument& m_doc;
    CSafeFile* m_pFile;
    std::string* m_pOut;
    std::string m_buffer;
    size_t m_nRunBegin = 0;   // pending run of the file's own bytes
    size_t m_nRunEnd = 0;
    bool m_bFailed = false;
};
