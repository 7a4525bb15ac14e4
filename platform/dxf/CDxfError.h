#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Why a drawing could not be read or written, and where: the file, and the
// line (ASCII DXF) or the byte offset (binary DXF) when the fault has a place.
// The reader and the writer report through it so that a user with a thousand
// drawings can find the one broken line.
class CDxfError
{
public:
    enum Place { None, Line, Offset };

    CDxfError() = default;
    CDxfError(Place place, size_t position, std::wstring message);

    void SetFile(const std::wstring& file) { m_strFile = file; }
    const std::wstring& GetFile() const { return m_strFile; }
    Place GetPlace() const { return m_place; }
    size_t GetPosition() const { return m_nPosition; }
    const std::wstring& GetMessage() const { return m_strMessage; }

    // "<file>, line 12: <message>", "<file>, byte offset 345: <message>",
    // "<file>: <message>".
    std::wstring GetText() const;

    // A piece of the file for a message: printable ASCII as it is, other
    // bytes as \xNN, at most 40 bytes, in single quotes.
    static std::wstring Quote(std::string_view bytes);

private:
    std::wstring m_strFile;
    Place m_place = None;
    size_t m_nPosition = 0;
    std::wstring m_strMessage;
};
