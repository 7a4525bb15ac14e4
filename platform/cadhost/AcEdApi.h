#pragma once
// The editor services as plug-ins call them: command-line output, prompts,
// system variables, synchronous command calls, message boxes. None of them
// throws; each answers with a status (RTNORM on success).
#include "BaseTypes.h"
#include "CHostCommandItem.h"
#include "CStrUtil.h"
#include "resbuf.h"

#include <initializer_list>
#include <string>

class AcDbDatabase;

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
int acedCommand(std::initializer_list<CHostCommandItem> items);

// cronly non-zero: the answer may hold blanks and ends at a line end only.
// RTNORM or RTCAN.
int acedGetString(int cronly, const wchar_t* prompt, std::wstring& result);
// RTNORM, RTNONE for Enter, RTCAN.
int acedGetPoint(const wchar_t* prompt, AcGePoint3d& point);

// A message box (MB_* type, ID* answer): answered by the scripted responder,
// else by the person at the console, else with its default button, logged.
int acedMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

// The database of the current drawing; null without one.
AcDbDatabase* acdbCurDwg();
