/*
 * Lets the user choose an order state from a combo or from a list dialog, and keeps the choice in
 * m_lId, with -1 for none. The combo is filled in OnEventPreLoad and positioned in OnEventLoad, in
 * that order, because the selection searches the loaded items for the id. The two buttons set
 * m_lId and then align the combo with it, while a choice in the combo goes the other way, from
 * item to m_lId.
 */
#include "warehouse/documents/CChildDlgDocStatoOrdine.h"

#include "controls/CExtComboBox.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CStatoOrdineSet.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

IMPLEMENT_DYNAMIC(CChildDlgDocStatoOrdine, CDorvoChildDialog)

CChildDlgDocStatoOrdine::CChildDlgDocStatoOrdine(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    m_comboNome = new CExtComboBox(this);
    CDialogItem::SetID(m_comboNome, 9650);
    m_comboNome->setMaxVisibleItems(12);
    m_btnSeleziona = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnSeleziona, 8561);
    m_btnDeseleziona = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_btnDeseleziona, 8560);
    for (QPushButton* button : {m_btnSeleziona, m_btnDeseleziona})
        button->setAutoDefault(false);
    // The template's OK and Cancel, never shown.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Ids 1 and 2 are the standard IDOK and IDCANCEL.
    CDialogItem::SetID(ok, 1);
    ok->setVisible(false);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(annulla, 2);
    annulla->setVisible(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Stato ordine"), this));
    layout->addWidget(m_comboNome, 1);
    layout->addWidget(m_btnSeleziona);
    layout->addWidget(m_btnDeseleziona);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSeleziona, &QPushButton::clicked, this, guard([this] { OnBtDocStatoOrdineSelect(); }));
    connect(m_btnDeseleziona, &QPushButton::clicked, this, guard([this] { OnBtDocStatoOrdineDeselect(); }));
    // The combo reports several notifications through one signal; only a change of selection
    // updates the id.
    connect(m_comboNome, &CExtComboBox::comboNotify, this, guard([this](int code) {
                if (code == CBN_SELCHANGE)
                    OnSelchangeChildDocStatoordineCbNome();
            }));
}

CChildDlgDocStatoOrdine::~CChildDlgDocStatoOrdine() = default;

bool CChildDlgDocStatoOrdine::OnEventPreLoad() {
    CaricaCombo();
    OnCtlColor();
    return true;
}

bool CChildDlgDocStatoOrdine::OnEventLoad() {
    SelezionaIdStatoOrdine();
    return true;
}

// Empties the combo first, so it can be called again. The selection is lost with the items, and
// the caller has to restore it with SelezionaIdStatoOrdine.
void CChildDlgDocStatoOrdine::CaricaCombo() {
    m_comboNome->ResetContent();
    const int vuoto = m_comboNome->AddString(QString(17, u' '));
    // The empty item carries -1, the same value m_lId has for no state, so the ordinary search by
    // id finds it too.
    m_comboNome->SetItemData(vuoto, DWORD(-1));
    // A sorted list: by name, case ignored, after the empty item.
    QList<QPair<QString, long>> stati;
    try {
        CStatoOrdineSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        while (!rs.IsEOF()) {
            stati.append({rs.m_NOME, rs.m_ID});
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        // After a database error the combo still gets the empty item and the states read up to
        // then.
        AfxMessageBox(e);
    }
    std::stable_sort(stati.begin(), stati.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [nome, id] : stati) {
        const int item = m_comboNome->AddString(nome);
        m_comboNome->SetItemData(item, DWORD(id));
    }
}

void CChildDlgDocStatoOrdine::SelezionaIdStatoOrdine() {
    for (int i = 0; i < m_comboNome->GetCount(); ++i) {
        // Item data is an unsigned 32-bit value, so -1 is held as 4294967295. Going through
        // int32_t restores the sign; where long has 64 bits a direct conversion would not match
        // -1.
        if (long(int32_t(m_comboNome->GetItemData(i))) == m_lId) {
            m_comboNome->SetCurSel(i);
            return;
        }
    }
}

void CChildDlgDocStatoOrdine::OnBtDocStatoOrdineSelect() {
    CDlgListaStatoOrdine lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return;
    m_lId = lista.GetId();
    // Refilled before selecting, so that a state the combo did not hold yet can be found. A
    // cancelled dialog leaves both id and combo alone.
    CaricaCombo();
    SelezionaIdStatoOrdine();
}

void CChildDlgDocStatoOrdine::OnBtDocStatoOrdineDeselect() {
    m_lId = -1;
    // The empty item is made of spaces, so a search for text starting with a space reaches it.
    m_comboNome->SelectString(-1, QStringLiteral(" "));
    SelezionaIdStatoOrdine();
}

void CChildDlgDocStatoOrdine::OnSelchangeChildDocStatoordineCbNome() {
    const int item = m_comboNome->GetCurSel();
    // With no item selected the id becomes -1, as for the empty item.
    m_lId = item < 0 ? -1 : long(int32_t(m_comboNome->GetItemData(item)));
}

void CChildDlgDocStatoOrdine::OnCtlColor() {
    PartnerFormUi::PaintMandatoryChoice(m_comboNome, GetOperation() != eOperationView);
}
