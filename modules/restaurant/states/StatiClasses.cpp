// The forms and lists of the restaurant's state tables.
#include "controls/ImageStrip.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/CStatoTavoloSet.h"
#include "restaurant/states/CDlgListaStatoComanda.h"
#include "restaurant/states/CDlgListaStatoTavolo.h"
#include "restaurant/states/CDlgStatoComanda.h"
#include "restaurant/states/CDlgStatoTavolo.h"
#include "restaurant/states/StatiRistorante.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Refuses the deletion of the selected state when its role is fixed; true when it was refused.
bool RifiutaStatoFisso(CDlgListaTabella& list, bool (*fisso)(long)) {
    // Without a selection the deletion is not refused here and goes on to the base class. The item
    // data of column 0 is read as the state's ID and passed to fisso.
    const int row = list.GetListSelectedItem();
    if (row < 0 || !fisso(long(list.List().GetItemData(row, 0))))
        return false;
    list.AfxMessageBox(StatiRistorante::StatoFissoMessage(list.List().GetItemText(row, 0)), MB_ICONEXCLAMATION);
    return true;
}

} // namespace

IMPLEMENT_DYNCREATE(CDlgStatoComanda, CDlgTabella)

CDlgStatoComanda::CDlgStatoComanda(QWidget* parent, CDatabase* database)
    : CDlgTabella(StatiRistorante::StatoComanda(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaStatoComanda, CDlgListaTabella)

CDlgListaStatoComanda::CDlgListaStatoComanda(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(StatiRistorante::StatoComanda(), parent, database) {}

// The form gets the list as its parent and works on the same database.
CDlgTabella* CDlgListaStatoComanda::NewForm() {
    return new CDlgStatoComanda(this, GetDatabase());
}

// The base class deletes only when RifiutaStatoFisso has not already refused with its message,
// which it does for the states 1 and 2.
void CDlgListaStatoComanda::OnEventDelete() {
    if (!RifiutaStatoFisso(*this, &StatiRistorante::IsStatoComandaFisso))
        CDlgListaTabella::OnEventDelete();
}

IMPLEMENT_DYNCREATE(CDlgStatoTavolo, CDlgTabella)

CDlgStatoTavolo::CDlgStatoTavolo(QWidget* parent, CDatabase* database)
    : CDlgTabella(StatiRistorante::StatoTavolo(), parent, database) {
    // The icon row is added below what CDlgTabella has already put into its main layout.
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(new QLabel(QStringLiteral("Icona"), this));
    m_btnIcona = new QPushButton(this);
    m_btnIcona->setIconSize(QSize(32, 32));
    m_btnIcona->setFixedSize(44, 44);
    CDialogItem::SetID(m_btnIcona, 12172);
    connect(m_btnIcona, &QPushButton::clicked, this, [this] { OnIcona(); });
    iconRow->addWidget(m_btnIcona);
    iconRow->addStretch();
    MainLayout()->addLayout(iconRow);
    // m_lIcona is still 0 at this point, so the button starts with the first icon of the strip.
    ShowIcon();
}

// Cuts the strip into 32 x 32 icons and shows the one at m_lIcona. An index outside the strip,
// such as 9 among six icons, leaves the button blank but m_lIcona unchanged, so a save writes the
// same number back.
void CDlgStatoTavolo::ShowIcon() {
    const QList<QPixmap> icons = LoadImageStrip(StatiRistorante::kIconeStatoTavolo, 32, 32);
    m_btnIcona->setIcon(m_lIcona >= 0 && m_lIcona < icons.size() ? QIcon(icons.at(int(m_lIcona))) : QIcon());
}

// Leaving the picker without OK keeps the present icon. The index it returns is valid for m_lIcona
// because the picker is given the same strip ShowIcon uses. The choice reaches the record only in
// WriteRecord.
void CDlgStatoTavolo::OnIcona() {
    CDlgSelezionaIcona picker(this, GetDatabase());
    picker.SetIdLargeImageList(StatiRistorante::kIconeStatoTavolo);
    if (picker.DoModal() != IDOK)
        return;
    m_btnIcona->setIcon(picker.GetExtractedIcon());
    m_lIcona = picker.GetExtractedIconIndex();
}

void CDlgStatoTavolo::ReadRecord(CRecordset& rs) {
    CDlgTabella::ReadRecord(rs);
    // The cast holds because the makeSet of StatoTavolo creates a CStatoTavoloSet; WriteRecord
    // relies on the same.
    auto& set = static_cast<CStatoTavoloSet&>(rs);
    // A state stored without an icon is shown with the first one, and a later save writes that 0.
    m_lIcona = rs.IsFieldNull(&set.m_ICONA) ? 0 : set.m_ICONA;
    ShowIcon();
}

void CDlgStatoTavolo::WriteRecord(CRecordset& rs) {
    CDlgTabella::WriteRecord(rs);
    auto& set = static_cast<CStatoTavoloSet&>(rs);
    set.m_ICONA = m_lIcona;
    // A record read with a NULL icon still has the field marked as null; clearing the mark makes
    // the number just assigned count.
    rs.SetFieldNull(&set.m_ICONA, FALSE);
}

IMPLEMENT_DYNCREATE(CDlgListaStatoTavolo, CDlgListaTabella)

CDlgListaStatoTavolo::CDlgListaStatoTavolo(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(StatiRistorante::StatoTavolo(), parent, database) {}

CDlgTabella* CDlgListaStatoTavolo::NewForm() {
    return new CDlgStatoTavolo(this, GetDatabase());
}

// Works as in the ticket-state list, here with the fixed table states 1, 2, 3 and 5.
void CDlgListaStatoTavolo::OnEventDelete() {
    if (!RifiutaStatoFisso(*this, &StatiRistorante::IsStatoTavoloFisso))
        CDlgListaTabella::OnEventDelete();
}
