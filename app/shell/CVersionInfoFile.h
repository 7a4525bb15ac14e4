#pragma once
#include <shell/CVersionedTextFile.h>

#include <string>
#include <vector>

// Version.txt: after the header, one section per released version in
// ascending order: "[2.30]", then the Len:, Not: and Can: lines, an optional
// "Sha256:" line with the installer's checksum, and description lines up to
// a line beginning with "###".
class CVersionInfoFile : public CVersionedTextFile
{
public:
    // The running system's version.
    static constexpr wchar_t kRunningVersion[] = L"2.22";

    explicit CVersionInfoFile(CJobPrompter* prompter, const std::wstring& running = kRunningVersion);

    // FALSE, having told why, when the file cannot be read, its header is
    // wrong or too new, a newer section is cut short or the text is damaged.
    BOOL Read();
    BOOL ParseSections();

    const std::wstring& GetRunningVersion() const { return m_strRunning; }
    // Empty when no section is newer than the running version.
    const std::wstring& GetNewestVersion() const { return m_strNewest; }
    const std::wstring& GetCan() const { return m_strCan; }
    const std::wstring& GetNot() const { return m_strNot; }
    // The description lines of every section newer than the running one.
    const std::vector<std::wstring>& GetDescription() const { return m_arrDescription; }
    // The installer's size in blocks of 1024 bytes; 0 when not given.
    int GetLength() const { return m_nLength; }
    // The newest section's SHA-256 in lower-case hex; empty when it gives none.
    const std::wstring& GetSha256() const { return m_strSha256; }

    // Versions as dot-separated integers: "2.10" is above "2.9", "2.22.1"
    // above "2.22", "2.22.0" equal to it. <0, 0 or >0.
    static int CompareVersions(const std::wstring& a, const std::wstring& b);

private:
    // Whether line is a section header; version: the text inside.
    static bool IsSection(const std::wstring& line, std::wstring& version);
    // The section lines after a newer section's header.
    BOOL ReadSection(const std::wstring& version);

    std::wstring m_strRunning;
    std::wstring m_strNewest;
    std::wstring m_strCan;
    std::wstring m_strNot;
    std::vector<std::wstring> m_arrDescription;
    int m_nLength = 0;
    std::wstring m_strSha256;
};
