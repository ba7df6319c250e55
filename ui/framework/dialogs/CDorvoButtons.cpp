/*
 * Finds a window's OK or Cancel button by control number and gives it its caption, icon and focus
 * policy. Both setups share one lookup and SetIcon, and return null before changing anything when
 * the lookup fails.
 */
#include "framework/dialogs/CDorvoButtons.h"

#include "platform/widgets/CDialogItem.h"
#include "framework/application/CIconTable.h"
#include "platform/MessageBox.h"
#include <QAbstractButton>
#include <QPushButton>

namespace {

QAbstractButton* button(QWidget* window, int id) {
    // A control with this number that is not a button gives null too.
    return qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
}

} // namespace

QAbstractButton* CDorvoButtons::SetupOK(QWidget* window, const QString& caption) {
    QAbstractButton* ok = button(window, IDOK);
    if (!ok)
        return nullptr;
    // An empty caption keeps the text the button already has.
    if (!caption.isEmpty())
        ok->setText(caption);
    SetIcon(ok, IDI_OK, 24, 24);
    ok->setFocusPolicy(Qt::StrongFocus);
    // Enter confirms the dialog wherever the focus is (but on another push button).
    if (auto* push = qobject_cast<QPushButton*>(ok))
        push->setDefault(true);
    return ok;
}

QAbstractButton* CDorvoButtons::SetupCancel(QWidget* window) {
    QAbstractButton* cancel = button(window, IDCANCEL);
    if (!cancel)
        return nullptr;
    cancel->setText(QStringLiteral("Annulla"));
    SetIcon(cancel, IDI_CANCEL, 24, 24);
    cancel->setFocusPolicy(Qt::StrongFocus);
    return cancel;
}

void CDorvoButtons::SetIcon(QAbstractButton* button, UINT iconId, int cx, int cy) {
    if (!button)
        return;
    const QIcon icon = CIconTable::GetIcon(iconId);
    button->setIcon(icon);
    // A null icon has just cleared the picture, so the size stays as it was.
    if (!icon.isNull())
        button->setIconSize(QSize(cx, cy));
}
