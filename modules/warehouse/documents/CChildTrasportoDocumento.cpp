/*
 * Edits the transport data of a document: start date and time, five choices taken from lookup
 * tables, number plate and number of packages. DaDocumento takes the values from the document,
 * OnEventPreLoad fills the combos, OnEventLoad selects the stored ids and InDocumento writes the
 * members back. A choice made by the user reaches its id at once through the selection handlers,
 * while the text fields and the date are read only by a saving DoDataExchange, which therefore has
 * to run before InDocumento. The button beside each combo opens the list of its table, then
 * reloads the combo and selects the chosen row.
 */
#include "warehouse/documents/CChildTrasportoDocumento.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "dblib/CDomainClass.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CAspettoBeniSet.h"
#include "warehouse/CCausaleTrasportoSet.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/CPortoMerciSet.h"
#include "warehouse/CTrasportoSet.h"
#include "warehouse/CVettoreSet.h"
#include "warehouse/tables/CDlgListaAspettoBeni.h"
#include "warehouse/tables/CDlgListaCausaleTrasporto.h"
#include "warehouse/tables/CDlgListaPortoMerci.h"
#include "warehouse/tables/CDlgListaTrasporto.h"
#include "warehouse/tables/CDlgListaVettore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cstdint>

IMPLEMENT_DYNAMIC(CChildTrasportoDocumento, CDorvoChildDialog)

const QString CChildTrasportoDocumento::kVoceVuota = QString(16, u' ');

namespace transport_pane {

// Item data is stored as a DWORD, so the -1 of the blank entry is held as 4294967295. Going
// through int32_t turns it back into -1 even where long has 64 bits; a direct cast would give a
// large positive id there.
long itemId(const CExtComboBox* combo, int index) {
    return static_cast<long>(static_cast<int32_t>(combo->GetItemData(index)));
}

} // namespace transport_pane

CChildTrasportoDocumento::CChildTrasportoDocumento(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    // The start is the moment of construction until SetDataInizioTrasporto replaces it.
    m_dataInizioTrasporto = COleDateTime::GetCurrentTime();
    m_dtInizioTrasporto = new CDateTimeCtrlVuoto(this);
    CDialogItem::SetID(m_dtInizioTrasporto, 8965);
    auto combo = [this](int id) {
        auto* box = new CExtComboBox(this);
        CDialogItem::SetID(box, id);
        return box;
    };
    auto button = [this](int id) {
        QPushButton* b = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
        CDialogItem::SetID(b, id);
        return b;
    };
    m_cbCausaleTrasporto = combo(8961);
    m_btnCausaleTrasporto = button(8962);
    m_cbCuraTrasporto = combo(8963);
    m_btnCuraTrasporto = button(8964);
    m_cbPorto = combo(8967);
    m_btnPorto = button(8968);
    m_cbVettore = combo(8969);
    m_btnVettore = button(8970);
    m_editTarga = new QLineEdit(this);
    CDialogItem::SetID(m_editTarga, 8971);
    m_cbAspettoBeni = combo(8959);
    m_btnAspettoBeni = button(8960);
    m_editImballi = new QLineEdit(this);
    CDialogItem::SetID(m_editImballi, 8966);
    m_editImballi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At most nine digits, so the largest entry, 999999999, still fits a 32-bit long. The
    // expression also accepts an empty field.
    m_editImballi->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_editImballi));

    // Two columns of fields that follow the pane's width.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each logical column takes two grid columns, the caption at `column * 2` and the field at the
    // next: logical column 1 uses 2 and 3. With an `extra` button the two share the field's cell,
    // and the field takes the spare width.
    auto put = [grid, this](int row, int column, const QString& label, QWidget* field, QWidget* extra = nullptr) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column * 2);
        if (!extra) {
            grid->addWidget(field, row, column * 2 + 1);
            return;
        }
        auto* pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(field, 1);
        pair->addWidget(extra);
        grid->addLayout(pair, row, column * 2 + 1);
    };
    put(0, 0, QStringLiteral("Data/ora inizio trasporto"), m_dtInizioTrasporto);
    put(0, 1, QStringLiteral("Causale del trasporto"), m_cbCausaleTrasporto, m_btnCausaleTrasporto);
    put(1, 0, QStringLiteral("Trasporto a cura del"), m_cbCuraTrasporto, m_btnCuraTrasporto);
    put(1, 1, QStringLiteral("Porto"), m_cbPorto, m_btnPorto);
    put(2, 0, QStringLiteral("Vettore"), m_cbVettore, m_btnVettore);
    put(2, 1, QStringLiteral("Targa automezzo"), m_editTarga);
    put(3, 0, QStringLiteral("Aspetto beni"), m_cbAspettoBeni, m_btnAspettoBeni);
    put(3, 1, QStringLiteral("Numero imballi"), m_editImballi);
    // Only the field columns, 1 and 3, stretch; the captions keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    for (QWidget* field : {static_cast<QWidget*>(m_cbCausaleTrasporto), static_cast<QWidget*>(m_cbCuraTrasporto),
                           static_cast<QWidget*>(m_cbPorto), static_cast<QWidget*>(m_cbVettore),
                           static_cast<QWidget*>(m_cbAspettoBeni), static_cast<QWidget*>(m_dtInizioTrasporto)})
        PartnerFormUi::PaintOptionalChoice(field);
    PartnerFormUi::PaintOptional(m_editTarga);
    PartnerFormUi::PaintOptional(m_editImballi);

    // The handlers run inside Qt's signal delivery, which does not support exceptions passing
    // through it, so each one is wrapped.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // One row for each choice. Combo, button and both handlers of a row must belong to the same
    // choice, as the types are alike and would not reveal a mix-up.
    const struct {
        CExtComboBox* combo;
        QPushButton* button;
        void (CChildTrasportoDocumento::*selchange)();
        void (CChildTrasportoDocumento::*choose)();
    } wiring[] = {
        {m_cbCausaleTrasporto, m_btnCausaleTrasporto, &CChildTrasportoDocumento::OnSelchangeCbCaustrasporto,
         &CChildTrasportoDocumento::OnCmCaustrasporto},
        {m_cbCuraTrasporto, m_btnCuraTrasporto, &CChildTrasportoDocumento::OnSelchangeCbTrasporto,
         &CChildTrasportoDocumento::OnCmTrasporto},
        {m_cbPorto, m_btnPorto, &CChildTrasportoDocumento::OnSelchangeCbPorto, &CChildTrasportoDocumento::OnCmPorto},
        {m_cbVettore, m_btnVettore, &CChildTrasportoDocumento::OnSelchangeCbVettore,
         &CChildTrasportoDocumento::OnCmVettore},
        {m_cbAspettoBeni, m_btnAspettoBeni, &CChildTrasportoDocumento::OnSelchangeCbAspettoBeni,
         &CChildTrasportoDocumento::OnCmAspettoBeni},
    };
    for (const auto& w : wiring) {
        // Copied into locals and captured by value, because the table is gone when the constructor
        // returns and the lambdas outlive it.
        const auto selchange = w.selchange;
        const auto choose = w.choose;
        // The signal carries a notification code; codes other than a selection change are ignored.
        connect(w.combo, &CExtComboBox::comboNotify, this, guard([this, selchange](int code) {
                    if (code == CBN_SELCHANGE)
                        (this->*selchange)();
                }));
        connect(w.button, &QPushButton::clicked, this, guard([this, choose] { (this->*choose)(); }));
    }
}

CChildTrasportoDocumento::~CChildTrasportoDocumento() = default;

// When `empty` is true, `t` is not read and the date gets the null status, which InDocumento later
// writes as no date. Otherwise the start is kept to the second, without the fraction.
void CChildTrasportoDocumento::SetDataInizioTrasporto(const TIMESTAMP_STRUCT& t, bool empty) {
    if (empty) {
        m_dataInizioTrasporto = COleDateTime();
        m_dataInizioTrasporto.SetStatus(COleDateTime::null);
        return;
    }
    m_dataInizioTrasporto = COleDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void CChildTrasportoDocumento::DaDocumento(const CDomainDocumento& d) {
    SetImballi(d.Get_IMBALLI());
    SetIdCausaleTrasporto(d.Get_ID_CAUSALE_TRASPORTO());
    // The document's ID_TRASPORTO is what this pane keeps as m_lIdCuraTrasporto, separate from the
    // causal of the transport on the line before.
    SetIdCuraTrasporto(d.Get_ID_TRASPORTO());
    SetIdVettore(d.Get_ID_VETTORE());
    SetIdAspettoBeni(d.Get_ID_ASPETTO_BENI());
    SetIdPorto(d.Get_ID_PORTO());
    SetTargaAutomezzo(d.Get_TARGA_AUTOMEZZO());
    const TIMESTAMP_STRUCT& inizio = d.Get_DATA_ORA_INIZIO_TRASPORTO();
    // The start counts only if both its date and its time are valid: a document with a good date
    // but an invalid time is shown with no start at all.
    SetDataInizioTrasporto(inizio, !CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_DATE(inizio) ||
                                       !CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_TIME(inizio));
}

// Reads the members and not the controls, so text still being typed is left out unless a saving
// exchange has run. The ids are passed on as they are, including the -1 that the blank entry
// stands for.
void CChildTrasportoDocumento::InDocumento(CDomainDocumento& d) const {
    d.Set_ID_CAUSALE_TRASPORTO(m_lIdCausaleTrasporto);
    d.Set_ID_VETTORE(m_lIdVettore);
    d.Set_ID_PORTO(m_lIdPorto);
    d.Set_ID_TRASPORTO(m_lIdCuraTrasporto);
    d.Set_ID_ASPETTO_BENI(m_lIdAspettoBeni);
    d.Set_TARGA_AUTOMEZZO(m_strTargaAutomezzo);
    d.Set_IMBALLI(m_lImballi);
    // Any status other than valid, null included, clears the document's start rather than leaving
    // its former value.
    if (m_dataInizioTrasporto.GetStatus() == COleDateTime::valid)
        d.Set_DATA_ORA_INIZIO_TRASPORTO(m_dataInizioTrasporto);
    else
        d.Invalid_DATA_ORA_INIZIO_TRASPORTO();
}

// ---- choice lists -------------------------------------------------------------------------

template <class Set>
void CChildTrasportoDocumento::Carica(CExtComboBox* combo, const QString& sort, QString Set::*text) {
    // Emptying the combo also drops its selection, so whoever reloads it must call Seleziona
    // afterwards. The blank entry carries -1, which lets the user take back a choice and gives an
    // id of -1 an entry to match. Item data goes to the index AddString returns, so it stays with
    // its text wherever the combo places it.
    combo->ResetContent();
    combo->SetItemData(combo->AddString(kVoceVuota), static_cast<DWORD>(-1));
    try {
        Set rs(GetDatabase());
        // Must be set before Open, which builds the query from it.
        rs.m_strSort = sort;
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.*text), static_cast<DWORD>(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        // On a database error the user gets the message and the combo keeps the blank entry and
        // the rows read so far; the caller goes on as after a normal load.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CChildTrasportoDocumento::CaricaCausaleTrasporto() {
    Carica<CCausaleTrasportoSet>(m_cbCausaleTrasporto, QStringLiteral("ID"), &CCausaleTrasportoSet::m_DESCRIZIONE);
}

void CChildTrasportoDocumento::CaricaCuraTrasporto() {
    // Ordered by description and the carriers by company name, whereas the other three lists
    // follow the order of their IDs.
    Carica<CTrasportoSet>(m_cbCuraTrasporto, QStringLiteral("DESCRIZIONE"), &CTrasportoSet::m_DESCRIZIONE);
}

void CChildTrasportoDocumento::CaricaPorto() {
    Carica<CPortoMerciSet>(m_cbPorto, QStringLiteral("ID"), &CPortoMerciSet::m_DESCRIZIONE);
}

void CChildTrasportoDocumento::CaricaVettore() {
    Carica<CVettoreSet>(m_cbVettore, QStringLiteral("RAGIONE_SOCIALE"), &CVettoreSet::m_RAGIONE_SOCIALE);
}

void CChildTrasportoDocumento::CaricaAspettoBeni() {
    Carica<CAspettoBeniSet>(m_cbAspettoBeni, QStringLiteral("ID"), &CAspettoBeniSet::m_DESCRIZIONE);
}

// Selects the first entry with this id. An id of -1 finds the blank entry, while an id absent from
// the table ends with no selection; the member keeps that id, since Scelta ignores a combo without
// a selection.
void CChildTrasportoDocumento::Seleziona(CExtComboBox* combo, long id) {
    for (int i = 0; i < combo->GetCount(); ++i)
        if (transport_pane::itemId(combo, i) == id) {
            combo->SetCurSel(i);
            return;
        }
    combo->SetCurSel(-1);
}

void CChildTrasportoDocumento::SelectIdCausaleTrasporto() {
    Seleziona(m_cbCausaleTrasporto, m_lIdCausaleTrasporto);
}

void CChildTrasportoDocumento::SelectIdCuraTrasporto() {
    Seleziona(m_cbCuraTrasporto, m_lIdCuraTrasporto);
}

void CChildTrasportoDocumento::SelectIdPorto() {
    Seleziona(m_cbPorto, m_lIdPorto);
}

void CChildTrasportoDocumento::SelectIdVettore() {
    Seleziona(m_cbVettore, m_lIdVettore);
}

void CChildTrasportoDocumento::SelectIdAspettoBeni() {
    Seleziona(m_cbAspettoBeni, m_lIdAspettoBeni);
}

// ---- loading and exchange -----------------------------------------------------------------

bool CChildTrasportoDocumento::OnEventPreLoad() {
    // The lists have to be in the combos before OnEventLoad looks for the ids; in an empty combo
    // Seleziona would find nothing.
    CaricaAspettoBeni();
    CaricaPorto();
    CaricaCausaleTrasporto();
    CaricaCuraTrasporto();
    CaricaVettore();
    m_dtInizioTrasporto->SetTime(COleDateTime::GetCurrentTime());
    // Leaves the control without a date; the one held in the member is carried over by
    // DoDataExchange.
    m_dtInizioTrasporto->SetNone();
    m_dtInizioTrasporto->SetFormat(QStringLiteral("ddd dd/MM/yyyy HH:mm"));
    return true;
}

// Applies the ids already held, typically those set by DaDocumento before the pane was loaded.
bool CChildTrasportoDocumento::OnEventLoad() {
    SelectIdCausaleTrasporto();
    SelectIdCuraTrasporto();
    SelectIdAspettoBeni();
    SelectIdPorto();
    SelectIdVettore();
    return true;
}

void CChildTrasportoDocumento::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    // The combos keep their ids through the selection handlers and the loading above.
    if (pDX->m_bSaveAndValidate) {
        // Reads the combos again on saving, so that a selection made from code, without a
        // notification, is also picked up.
        Scelta(m_cbCausaleTrasporto, m_lIdCausaleTrasporto);
        Scelta(m_cbCuraTrasporto, m_lIdCuraTrasporto);
        Scelta(m_cbPorto, m_lIdPorto);
        Scelta(m_cbVettore, m_lIdVettore);
        Scelta(m_cbAspettoBeni, m_lIdAspettoBeni);
    }
    DDX_Text(pDX, m_editImballi, m_lImballi);
    DDX_DateTimeCtrl(pDX, m_dtInizioTrasporto, m_dataInizioTrasporto);
    DDX_Text(pDX, m_editTarga, m_strTargaAutomezzo);
    // Has to follow the exchange of the same field directly, as the check refers to the control
    // exchanged last. The plate may have up to 20 characters.
    DDV_MaxChars(pDX, m_strTargaAutomezzo, 20);
}

// ---- handlers -----------------------------------------------------------------------------

void CChildTrasportoDocumento::Scelta(CExtComboBox* combo, long& id) {
    const int index = combo->GetCurSel();
    if (index >= 0)
        id = transport_pane::itemId(combo, index);
}

void CChildTrasportoDocumento::OnSelchangeCbCaustrasporto() {
    Scelta(m_cbCausaleTrasporto, m_lIdCausaleTrasporto);
}

void CChildTrasportoDocumento::OnSelchangeCbTrasporto() {
    Scelta(m_cbCuraTrasporto, m_lIdCuraTrasporto);
}

void CChildTrasportoDocumento::OnSelchangeCbPorto() {
    Scelta(m_cbPorto, m_lIdPorto);
}

void CChildTrasportoDocumento::OnSelchangeCbVettore() {
    Scelta(m_cbVettore, m_lIdVettore);
}

void CChildTrasportoDocumento::OnSelchangeCbAspettoBeni() {
    Scelta(m_cbAspettoBeni, m_lIdAspettoBeni);
}

template <class List>
void CChildTrasportoDocumento::Scegli(long& id, void (CChildTrasportoDocumento::*carica)(), CExtComboBox* combo) {
    // Opens the table's list for choosing and changes nothing unless it is closed with OK. `id`
    // refers to the pane's member, so the choice is stored there directly. The combo is reloaded
    // before selecting, both because a row it did not yet hold may have been chosen and because
    // the reload clears the selection: choosing carrier 12 stores 12, refills the combo and then
    // selects the entry whose data is 12.
    List lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return;
    id = lista.GetId();
    (this->*carica)();
    Seleziona(combo, id);
}

// The id, the loader and the combo passed here must be those of one choice. The loader refills its
// own fixed combo, so a different one as last argument would be searched without having been
// reloaded.
void CChildTrasportoDocumento::OnCmCaustrasporto() {
    Scegli<CDlgListaCausaleTrasporto>(m_lIdCausaleTrasporto, &CChildTrasportoDocumento::CaricaCausaleTrasporto,
                                      m_cbCausaleTrasporto);
}

void CChildTrasportoDocumento::OnCmTrasporto() {
    Scegli<CDlgListaTrasporto>(m_lIdCuraTrasporto, &CChildTrasportoDocumento::CaricaCuraTrasporto, m_cbCuraTrasporto);
}

void CChildTrasportoDocumento::OnCmPorto() {
    Scegli<CDlgListaPortoMerci>(m_lIdPorto, &CChildTrasportoDocumento::CaricaPorto, m_cbPorto);
}

void CChildTrasportoDocumento::OnCmVettore() {
    Scegli<CDlgListaVettore>(m_lIdVettore, &CChildTrasportoDocumento::CaricaVettore, m_cbVettore);
}

// No exchange is needed after this: the id is already in the member, and a later save reads the
// same value from the combo's new selection.
void CChildTrasportoDocumento::OnCmAspettoBeni() {
    Scegli<CDlgListaAspettoBeni>(m_lIdAspettoBeni, &CChildTrasportoDocumento::CaricaAspettoBeni, m_cbAspettoBeni);
}
