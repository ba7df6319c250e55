/*
 * Fills a combo with a partner's addresses and turns the chosen entry into the destination text of
 * a document. SetId must give the partner before OnEventLoad, which reads the addresses, selects
 * one and, for an insert, composes the text. The combo, m_lIdIndirizzo and the text are separate
 * state: CaricaIndirizzi fills the combo and may change the id, SelezionaIndirizzo moves the combo
 * to the id, and OnSelChangeIndirizzo takes id and text from the combo. Code that reloads the list
 * therefore saves the id first and puts it back before selecting.
 */
#include "partners/partners/CChildSpedizione.h"

#include "controls/CDorvoComboBox.h"
#include "core/CSedeCompletaSet.h"
#include "partners/partners/CDlgListaSedeSpedizione.h"
#include "partners/partners/SedeStore.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildSpedizione, CDorvoChildDialog)

namespace {

// Item data is unsigned, so -1 is stored as 4294967295. Readers go through int first, which gives
// -1 again even where long has 64 bits; a direct conversion to long would give 4294967295 there
// and never match "IDEM".
const DWORD kIdem = DWORD(-1);
// The order also decides which preferred address CaricaIndirizzi ends with: where several rows are
// flagged, the last one in this order is kept.
const QString kOrdine =
    QStringLiteral("F_PRIMARIA DESC, F_SPEDIZIONE, F_PRIMARIA_SPEDIZIONE DESC, INFO, VIA");

} // namespace

CChildSpedizione::CChildSpedizione(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5545, parent, database) {
    m_comboIndirizzo = new CDorvoComboBox(this);
    CDialogItem::SetID(m_comboIndirizzo, 5714);
    m_btnLista = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnLista, 5767);
    m_btnRicarica = new QPushButton(QStringLiteral("R"), this);
    CDialogItem::SetID(m_btnRicarica, 6273);
    for (QPushButton* button : {m_btnLista, m_btnRicarica})
        button->setMaximumWidth(32);
    m_editDocSpedizione = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editDocSpedizione, 5715);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_comboIndirizzo, 0, 0);
    layout->addWidget(m_btnLista, 0, 1);
    layout->addWidget(m_btnRicarica, 0, 2);
    layout->addWidget(m_editDocSpedizione, 1, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    // QComboBox emits activated for a choice the user makes, not when code sets the index. That is
    // why OnEventLoad and OnLista call OnSelChangeIndirizzo themselves when the text must follow
    // the selection.
    connect(m_comboIndirizzo, &QComboBox::activated, this, [this] { OnSelChangeIndirizzo(); });
    connect(m_btnLista, &QPushButton::clicked, this, [this] { OnLista(); });
    connect(m_btnRicarica, &QPushButton::clicked, this, [this] { OnRicarica(); });
}

CChildSpedizione::~CChildSpedizione() = default;

void CChildSpedizione::SetId(long idAzienda) {
    if (idAzienda != m_lIdAzienda) {
        m_strTesto1.clear();
        m_strTesto2.clear();
    }
    m_lIdAzienda = idAzienda;
}

void CChildSpedizione::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDocSpedizione, m_strDocSpedizione);
}

bool CChildSpedizione::OnEventPreLoad() {
    // The columns are added once; a repeated preload finds them there and refills the rows.
    if (m_comboIndirizzo->GetColumnCount() == 0) {
        m_comboIndirizzo->InsertColumn(150);
        m_comboIndirizzo->InsertColumn(250);
    }
    CaricaIndirizzi();
    return true;
}

// Rebuilds the rows and, as a side effect, sets m_lIdIndirizzo to a preferred shipping address if
// there is one; otherwise the old id stays. Without a partner the combo is left empty, without
// even "IDEM". A failed read keeps the rows added so far.
void CChildSpedizione::CaricaIndirizzi() {
    m_comboIndirizzo->ResetContent();
    if (m_lIdAzienda <= 0)
        return;
    int item = m_comboIndirizzo->AddString(QString());
    m_comboIndirizzo->SetItemText(item, 1, QStringLiteral("IDEM"));
    m_comboIndirizzo->SetItemData(item, kIdem);
    try {
        CSedeCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDAZIENDA = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.m_strSort = kOrdine;
        rs.Open(CRecordset::forwardOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            item = m_comboIndirizzo->AddString(rs.m_INFO);
            // Street "Via Roma 1", code "00100", town "Roma" and province "RM" give "Via Roma 1 -
            // 00100 Roma RM". OnSelChangeIndirizzo splits the text at this " - ", so both places
            // must use the same separator.
            m_comboIndirizzo->SetItemText(item, 1,
                                          QStringLiteral("%1%2%3 %4 %5")
                                              .arg(rs.m_VIA, QStringLiteral(" - "), rs.m_CAP,
                                                   rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA));
            m_comboIndirizzo->SetItemData(item, DWORD(rs.m_ID));
            // The last preferred address read wins.
            if (rs.m_F_PRIMARIA_SPEDIZIONE == 1)
                m_lIdIndirizzo = rs.m_ID;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// An id with no row falls back to row 0, "IDEM"; an empty combo gets no selection. The id itself
// is not changed here.
void CChildSpedizione::SelezionaIndirizzo() {
    int chosen = 0;
    for (int item = 0; item < m_comboIndirizzo->GetCount(); ++item)
        if (long(int(m_comboIndirizzo->GetItemData(item))) == m_lIdIndirizzo)
            chosen = item;
    m_comboIndirizzo->SetCurSel(m_comboIndirizzo->GetCount() ? chosen : -1);
}

bool CChildSpedizione::OnEventLoad() {
    if (m_lIdAzienda <= 0)
        return true;
    CaricaIndirizzi();
    try {
        m_strRagioneSociale.clear();
        QString ragioneSociale;
        if (SedeStore::RagioneSociale(GetDatabase(), m_lIdAzienda, ragioneSociale)) {
            SelezionaIndirizzo();
            // Only a new document gets its text from the selected address. For other operations
            // the text set by the owner stays, even though the combo shows an address.
            if (GetOperation() == eOperationInsert)
                OnSelChangeIndirizzo();
            m_strRagioneSociale = ragioneSociale;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

void CChildSpedizione::OnSelChangeIndirizzo() {
    const int item = m_comboIndirizzo->GetCurSel();
    if (item < 0)
        return;
    m_lIdIndirizzo = long(int(m_comboIndirizzo->GetItemData(item)));
    m_strTesto1 = m_comboIndirizzo->GetItemText(item, 0);
    m_strTesto2 =
        m_comboIndirizzo->GetItemText(item, 1).replace(QStringLiteral(" - "), QStringLiteral("\r\n"));
    if (m_lIdIndirizzo == -1)
        m_strDocSpedizione = QStringLiteral("IDEM");
    else
        m_strDocSpedizione =
            (m_strTesto1.isEmpty() ? QString() : m_strTesto1 + QStringLiteral("\r\n")) + m_strTesto2;
    m_editDocSpedizione->setPlainText(m_strDocSpedizione);
}

bool CChildSpedizione::CheckSoggetto() {
    if (m_lIdAzienda > 0)
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un soggetto"), MB_OK | MB_ICONWARNING);
    return false;
}

void CChildSpedizione::OnLista() {
    if (!CheckSoggetto())
        return;
    // The entry on show is saved before the dialog, since the reload below can replace
    // m_lIdIndirizzo with the preferred address. Cancelling restores it and leaves the text alone;
    // OK takes the dialog's id and composes the text anew.
    const int current = m_comboIndirizzo->GetCurSel();
    if (current >= 0)
        m_lIdIndirizzo = long(int(m_comboIndirizzo->GetItemData(current)));
    CDlgListaSedeSpedizione list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetIdAzienda(m_lIdAzienda);
    list.SetRagioneSocialeAzienda(m_strRagioneSociale);
    list.SetTipoIndirizzo(2);
    const bool ok = list.DoModal() == IDOK;
    const long remembered = m_lIdIndirizzo;
    CaricaIndirizzi();
    m_lIdIndirizzo = ok ? list.GetId() : remembered;
    SelezionaIndirizzo();
    if (ok)
        OnSelChangeIndirizzo();
}

void CChildSpedizione::OnRicarica() {
    if (!CheckSoggetto())
        return;
    const int current = m_comboIndirizzo->GetCurSel();
    // Same saving as in OnLista, but the destination text is never recomposed, so text typed by
    // hand survives a reload.
    const long remembered = current >= 0 ? long(int(m_comboIndirizzo->GetItemData(current))) : m_lIdIndirizzo;
    CaricaIndirizzi();
    m_lIdIndirizzo = remembered;
    SelezionaIndirizzo();
}
