#pragma once
// Where a top-level window stands and how it is shown: what the frame state saved in the
// registry restores.
#include "platform/WinTypes.h"
#include <QPoint>
#include <QRect>

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0; // 0: no placement
    QPoint ptMinPosition;
    QPoint ptMaxPosition;
    QRect rcNormalPosition; // the window's frame when it is neither minimised nor maximised
};
