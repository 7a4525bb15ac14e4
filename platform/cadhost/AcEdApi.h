#pragma once
// The editor services as plug-ins call them: command-line output, prompts,
// system variables, synchronous command calls, message boxes. None of them
// throws; each answers with a status (RTNORM on success).
#include <base/BaseTypes.h>
#include <cadhost/AcEdCommandItem.h>
#include <acdb/AcDbObjectId.h>
#include <cadhost/AcEdMessageBox.h>
#include <base/CStrUtil.h>
#include <cadhost/resbuf.h>

#include <initializer_list>
#include <string>

class AcDbDatabase;
class CHostMainFrame;

// Prints on the command line (and keeps it in the log): printf-style, with
// the formats of CStrUtil::Format.
void acutPrintText(const std::wstring& text);
template <class... A>
void acutPrintf(const wchar_t* format, const A&... args)
{
    acutPrintText(CStrUtil::Format(format, args...));
}

// The variable's value in a buffer of its own type; RTERROR for an unknown name.
int acedGetVar(const wchar_t* name, resbuf* result);
// RTERROR for an unknown or read-only name, or a value of another type.
int acedSetVar(const wchar_t* name, const resbuf* value);

// Runs a command synchronously: the first item names it, every further item
// answers one of its prompts (an empty text is Enter). RTNORM, RTERROR for
// an unknown command, RTCAN when the command was cancelled.
int acedCommand(std::initializer_list<AcEdCommandItem> items);

// cronly non-zero: the answer may hold blanks and ends at a line end only.
// RTNORM or RTCAN.
int acedGetString(int cronly, const wchar_t* prompt, std::wstring& result);
// RTNORM, RTNONE for Enter, RTCAN.
int acedGetPoint(const wchar_t* prompt, AcGePoint3d& point);

// A message box (MB_* type, ID* answer): answered by the scripted responder,
// else by the person at the console, else with its default button, logged.
int acedMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

// The host's main window. Plug-ins hold it only to hand it on as an owner;
// its title they read and set through the two calls after it (an empty
// title, and nothing set, without a window). Null without a host.
CHostMainFrame* acedGetAcadFrame();
void acedGetAcadFrameText(std::wstring& title);
// From then on the host leaves the title as set (see CHostMainFrame).
void acedSetAcadFrameText(const std::wstring& title);

// The database of the current drawing; null without one.
AcDbDatabase* acdbCurDwg();

// An entity or a selection set as plug-ins hold it, and a point of a pick.
using ads_name = long long[2];
using ads_point = double[3];

// Selects entities of the current drawing's current space. mode "W": those
// wholly inside the window of pt1 and pt2 (each an ads_point), in drawing
// order. No mode: asks "选择对象: " until Enter, by the pick rule; ":$": the
// same with the prompt that pt1 points to (const wchar_t* [2], the first one
// asked). filter: RTDXF0 buffers with type names ("TEXT" or "TEXT,MTEXT");
// a filter with any other code is not understood. RTNORM with a set,
// RTERROR for nothing selected, no drawing, or a mode or filter not
// understood, RTCAN when nobody answered.
int acedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSLength(const ads_name ss, int* length);
// The entity at index of the set; RTERROR outside the set.
int acedSSName(const ads_name ss, int index, ads_name entity);
int acedSSFree(const ads_name ss);
// RTERROR for a name the host did not hand out.
int acdbGetObjectId(AcDbObjectId& id, const ads_name entity);
// Asks for one object by the pick rule: RTNORM, RTERROR for Enter or a pick
// that finds nothing, RTCAN.
int acedEntSel(const wchar_t* prompt, ads_name entity, ads_point point);
