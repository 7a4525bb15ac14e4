#pragma once
#include <cstdint>

// The integer and flag types that the system's interfaces speak in. They keep
// the widths the system's stored values and return codes were defined with.
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
