#include <res/CResToolBar.h>

namespace
{
// The main frame's tool bar.
const UINT g_toolBar128[] = {32785, 32784, 32782, 0,     32777, 32804, 32778, 32779, 32780, 32811,
                             32781, 0,     32786, 32815, 0,     32775, 32798, 32803, 32795, 32796};
// The menu icons, one strip of buttons no window shows.
const UINT g_toolBar129[] = {32785, 32784, 32782, 32777, 32804, 32778, 32779, 32780, 32811, 32781,
                             32786, 32775, 32798, 32803, 32814, 32848, 32822, 32815, 32796, 32846};
}

std::span<const UINT> CResToolBar::Buttons(UINT id)
{
    switch (id)
    {
    case 128:
        return g_toolBar128;
    case 129:
        return g_toolBar129;
    default:
        return {};
    }
}
