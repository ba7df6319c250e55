#pragma once
// The Windows scalar type names the system's code is written with.

using BOOL = int;
using BYTE = unsigned char;
using WORD = unsigned short;
using DWORD = unsigned int;
using UINT = unsigned int;
using LONG = long;

// Some C headers define TRUE/FALSE as macros: keep theirs (same values) then.
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif
using UINT_PTR = unsigned long;
