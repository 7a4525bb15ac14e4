/*
 * Binds the interface page's table rows, with no extra controls.
 */
#include <shell/CSystemOptionPage4.h>

CSystemOptionPage4::CSystemOptionPage4() : CSystemOptionPage(CSystemOptionRules::PageLook)
{
}
