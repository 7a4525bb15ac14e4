#pragma once
#include <dxf/CDxfError.h>
#include <dxf/CDxfScan.h>

#include <cstddef>
#include <string>
#include <string_view>

class CDxfDocument;

// Reads an ASCII or binary DXF file, AC1009 to AC1032, into a document: it
// scans the file into tags and objects and checks their structure, and the
// document adopts the scan. What is not a whole DXF drawing (a binary DWG, a
// truncated file, garbage, an invalid group code, a number that is not one,
// an unknown code page) is refused with the file and the line (or byte
// offset) in the error; the document is then empty.
class CDxfReader
{
public:
    static bool Read(const std::wstring& path, CDxfDocument& doc, CDxfError& error);
    // The same for bytes in memory; name stands for the file in messages.
    static bool ReadBytes(std::string bytes, const std::wstring& name, CDxfDocument& doc, CDxfError& error);

private:
    explicit CDxfReader(CDxfScan& scan);

    static void LoadFile(const std::wstring& path, std::string& bytes);
    static bool Run(CDxfScan& scan, const std::wstring& name, CDxfDocument& doc, CDxfError& error);
    void Parse();
    void ReserveTags();
    void CheckNotDwg() const;
    void ScanAscii(size_t start);
    void ScanBinary(size_t start);
    bool DetectTwoByteCodes() const;
    size_t ReadAsciiLine(size_t pos, size_t& contentEnd, uint32_t& eolLen);
    int ParseAsciiCode(size_t begin, size_t end) const;
    void CheckAsciiValue(int code, size_t begin, size_t end) const;
    size_t BinaryValueEnd(int code, size_t pos, uint32_t& headExtra, uint32_t& trailer) const;

    std::string_view ValueOf(const CDxfTag& tag) const;
    void AddTag(const CDxfTag& tag, size_t where);
    bool IsStrayHeaderEnd(const CDxfTag& next) const;
    void FinishObject();
    CDxfScan::Role RoleOf(size_t first, size_t count);
    CDxfScan::Role OpenSection(size_t first, size_t count);
    void FinishScan();
    [[noreturn]] void Fail(size_t where, const std::wstring& message) const;

    CDxfScan& m_scan;
    size_t m_nObjectFirst = 0;         // first tag of the object being read
    size_t m_nObjectWhere = 0;         // line or offset of its first tag
    size_t m_nWhere = 0;               // line or offset of the current tag
    bool m_bInSection = false;
    std::string_view m_strSection;     // name of the open section
    bool m_bDone = false;              // EOF seen
    size_t m_nCrlf = 0;
    size_t m_nLf = 0;
};
