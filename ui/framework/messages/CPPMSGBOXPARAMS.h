#pragma once
// The parameter block of the framework's message box, with the system's defaults:
// caption "Helmark s.r.l.", the application's name as the header, the Italian button
// captions and the three background areas in the colours of the current style.
#include "platform/WinTypes.h"
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

class QWidget;

// One background area of the box: an effect number and its three colours.
struct PPMSGBOXAREA_BK {
    int nEffectBk = 0;
    QColor crStartBk;
    QColor crMidBk;
    QColor crEndBk;
};

// The block the message box itself reads.
struct PPMSGBOXPARAMS {
    enum Area { AreaHeader = 0, AreaMessage = 1, AreaControls = 2, AreaCount = 3 };

    QWidget* hParentWnd = nullptr; // owner; none: the box has no owner
    QString lpszCaption;           // window caption
    QString lpszText;              // the message, simple HTML
    DWORD dwStyle = 0;             // the Win32 type bits: buttons, icon, default button, MB_HELP
    PPMSGBOXAREA_BK pMsgBoxBk[AreaCount];
    // The buttons by id, in order (yes, no, 19 yes to all, 20 no to all, ...), in place of the
    // type's; empty: the type's.
    QList<UINT> arrButtons;
    // Count-down in seconds (0: none): the default button's caption shows the seconds left
    // (the count-down caption) and the box answers with the default button when they run out.
    int nTimeoutSeconds = 0;
};

class CPPMSGBOXPARAMS : public PPMSGBOXPARAMS {
public:
    // Check-box and countdown captions are kept under these keys of the caption map.
    static constexpr UINT kCheckBoxCaption = 1u << 24;
    static constexpr UINT kCountdownCaption = 1u << 31;

    CPPMSGBOXPARAMS();
    CPPMSGBOXPARAMS(const CPPMSGBOXPARAMS&) = default;
    CPPMSGBOXPARAMS& operator=(const CPPMSGBOXPARAMS&) = default;
    virtual ~CPPMSGBOXPARAMS();

    // The default caption of every framework message box.
    static QString DefaultCaption();

    // "<h1>" + the application's name + "</h1>", shown above the text.
    QString m_strHeader;
    // Button id (IDOK, IDCANCEL, ...) -> caption.
    QMap<UINT, QString> m_mapButtonText;

    QString GetButtonText(UINT id) const { return m_mapButtonText.value(id); }
};
