#pragma once
#include <shell/CSystemOptionPage.h>

// "退出": what happens to AutoCAD, a changed list and the question at exit.
class CSystemOptionPage2 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15005
    };

    CSystemOptionPage2();
};
