/*
 * Frame information page; layout and binding come from CFramePageBase.
 */
#include <pages/CBatExportPage1.h>

CBatExportPage1::CBatExportPage1() : CFramePageBase(wxS("图框信息"), false)
{
}
