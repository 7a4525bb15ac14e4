/*
 * Binds the confirmation page's table rows, with no extra controls.
 */
#include <shell/CSystemOptionPage3.h>

CSystemOptionPage3::CSystemOptionPage3() : CSystemOptionPage(CSystemOptionRules::PageConfirm)
{
}
