#include "CHostSysVarTable.h"

#include "AcApDocManager.h"
#include "CFilePath.h"
#include "CHostMainFrame.h"
#include "CStrUtil.h"

#include <algorithm>
#include <ctime>
#include <sys/time.h>
#include <utility>

namespace
{
AcApDocument* Current()
{
    return AcApDocManager::instance()->curDocument();
}

bool IsSwitch(const CHostSysVarValue& value)
{
    short v = std::get<short>(value);
    return v == 0 || v == 1;
}
}

CHostSysVarTable* CHostSysVarTable::instance()
{
    static CHostSysVarTable table;
    return &table;
}

CHostSysVarTable::CHostSysVarTable()
{
    AddSwitch(L"FILEDIA", kSession, 1);
    AddSwitch(L"CMDECHO", kSession, 1);
    AddSwitch(L"BINDTYPE", kSession, 0);
    AddSwitch(L"ISAVEBAK", kSession, 1);
    AddSwitch(L"TILEMODE", kDrawing, 1);
    m_vars.push_back({L"LWDEFAULT", kSession, short(25), nullptr, &CHostSysVarTable::IsLineWeight});
    m_vars.push_back({L"EXTMIN", kDrawing, AcGePoint3d(1e20, 1e20, 1e20), nullptr, nullptr});
    m_vars.push_back({L"EXTMAX", kDrawing, AcGePoint3d(-1e20, -1e20, -1e20), nullptr, nullptr});
    AddComputed(L"CPROFILE", [] { return CHostSysVarValue(std::wstring(L"<<未命名配置>>")); });
    AddComputed(L"ACADVER", [] {
        return CHostSysVarValue(CHostMainFrame::instance()->GetRelease().GetVersion());
    });
    AddComputed(L"DWGNAME", [] {
        return CHostSysVarValue(Current() ? Current()->docTitle() : std::wstring());
    });
    AddComputed(L"DWGPREFIX", [] {
        std::wstring folder = Current() ? CFilePath::GetFolder(Current()->fileName()) : L"";
        return CHostSysVarValue(folder.empty() ? folder : folder + L"/");
    });
    AddComputed(L"CTAB", [] {
        return CHostSysVarValue(Current() ? Current()->GetCurrentLayout() : std::wstring(L"Model"));
    });
    AddComputed(L"CDATE", &CHostSysVarTable::CurrentDate);
}

void CHostSysVarTable::AddSwitch(const wchar_t* name, Scope scope, short value)
{
    m_vars.push_back({name, scope, value, nullptr, &IsSwitch});
}

void CHostSysVarTable::AddComputed(const wchar_t* name, std::function<CHostSysVarValue()> compute)
{
    CHostSysVarValue value = compute();
    m_vars.push_back({name, kSession, value, std::move(compute), nullptr});
}

const CHostSysVarTable::Var* CHostSysVarTable::Find(const std::wstring& name) const
{
    auto it = std::find_if(m_vars.begin(), m_vars.end(),
                           [&](const Var& v) { return CStrUtil::EqualNoCase(v.m_strName, name); });
    return it == m_vars.end() ? nullptr : &*it;
}

CHostSysVarTable::Var* CHostSysVarTable::Find(const std::wstring& name)
{
    return const_cast<Var*>(std::as_const(*this).Find(name));
}

bool CHostSysVarTable::Get(const std::wstring& name, CHostSysVarValue& value) const
{
    const Var* var = Find(name);
    if (!var)
        return false;
    if (var->m_compute)
        value = var->m_compute();
    else if (var->m_nScope == kSession || !Current() || !Current()->GetHeaderVar(var->m_strName, value) ||
             value.index() != var->m_value.index())
        value = var->m_value;
    return true;
}

bool CHostSysVarTable::Set(const std::wstring& name, const CHostSysVarValue& value)
{
    Var* var = Find(name);
    if (!var || var->m_compute || value.index() != var->m_value.index())
        return false;
    if (var->m_accept && !var->m_accept(value))
        return false;
    if (var->m_nScope == kSession)
    {
        var->m_value = value;
        return true;
    }
    if (!Current())
        return false;
    Current()->SetHeaderVar(var->m_strName, value);
    return true;
}

CHostSysVarValue CHostSysVarTable::CurrentDate()
{
    // yyyymmdd.hhmmssmmm, in the process's time zone.
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    double date = (local.tm_year + 1900) * 10000.0 + (local.tm_mon + 1) * 100.0 + local.tm_mday;
    double time = local.tm_hour * 1e4 + local.tm_min * 1e2 + local.tm_sec + (now.tv_usec / 1000) / 1e3;
    return date + time / 1e6;
}

bool CHostSysVarTable::IsLineWeight(const CHostSysVarValue& value)
{
    static const short weights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    short v = std::get<short>(value);
    return std::find(std::begin(weights), std::end(weights), v) != std::end(weights);
}
