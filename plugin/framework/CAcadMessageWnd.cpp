/*
 * Routes the text services' message boxes to the host's acedMessageBox and returns its result.
 */
#include <framework/CAcadMessageWnd.h>

#include <cadhost/AcEdApi.h>

int CAcadMessageWnd::MessageBox(const std::wstring& text, const std::wstring& caption, UINT type)
{
    return acedMessageBox(text.c_str(), caption.c_str(), type);
}
