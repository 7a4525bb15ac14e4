/*
 * Binds the exit page's table rows, with no extra controls.
 */
#include <shell/CSystemOptionPage2.h>

CSystemOptionPage2::CSystemOptionPage2() : CSystemOptionPage(CSystemOptionRules::PageExit)
{
}
