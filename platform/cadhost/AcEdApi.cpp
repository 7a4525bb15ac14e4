#include "AcEdApi.h"

#include "AcApDocManager.h"
#include "CHostCommandProcessor.h"
#include "CHostEditor.h"
#include "CHostSysVarTable.h"

#include <cstring>
#include <vector>

namespace
{
int TypeOf(const CHostSysVarValue& value)
{
    static const int types[] = {RTSHORT, RTREAL, RT3DPOINT, RTSTR};
    return types[value.index()];
}

void Fill(resbuf* rb, const CHostSysVarValue& value)
{
    if (rb->restype == RTSTR)
        delete[] rb->resval.rstring;
    rb->restype = TypeOf(value);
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

bool Read(const resbuf* rb, CHostSysVarValue& value)
{
    switch (rb->restype)
    {
    case RTSHORT: value = rb->resval.rint; return true;
    case RTREAL: value = rb->resval.rreal; return true;
    case RT3DPOINT:
        value = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        return true;
    case RTSTR: value = std::wstring(rb->resval.rstring ? rb->resval.rstring : L""); return true;
    }
    return false;
}
}

void acutPrintText(const std::wstring& text)
{
    CHostEditor::instance()->Print(text);
}

int acedGetVar(const wchar_t* name, resbuf* result)
{
    CHostSysVarValue value;
    if (!name || !result || !CHostSysVarTable::instance()->Get(name, value))
        return RTERROR;
    Fill(result, value);
    return RTNORM;
}

int acedSetVar(const wchar_t* name, const resbuf* value)
{
    CHostSysVarValue v;
    if (!name || !value || !Read(value, v))
        return RTERROR;
    return CHostSysVarTable::instance()->Set(name, v) ? RTNORM : RTERROR;
}

int acedCommand(std::initializer_list<CHostCommandItem> items)
{
    return CHostCommandProcessor::instance()->Call(std::vector<CHostCommandItem>(items));
}

int acedGetString(int cronly, const wchar_t* prompt, std::wstring& result)
{
    return CHostCommandProcessor::instance()->GetString(prompt ? prompt : L"",
                                                        cronly ? CHostInput::kLine : CHostInput::kWord, result);
}

int acedGetPoint(const wchar_t* prompt, AcGePoint3d& point)
{
    return CHostCommandProcessor::instance()->GetPoint(prompt ? prompt : L"", point);
}

int acedMessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    return CHostEditor::instance()->MessageBox(text ? text : L"", caption ? caption : L"", type);
}

AcDbDatabase* acdbCurDwg()
{
    AcApDocument* document = AcApDocManager::instance()->curDocument();
    return document ? document->database() : nullptr;
}
