/*
 * The page is entirely CFramePageBase's; this file only gives it the title and the true flag.
 */
#include <pages/CBatPlotPage1.h>

CBatPlotPage1::CBatPlotPage1() : CFramePageBase(wxS("打印范围"), true)
{
}
