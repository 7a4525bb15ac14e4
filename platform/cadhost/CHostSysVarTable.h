#pragma once
#include "CHostSysVarValue.h"

#include <functional>
#include <string>
#include <vector>

// The system variables: each has a type (a variable answers only in its own
// type), a scope (kept in the drawing's header, or for the session) and may
// be read-only or computed. Names compare without case.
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

    CHostSysVarTable();
    CHostSysVarTable(const CHostSysVarTable&) = delete;
    CHostSysVarTable& operator=(const CHostSysVarTable&) = delete;
    virtual ~CHostSysVarTable() = default;

    static CHostSysVarTable* instance();

    // False for an unknown name.
    bool Get(const std::wstring& name, CHostSysVarValue& value) const;
    // False for an unknown or read-only name, a value of another type, or a
    // value out of the variable's range; a drawing variable needs a drawing.
    bool Set(const std::wstring& name, const CHostSysVarValue& value);
    bool Exists(const std::wstring& name) const { return Find(name) != nullptr; }

private:
    struct Var
    {
        std::wstring m_strName;
        Scope m_nScope;
        CHostSysVarValue m_value;                     // session value, or the drawing's default
        std::function<CHostSysVarValue()> m_compute;  // read-only variables the host computes
        std::function<bool(const CHostSysVarValue&)> m_accept;
    };

    void AddSwitch(const wchar_t* name, Scope scope, short value);
    void AddComputed(const wchar_t* name, std::function<CHostSysVarValue()> compute);
    const Var* Find(const std::wstring& name) const;
    Var* Find(const std::wstring& name);

    static CHostSysVarValue CurrentDate();
    static bool IsLineWeight(const CHostSysVarValue& value);

    std::vector<Var> m_vars;
};
