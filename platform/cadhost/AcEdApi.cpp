/*
 * Implements the editor calls that plug-ins make by reaching the current host's parts through
 * CHostContext; any call whose part is missing answers RTERROR or does nothing. System variables
 * pass between resbuf and CHostSysVarValue through Read and Fill. The selection calls turn a mode
 * and a filter into one selector request and hand back the selector's set number in slot 0 of an
 * ads_name, with slot 1 set to 0. acedSSLength, acedSSName and acedSSFree each look the set up
 * again by that number.
 */
#include <cadhost/AcEdApi.h>

#include <cadhost/CHostContext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// index() picks the restype, so the array must follow the order of the variant's alternatives:
// short, double, point, text.
int TypeOf(const CHostSysVarValue& value)
{
    static const int types[] = {RTSHORT, RTREAL, RT3DPOINT, RTSTR};
    return types[value.index()];
}

void Fill(resbuf* rb, const CHostSysVarValue& value)
{
    // The buffer's old text is released before its type changes, so refilling a text buffer does
    // not lose the old string.
    if (acutRbHoldsText(rb->restype))
        delete[] rb->resval.rstring;
    rb->restype = TypeOf(value);
    // Zeroing the union first clears bytes left by the old value, for example the rest of a point
    // when a short is written.
    rb->resval = {};
    if (const short* s = std::get_if<short>(&value))
        rb->resval.rint = *s;
    else if (const double* d = std::get_if<double>(&value))
        rb->resval.rreal = *d;
    else if (const AcGePoint3d* p = std::get_if<AcGePoint3d>(&value))
        rb->resval.rpoint[0] = p->x, rb->resval.rpoint[1] = p->y, rb->resval.rpoint[2] = p->z;
    else
        rb->resval.rstring = acutNewString(std::get<std::wstring>(value).c_str());
}

// The type names of a selection filter; false for a code not understood.
bool FilterTypes(const resbuf* filter, std::vector<std::wstring>& types)
{
    // A null filter gives true with no types. Each buffer must be RTDXF0 with a non-null text, or
    // the whole filter is refused.
    for (const resbuf* rb = filter; rb; rb = rb->rbnext)
    {
        if (rb->restype != RTDXF0 || !rb->resval.rstring)
            return false;
        std::wstring list = rb->resval.rstring;
        // The piece ends at min(find, size) and the next starts one past it, so the last piece is
        // read too. For "A,B": "A" from 0 to 1, "B" from 2 to 3, then start 4 is past 3 and the
        // loop stops. "TEXT," gives "TEXT" and "".
        for (size_t start = 0, comma; start <= list.size(); start = comma + 1)
        {
            comma = std::min(list.find(L',', start), list.size());
            std::wstring type = list.substr(start, comma - start);
            types.push_back(CStrUtil::Trim(type));
        }
    }
    return true;
}

AcGePoint3d PointAt(const void* p)
{
    // p must point at three doubles, as an ads_point does.
    const double* coords = static_cast<const double*>(p);
    return AcGePoint3d(coords[0], coords[1], coords[2]);
}

int SelectByMode(CHostSelector* selector, const std::wstring& mode, const void* pt1, const void* pt2,
                 const std::vector<std::wstring>& types, long long& set)
{
    // "W" matches without case but needs both points. A "W" with a point missing is not empty and
    // not ":$", so it ends in RTERROR.
    if (CStrUtil::EqualNoCase(mode, L"W") && pt1 && pt2)
        return selector->SelectWindow(PointAt(pt1), PointAt(pt2), types, set);
    if (mode.empty())
        return selector->SelectByQuestion(L"选择对象: ", types, set);
    // pt1 is read as a prompt array only for ":$", which must match exactly.
    const wchar_t* const* prompts = static_cast<const wchar_t* const*>(pt1);
    if (mode == L":$" && prompts && prompts[0])
        return selector->SelectByQuestion(prompts[0], types, set);
    return RTERROR;
}

// The current host's parts, null while no host runs: a plug-in's call then
// fails instead of reaching nothing.
CHostEditor* Editor()
{
    return CHostContext::CurrentPart(&CHostContext::GetEditor);
}

CHostSysVarTable* SysVars()
{
    return CHostContext::CurrentPart(&CHostContext::GetSysVars);
}

CHostCommandProcessor* Processor()
{
    return CHostContext::CurrentPart(&CHostContext::GetProcessor);
}

CHostSelector* Selector()
{
    return CHostContext::CurrentPart(&CHostContext::GetSelector);
}

bool Read(const resbuf* rb, CHostSysVarValue& value)
{
    // Only these four codes are read. Any other code gives false, so acedSetVar answers RTERROR
    // without reaching the table.
    switch (rb->restype)
    {
    case RTSHORT: value = rb->resval.rint; return true;
    case RTREAL: value = rb->resval.rreal; return true;
    case RT3DPOINT:
        value = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        return true;
    // A null text is read as an empty one.
    case RTSTR: value = std::wstring(rb->resval.rstring ? rb->resval.rstring : L""); return true;
    }
    return false;
}
}

void acutPrintText(const std::wstring& text)
{
    // Without an editor the text is dropped.
    if (CHostEditor* editor = Editor())
        editor->Print(text);
}

int acedGetVar(const wchar_t* name, resbuf* result)
{
    CHostSysVarValue value;
    if (!name || !result || !SysVars() || !SysVars()->Get(name, value))
        return RTERROR;
    // result is written only on success. Its restype must already be valid, because Fill frees its
    // string when that type holds text.
    Fill(result, value);
    return RTNORM;
}

int acedSetVar(const wchar_t* name, const resbuf* value)
{
    CHostSysVarValue v;
    if (!name || !value || !Read(value, v) || !SysVars())
        return RTERROR;
    // The table decides whether the name is known, writable and of this value's type.
    return SysVars()->Set(name, v) ? RTNORM : RTERROR;
}

int acedCommand(std::initializer_list<AcEdCommandItem> items)
{
    return Processor() ? Processor()->Call(std::vector<AcEdCommandItem>(items)) : RTERROR;
}

int acedGetString(int cronly, const wchar_t* prompt, std::wstring& result)
{
    if (!Processor())
        return RTERROR;
    // A non-zero cronly reads a whole line; 0 reads one word.
    return Processor()->GetString(prompt ? prompt : L"", cronly ? CHostInput::kLine : CHostInput::kWord, result);
}

int acedGetPoint(const wchar_t* prompt, AcGePoint3d& point)
{
    return Processor() ? Processor()->GetPoint(prompt ? prompt : L"", point) : RTERROR;
}

int acedMessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    // No answer without a host, as a box that cannot be shown has none.
    return Editor() ? Editor()->MessageBox(text ? text : L"", caption ? caption : L"", type) : 0;
}

AcDbDatabase* acdbCurDwg()
{
    AcApDocManager* documents = CHostContext::CurrentPart(&CHostContext::GetDocuments);
    // Each step may be null; the answer is null at the first one that is.
    AcApDocument* document = documents ? documents->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

int acedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    std::vector<std::wstring> types;
    long long set = 0;
    // The filter is checked before the mode, so a bad filter fails even for a valid mode. ss is
    // left as it was on these failures.
    if (!ss || !Selector() || !FilterTypes(filter, types))
        return RTERROR;
    // A null mode counts as empty, which asks with the default prompt.
    int status = SelectByMode(Selector(), mode ? mode : L"", pt1, pt2, types, set);
    // ss[0] gets the set's number only on RTNORM and is 0 otherwise.
    ss[0] = status == RTNORM ? set : 0;
    ss[1] = 0;
    return status;
}

int acedSSLength(const ads_name ss, int* length)
{
    // An unknown set number gives a null list and so RTERROR.
    const std::vector<AcDbObjectId>* ids = ss && Selector() ? Selector()->Find(ss[0]) : nullptr;
    if (!ids || !length)
        return RTERROR;
    *length = static_cast<int>(ids->size());
    return RTNORM;
}

int acedSSName(const ads_name ss, int index, ads_name entity)
{
    const std::vector<AcDbObjectId>* ids = ss && Selector() ? Selector()->Find(ss[0]) : nullptr;
    // With a set of 3, index 2 is the last valid one; 3 or -1 answers RTERROR.
    if (!ids || !entity || index < 0 || static_cast<size_t>(index) >= ids->size())
        return RTERROR;
    entity[0] = Selector()->NameOf((*ids)[static_cast<size_t>(index)]);
    entity[1] = 0;
    return RTNORM;
}

int acedSSFree(const ads_name ss)
{
    return ss && Selector() && Selector()->Free(ss[0]) ? RTNORM : RTERROR;
}

int acdbGetObjectId(AcDbObjectId& id, const ads_name entity)
{
    // id is always written: a null id on any failure, and that null id is what gives RTERROR.
    id = entity && Selector() ? Selector()->IdOf(entity[0]) : AcDbObjectId();
    return id.isNull() ? RTERROR : RTNORM;
}

int acedEntSel(const wchar_t* prompt, ads_name entity, ads_point point)
{
    AcDbObjectId id;
    AcGePoint3d picked;
    if (!entity || !Selector())
        return RTERROR;
    int status = Selector()->PickOne(prompt ? prompt : L"选择对象: ", id, picked);
    // On anything but RTNORM, entity and point are left as they were.
    if (status != RTNORM)
        return status;
    entity[0] = Selector()->NameOf(id);
    entity[1] = 0;
    // The point is optional; a null point only skips the pick's coordinates.
    if (point)
    {
        point[0] = picked.x;
        point[1] = picked.y;
        point[2] = picked.z;
    }
    return RTNORM;
}
