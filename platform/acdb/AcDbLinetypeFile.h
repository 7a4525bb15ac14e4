#pragma once
#include <acdb/Acad.h>

#include <string>
#include <vector>

// Reads one simple linetype from a linetype definition file: a header line
// "*NAME,description" followed by a pattern line "A,dash,gap,...", where a
// positive length is a dash, a negative one a gap and 0 a dot. Lines that
// start with ";;" are comments. The file is GBK text read in text mode,
// bounded in size; the name is matched without regard to case and the first
// definition of a name counts.
//
// Only the wanted definition is checked, so a file whose other definitions
// this reader cannot use still serves the ones it can.
class AcDbLinetypeFile
{
public:
    // AutoCAD's limit on the elements of a simple pattern.
    static constexpr size_t kMaxDashes = 12;

    struct Definition
    {
        std::wstring name;   // as the file spells it
        std::wstring description;
        std::vector<double> dashes;
    };

    // eFileAccessErr: the file cannot be read; eKeyNotFound: no definition
    // of that name; eInvalidInput: the definition is malformed;
    // eNotImplemented: a complex linetype (text or shape elements).
    // errorText() says why and on which line.
    Acad::ErrorStatus find(const std::wstring& fileName, const std::wstring& name, Definition& definition);
    const std::wstring& errorText() const { return m_strError; }

private:
    Acad::ErrorStatus Fail(Acad::ErrorStatus es, const std::wstring& why);
    Acad::ErrorStatus ParsePattern(const std::wstring& line, Definition& definition);
    Acad::ErrorStatus ParseDash(const std::wstring& field, double& value);
    static bool IsComment(const std::wstring& line);
    static void ParseHeader(const std::wstring& line, std::wstring& name, std::wstring& description);

    std::wstring m_strFile;
    std::wstring m_strError;
    long long m_nLine = 0;
};
