#pragma once
#include <base/BaseTypes.h>

#include <map>
#include <string>

// The version texts of a program file or add-in: name, version, maker and
// the like. They travel in an ELF note of owner "Runvale" and type 1 whose
// body is UTF-8 lines "Name=Value"; `strip` keeps such a note and
// `readelf -n` shows it. The file is read, never loaded or run, so an add-in
// is described without any of its code taking part.
class CFileVersionInfo
{
public:
    CFileVersionInfo() = default;
    virtual ~CFileVersionInfo() = default;

    // TRUE when the file carries the note with at least one text. A file
    // without one, or one that is not a regular ELF file or whose headers
    // point outside it, leaves every text empty. Each line of the note ends
    // with a line feed; a line cut short counts for nothing.
    BOOL Load(const std::wstring& path);

    std::wstring GetProductName() const { return GetValue(L"ProductName"); }
    std::wstring GetProductVersion() const { return GetValue(L"ProductVersion"); }
    std::wstring GetCompanyName() const { return GetValue(L"CompanyName"); }
    std::wstring GetLegalCopyright() const { return GetValue(L"LegalCopyright"); }
    std::wstring GetComments() const { return GetValue(L"Comments"); }
    std::wstring GetFileDescription() const { return GetValue(L"FileDescription"); }
    std::wstring GetFileVersion() const { return GetValue(L"FileVersion"); }
    std::wstring GetInternalName() const { return GetValue(L"InternalName"); }
    std::wstring GetLegalTrademarks() const { return GetValue(L"LegalTrademarks"); }
    std::wstring GetPrivateBuild() const { return GetValue(L"PrivateBuild"); }
    std::wstring GetSpecialBuild() const { return GetValue(L"SpecialBuild"); }

    // A note segment larger than this is no version note and is passed over
    // unread, so a forged header cannot make the reader take a huge buffer.
    static constexpr long long MaxNoteSegment = 1 << 20;

private:
    std::wstring GetValue(const wchar_t* name) const;
    // Takes the lines of one note body; false when a line is not UTF-8.
    void TakeLines(const std::string& body);

    std::map<std::wstring, std::wstring> m_values;
};
