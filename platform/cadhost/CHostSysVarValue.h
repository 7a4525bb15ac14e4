#pragma once
#include <base/AcGePoint3d.h>

#include <string>
#include <variant>

// A system variable's value; the alternative is the variable's type.
using CHostSysVarValue = std::variant<short, double, AcGePoint3d, std::wstring>;
