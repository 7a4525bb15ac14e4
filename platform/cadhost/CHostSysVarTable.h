#pragma once
#include <cadhost/CHostSysVarValue.h>

#include <functional>
#include <string>
#include <vector>

class AcApDocManager;
class AcApDocument;
class AcDbDatabase;
class CHostMainFrame;

// The system variables: each has a type (a variable answers only in its own
// type), a scope (kept in the current drawing's database, or for the
// session) and may be read-only or computed. A drawing variable without a
// drawing, or that the drawing cannot answer, gives its default. Names
// compare without case.
class CHostSysVarTable
{
public:
    enum Type
    {
        kShort = 0,   // the alternatives of CHostSysVarValue, in order
        kReal = 1,
        kPoint = 2,
        kText = 3
    };
    enum Scope
    {
        kSession,
        kDrawing
    };

    CHostSysVarTable(const AcApDocManager& documents, const CHostMainFrame& frame);
    CHostSysVarTable(const CHostSysVarTable&) = delete;
    CHostSysVarTable& operator=(const CHostSysVarTable&) = delete;
    virtual ~CHostSysVarTable() = default;

    // False for an unknown name.
    bool Get(const std::wstring& name, CHostSysVarValue& value) const;
    // False for an unknown or read-only name, a value of another type, or a
    // value out of the variable's range; a drawing variable needs a drawing.
    bool Set(const std::wstring& name, const CHostSysVarValue& value);
    bool Exists(const std::wstring& name) const { return Find(name) != nullptr; }

private:
    // A drawing variable's value from the database, false when it has none.
    using Reader = std::function<bool(const AcDbDatabase& db, CHostSysVarValue& value)>;
    using Writer = std::function<bool(AcDbDatabase& db, const CHostSysVarValue& value)>;

    struct Var
    {
        std::wstring m_strName;
        Scope m_nScope;
        CHostSysVarValue m_value;                     // session value, or the drawing's default
        std::function<CHostSysVarValue()> m_compute;  // read-only variables the host computes
        std::function<bool(const CHostSysVarValue&)> m_accept;
        Reader m_read;                                // drawing variables
        Writer m_write;
    };

    void AddSwitch(const wchar_t* name, short value);
    void AddComputed(const wchar_t* name, std::function<CHostSysVarValue()> compute);
    void AddDrawing(const wchar_t* name, CHostSysVarValue value, Reader read, Writer write);
    // EXTMIN and EXTMAX: model space's box as the header keeps it.
    void AddExtents(const wchar_t* name, const char* headerVar, const AcGePoint3d& empty);
    const Var* Find(const std::wstring& name) const;
    AcApDocument* Current() const;
    AcDbDatabase* CurrentDatabase() const;
    Var* Find(const std::wstring& name);

    static CHostSysVarValue CurrentDate();
    static bool IsLineWeight(const CHostSysVarValue& value);
    // TILEMODE switches to model space (1) or to the shown paper layout (0),
    // as the editor does; CTAB to the layout named, which must exist.
    static bool SetTileMode(AcDbDatabase& db, short mode);
    static bool SetCurrentLayout(AcDbDatabase& db, const std::wstring& name);

    const AcApDocManager& m_documents;
    const CHostMainFrame& m_frame;
    std::vector<Var> m_vars;
};
