#pragma once
// The look of the framework dialogs' OK and Cancel buttons (controls IDOK and IDCANCEL):
// icon 11346 and icon 11401 at 24 x 24 pixels, Cancel captioned "Annulla".
#include "platform/WinTypes.h"
#include <QString>

class QAbstractButton;
class QWidget;

class CDorvoButtons {
public:
    CDorvoButtons() = delete;

    static constexpr UINT IDI_OK = 11346;
    static constexpr UINT IDI_CANCEL = 11401;

    // The window's IDOK button with the OK icon and, when a caption is given, that caption,
    // made the default button; null when the window has no such button.
    static QAbstractButton* SetupOK(QWidget* window, const QString& caption);
    // The window's IDCANCEL button with the Cancel icon and "Annulla"; null when none.
    static QAbstractButton* SetupCancel(QWidget* window);
    // The icon of that number at cx x cy pixels; a number without a picture leaves the button
    // without an icon.
    static void SetIcon(QAbstractButton* button, UINT iconId, int cx, int cy);
};
