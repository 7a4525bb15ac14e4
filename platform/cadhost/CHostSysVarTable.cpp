/*
 * Holds a fixed list of named system variables, built once in the constructor, and answers Get and
 * Set by a case-insensitive linear search of that list. Each entry takes one of three paths. A
 * computed entry is evaluated again on every Get and refused by Set. A session entry keeps its
 * value inside the entry. A drawing entry reads and writes the current document's database through
 * its reader and writer, and falls back to its stored default. The alternative held in the stored
 * value fixes the variable's type, and Set checks it before any range check runs.
 */
#include <cadhost/CHostSysVarTable.h>

#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayout.h>
#include <base/CFilePath.h>
#include <cadhost/CHostMainFrame.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <ctime>
#include <sys/time.h>
#include <utility>

namespace
{
// Range check for on/off variables. Set calls it only after confirming the value holds the same
// alternative as the stored short, so the std::get here never meets another alternative.
bool IsSwitch(const CHostSysVarValue& value)
{
    short v = std::get<short>(value);
    return v == 0 || v == 1;
}
}

CHostSysVarTable::CHostSysVarTable(const AcApDocManager& documents, const CHostMainFrame& frame)
    : m_documents(documents), m_frame(frame)
{
    AddSwitch(L"FILEDIA", 1);
    AddSwitch(L"CMDECHO", 1);
    AddSwitch(L"BINDTYPE", 0);
    AddSwitch(L"ISAVEBAK", 1);
    // LWDEFAULT is a session variable whose range check is the line weight list rather than the
    // switch rule, so it is pushed directly instead of through AddSwitch.
    m_vars.push_back({L"LWDEFAULT", kSession, short(25), nullptr, &CHostSysVarTable::IsLineWeight, nullptr, nullptr});
    AddDrawing(
        L"TILEMODE", short(1),
        [](const AcDbDatabase& db, CHostSysVarValue& value) {
            value = short(db.tilemode() ? 1 : 0);
            return true;
        },
        [](AcDbDatabase& db, const CHostSysVarValue& value) { return SetTileMode(db, std::get<short>(value)); });
    // AddDrawing leaves m_accept empty, so the range check for TILEMODE is attached to the entry
    // just pushed; this must stay directly after that AddDrawing call.
    m_vars.back().m_accept = &IsSwitch;
    // The defaults are used when the drawing lacks the header variable; the minimum is larger than
    // the maximum on every axis, so the default box is inverted.
    AddExtents(L"EXTMIN", "$EXTMIN", AcGePoint3d(1e20, 1e20, 1e20));
    AddExtents(L"EXTMAX", "$EXTMAX", AcGePoint3d(-1e20, -1e20, -1e20));
    AddDrawing(
        L"CTAB", std::wstring(L"Model"),
        [](const AcDbDatabase& db, CHostSysVarValue& value) {
            value = db.layoutManager().getActiveLayoutName();
            // An empty layout name counts as no answer, so Get falls back to the default.
            return !std::get<std::wstring>(value).empty();
        },
        [](AcDbDatabase& db, const CHostSysVarValue& value) {
            return SetCurrentLayout(db, std::get<std::wstring>(value));
        });
    AddComputed(L"CPROFILE", [] { return CHostSysVarValue(std::wstring(L"<<未命名配置>>")); });
    // AddComputed runs the lambda once during construction, so m_frame, which is initialised
    // before the body, must already answer GetRelease here.
    AddComputed(L"ACADVER", [this] { return CHostSysVarValue(m_frame.GetRelease().GetVersion()); });
    AddComputed(L"DWGNAME", [this] {
        return CHostSysVarValue(Current() ? Current()->docTitle() : std::wstring());
    });
    AddComputed(L"DWGPREFIX", [this] {
        std::wstring folder = Current() ? CFilePath::GetFolder(Current()->fileName()) : L"";
        // A slash is appended only to a non-empty folder, so a drawing without a folder gives an
        // empty string.
        return CHostSysVarValue(folder.empty() ? folder : folder + L"/");
    });
    AddComputed(L"CDATE", &CHostSysVarTable::CurrentDate);
}

void CHostSysVarTable::AddSwitch(const wchar_t* name, short value)
{
    m_vars.push_back({name, kSession, value, nullptr, &IsSwitch, nullptr, nullptr});
}

void CHostSysVarTable::AddComputed(const wchar_t* name, std::function<CHostSysVarValue()> compute)
{
    // The first result is stored so that the entry holds a value of the right alternative; Get
    // still calls the function again each time.
    CHostSysVarValue value = compute();
    m_vars.push_back({name, kSession, value, std::move(compute), nullptr, nullptr, nullptr});
}

void CHostSysVarTable::AddDrawing(const wchar_t* name, CHostSysVarValue value, Reader read, Writer write)
{
    m_vars.push_back({name, kDrawing, std::move(value), nullptr, nullptr, std::move(read), std::move(write)});
}

void CHostSysVarTable::AddExtents(const wchar_t* name, const char* headerVar, const AcGePoint3d& empty)
{
    AddDrawing(
        name, empty,
        [headerVar](const AcDbDatabase& db, CHostSysVarValue& value) {
            // The point is read before hasVar is checked; when hasVar is false, Get discards
            // whatever was read and uses the default.
            value = db.getPointVar(headerVar);
            return db.hasVar(headerVar);
        },
        [headerVar](AcDbDatabase& db, const CHostSysVarValue& value) {
            return db.setPointVar(headerVar, std::get<AcGePoint3d>(value)) == Acad::eOk;
        });
}

bool CHostSysVarTable::SetTileMode(AcDbDatabase& db, short mode)
{
    // A non-zero mode picks the model space block and zero picks paper space; the layout owning
    // that block is then made current by name, the same path CTAB uses.
    AcDbObjectId block = mode ? db.modelSpaceId() : db.paperSpaceId();
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, db.layoutManager().findLayoutOfBlock(block), AcDb::kForRead) != Acad::eOk)
        return false;
    // The name is copied out while the layout is open, because the pointer is not used after
    // close.
    std::wstring name = layout->getLayoutName();
    layout->close();
    return SetCurrentLayout(db, name);
}

bool CHostSysVarTable::SetCurrentLayout(AcDbDatabase& db, const std::wstring& name)
{
    return db.layoutManager().setCurrentLayout(name) == Acad::eOk;
}

AcApDocument* CHostSysVarTable::Current() const
{
    return m_documents.curDocument();
}

AcDbDatabase* CHostSysVarTable::CurrentDatabase() const
{
    return Current() ? Current()->database() : nullptr;
}

const CHostSysVarTable::Var* CHostSysVarTable::Find(const std::wstring& name) const
{
    auto it = std::find_if(m_vars.begin(), m_vars.end(),
                           [&](const Var& v) { return CStrUtil::EqualNoCase(v.m_strName, name); });
    return it == m_vars.end() ? nullptr : &*it;
}

CHostSysVarTable::Var* CHostSysVarTable::Find(const std::wstring& name)
{
    // Reuses the const lookup; the const_cast only removes the const that as_const added, since
    // this overload runs on a non-const table.
    return const_cast<Var*>(std::as_const(*this).Find(name));
}

bool CHostSysVarTable::Get(const std::wstring& name, CHostSysVarValue& value) const
{
    const Var* var = Find(name);
    if (!var)
        return false;
    // Computed entries always evaluate again. Otherwise the stored value is returned for a session
    // entry, when there is no current database, when the reader reports no value, or when the
    // reader produced another alternative than the default's. For example, a reader yielding a
    // double for a short variable gives the default short.
    if (var->m_compute)
        value = var->m_compute();
    else if (var->m_nScope == kSession || !CurrentDatabase() || !var->m_read(*CurrentDatabase(), value) ||
             value.index() != var->m_value.index())
        value = var->m_value;
    return true;
}

bool CHostSysVarTable::Set(const std::wstring& name, const CHostSysVarValue& value)
{
    Var* var = Find(name);
    // Computed variables and values of another alternative are refused before the range check, so
    // every m_accept may assume the variable's own type.
    if (!var || var->m_compute || value.index() != var->m_value.index())
        return false;
    if (var->m_accept && !var->m_accept(value))
        return false;
    if (var->m_nScope == kSession)
    {
        var->m_value = value;
        return true;
    }
    // A drawing entry needs a current database, and only a successful write marks the document
    // modified; a failed layout switch or header write leaves the flag as it was.
    if (!CurrentDatabase() || !var->m_write(*CurrentDatabase(), value))
        return false;
    Current()->SetModified(true);
    return true;
}

CHostSysVarValue CHostSysVarTable::CurrentDate()
{
    // yyyymmdd.hhmmssmmm, in the process's time zone.
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so concurrent calls do not share localtime's static
    // buffer.
    localtime_r(&now.tv_sec, &local);
    double date = (local.tm_year + 1900) * 10000.0 + (local.tm_mon + 1) * 100.0 + local.tm_mday;
    // Milliseconds come from integer division of the microseconds. For example, 13:05:09 with
    // 250999 microseconds gives 130509.25, and dividing by 1e6 adds 0.13050925 to the yyyymmdd
    // integer.
    double time = local.tm_hour * 1e4 + local.tm_min * 1e2 + local.tm_sec + (now.tv_usec / 1000) / 1e3;
    return date + time / 1e6;
}

bool CHostSysVarTable::IsLineWeight(const CHostSysVarValue& value)
{
    // Only values in this list are accepted, found by linear search; for example, 25 passes and 26
    // is refused.
    static const short weights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    short v = std::get<short>(value);
    return std::find(std::begin(weights), std::end(weights), v) != std::end(weights);
}
