/*
 * Two flags steer the pane's two buttons: the host sets m_bUpdate through EnableUpdate, and
 * SetEditing keeps m_bEditing in step with the pane's operation and read-only state. EnableUpdate
 * has to come before ShowButtons, which does nothing without it. The static helpers touch neither
 * flag.
 */
#include "partners/partners/CardPaneEditCycle.h"

#include "framework/application/CIconTable.h"
#include "platform/widgets/CDialogItem.h"

#include <QPushButton>

CCardPaneEditCycle::CCardPaneEditCycle(CDorvoChildDialog* pane, int idModifica, int idAnnulla)
    : m_pPane(pane), m_btnModifica(NewButton(pane, idModifica, QStringLiteral("Modifica"), 11364)),
      m_btnAnnulla(NewButton(pane, idAnnulla, QStringLiteral("Annulla"), 11401)) {
    m_btnModifica->hide();
    m_btnAnnulla->hide();
}

void CCardPaneEditCycle::ShowButtons() {
    // Only reveals, never hides: turning updating off once the buttons are shown leaves them on
    // screen.
    if (!m_bUpdate)
        return;
    m_btnModifica->show();
    m_btnModifica->setEnabled(true);
    m_btnAnnulla->show();
    m_btnAnnulla->setEnabled(m_bEditing);
}

void CCardPaneEditCycle::SetEditing(bool editing) {
    m_bEditing = editing;
    m_pPane->SetOperation(editing ? eOperationModify : eOperationView);
    m_pPane->SetReadOnly(!editing);
    // The read-only switch takes the buttons too: the cycle's own stay usable.
    m_btnModifica->setEnabled(true);
    m_btnModifica->setText(editing ? QStringLiteral("Salva") : QStringLiteral("Modifica"));
    SetIcon(m_btnModifica, editing ? 11358 : 11364);
    // Also after SetReadOnly, which would otherwise have the last word on this button.
    m_btnAnnulla->setEnabled(editing);
}

QPushButton* CCardPaneEditCycle::NewButton(QWidget* parent, int id, const QString& text, unsigned icon) {
    auto* button = new QPushButton(text, parent);
    // In a QDialog a push button is auto-default, so Enter in a field could press it.
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    SetIcon(button, icon);
    return button;
}

void CCardPaneEditCycle::SetIcon(QPushButton* button, unsigned icon) {
    button->setIcon(CIconTable::GetIcon(icon));
}

void CCardPaneEditCycle::Tint(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    // A default-built palette holds the application's colours, which an invalid colour falls back
    // to.
    const QPalette standard;
    palette.setColor(QPalette::Base, colour.isValid() ? colour : standard.color(QPalette::Base));
    palette.setColor(QPalette::Button, colour.isValid() ? colour : standard.color(QPalette::Button));
    control->setPalette(palette);
}
