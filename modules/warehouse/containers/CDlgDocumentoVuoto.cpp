/*
 * Builds the movement form, fills it from the database and writes it back. The constructor makes
 * the widgets; OnEventPreLoad, OnEventLoad and OnEventPostLoad then prepare lists and cart, read
 * the data and colour the fields, in that order. The selected causal steers the rest: its flags
 * set the cart's direction and decide which partner pages are in the tab, and together with the
 * year of the date it picks the number series. DoDataExchange moves number, date and note between
 * widgets and members, and Salva reads those members. m_lId, below 1 for a new movement, ties
 * header, references and cart lines together.
 */
#include "warehouse/containers/CDlgDocumentoVuoto.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CLoggedUser.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "dblib/CProcedureId.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildClienteSimple.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/CDocVuotoReferenziaDocsSet.h"
#include "warehouse/CDocumentiVuotiReferenziatiSet.h"
#include "warehouse/CDocumentoVuotoSet.h"
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "warehouse/CTestataDocumentoVuotoSet.h"
#include "warehouse/containers/CDlgListaCausaleVuoto.h"
#include "warehouse/containers/ContainerTexts.h"
#include "warehouse/documents/CChildDlgCarrelloVuoti.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDocumentoVuoto, CDorvoFormDialog)

namespace documento_vuoto_dlg {

// CaricaSedi fills the combos with this text and CaricaTestata searches them for it, so both must
// build it here: a change made in one place, even to the trailing blank, would leave the stored
// site unselected. For "Filiale", "Roma", "RM" and "Via Appia" it gives "Filiale, Roma RM (Via
// Appia) ".
QString TestoSede(const QString& tipo, const QString& zona, const QString& provincia, const QString& via) {
    return QStringLiteral("%1, %2 %3 (%4) ").arg(tipo, zona, provincia, via);
}

// Pads with zeros to a fixed width: day 5, month 3, year 2024 becomes 05/03/2024.
QString TestoData(const TIMESTAMP_STRUCT& ts) {
    return QString::asprintf("%02d/%02d/%04d", int(ts.day), int(ts.month), int(ts.year));
}

// Returns -1 when nothing is selected. Without the test, the empty data of a combo with no
// selection would convert to 0; the checks at save refuse both values.
int DatoScelto(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

// Changes the Base role, the background of input fields, in a copy of the widget's own palette, so
// its other colours stay as they are.
void Colora(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace documento_vuoto_dlg

using namespace documento_vuoto_dlg;

// Widgets get the dialog as parent, so Qt deletes them with it. The date starts at the present
// moment; CaricaTestata replaces it for a stored movement.
CDlgDocumentoVuoto::CDlgDocumentoVuoto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_dataOra(CClock::Now()) {
    setWindowTitle(QStringLiteral("movimento vuoti"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_editSocieta = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSocieta, IDC_DOCVUOTO_SOCIETA);
    m_comboSede = new QComboBox(this);
    m_comboDeposito = new QComboBox(this);
    CDialogItem::SetID(m_comboSede, IDC_DOCVUOTO_SEDE);
    CDialogItem::SetID(m_comboDeposito, IDC_DOCVUOTO_DEPOSITO);
    m_comboCausale = new QComboBox(this);
    CDialogItem::SetID(m_comboCausale, IDC_DOCVUOTO_CAUSALE);
    m_btnCausale = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnCausale, IDC_DOCVUOTO_LISTA_CAUSALI);
    m_editNumero = FormFields::NewEdit(this, 9, false);
    // The pattern also accepts an empty text, so the field can be cleared while a number is being
    // typed.
    m_editNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editNumero));
    CDialogItem::SetID(m_editNumero, IDC_DOCVUOTO_NUMERO);
    m_dataMovimento = new QDateTimeEdit(this);
    m_dataMovimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dataMovimento->setCalendarPopup(true);
    CDialogItem::SetID(m_dataMovimento, IDC_DOCVUOTO_DATA);
    // The row counter moves on with the last widget placed in a row; the causal's row has three
    // widgets, so there it moves on with the button.
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    grid->addWidget(m_editSocieta, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sede"), this), r, 0);
    grid->addWidget(m_comboSede, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Deposito"), this), r, 0);
    grid->addWidget(m_comboDeposito, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Causale movimento vuoti"), this), r, 0);
    grid->addWidget(m_comboCausale, r, 1);
    grid->addWidget(m_btnCausale, r++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Numero"), this), r, 0);
    grid->addWidget(m_editNumero, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data movimento"), this), r, 0);
    grid->addWidget(m_dataMovimento, r++, 1, 1, 2);
    m_labelGenerato = new QLabel(QStringLiteral("Documento vuoto generato da movimento articoli n."), this);
    CDialogItem::SetID(m_labelGenerato, IDC_DOCVUOTO_GENERATO_LABEL);
    m_editGenerato = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editGenerato, IDC_DOCVUOTO_GENERATO);
    grid->addWidget(m_labelGenerato, r, 0);
    grid->addWidget(m_editGenerato, r++, 1, 1, 2);
    // Hidden until OnEventLoad finds a value in ID_DOC_VUOTO_GENERATO; a new movement never shows
    // them.
    m_labelGenerato->hide();
    m_editGenerato->hide();

    auto* destra = new QVBoxLayout;
    destra->addWidget(new QLabel(QStringLiteral("Documenti correlati"), this));
    m_listDocumenti = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_listDocumenti, IDC_DOCVUOTO_DOCUMENTI);
    destra->addWidget(m_listDocumenti, 1);
    auto* comandi = new QHBoxLayout;
    m_btnAggiungiDoc =
        ContainerTexts::Bottone(this, IDC_DOCVUOTO_AGGIUNGI_DOC, QStringLiteral("Aggiungi"), 11366);
    m_btnRimuoviDoc =
        ContainerTexts::Bottone(this, IDC_DOCVUOTO_RIMUOVI_DOC, QStringLiteral("Rimuovi"), 11360);
    comandi->addWidget(m_btnAggiungiDoc);
    comandi->addWidget(m_btnRimuoviDoc);
    comandi->addStretch(1);
    destra->addLayout(comandi);
    auto* testa = new QHBoxLayout;
    testa->addLayout(grid, 1);
    testa->addLayout(destra, 1);
    layout->addLayout(testa);

    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, IDC_DOCVUOTO_PAGINE);
    m_tabCtrl->setMinimumHeight(70);
    layout->addWidget(m_tabCtrl);
    auto* nota = new QFormLayout;
    m_editNota = new QPlainTextEdit(this);
    m_editNota->setMaximumHeight(60);
    CDialogItem::SetID(m_editNota, IDC_DOCVUOTO_NOTA);
    nota->addRow(QStringLiteral("Nota"), m_editNota);
    layout->addLayout(nota);
    m_pCarrello = new CChildDlgCarrelloVuoti(this, database);
    layout->addWidget(m_pCarrello, 1);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnCausale, &QPushButton::clicked, this, [this] { OnCmCausale(); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects a causal must therefore apply its effects itself, as OnCmCausale and CaricaTestata
    // do.
    connect(m_comboCausale, &QComboBox::activated, this, [this] { OnSelchangeCbCausale(); });
    connect(m_btnAggiungiDoc, &QPushButton::clicked, this, [this] { OnCmDocumenti(); });
    connect(m_btnRimuoviDoc, &QPushButton::clicked, this, [this] { OnDocCmEliminaDocumenti(); });
    // Unlike activated, this signal also comes when code sets the date, which is why
    // OnDataCambiata has to check whether the form is loaded and whether the year is really
    // different.
    connect(m_dataMovimento, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDataCambiata(); });
}

CDlgDocumentoVuoto::~CDlgDocumentoVuoto() = default;

// With m_bSaveAndValidate set, values go from the widgets to the members; otherwise they go from
// the members to the widgets. The note is moved by hand in the same two directions.
void CDlgDocumentoVuoto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNumero, m_nNumero);
    DDX_DateTimeCtrl(pDX, m_dataMovimento, m_dataOra);
    if (pDX->m_bSaveAndValidate) {
        m_strNota = m_editNota->toPlainText();
    } else if (m_editNota->toPlainText() != m_strNota) {
        // Written only when the text differs, because setPlainText puts the caret back to the
        // start and drops the undo history.
        m_editNota->setPlainText(m_strNota);
    }
    // Comes after the note has been copied, so on saving the limit of 2000 characters applies to
    // what the user has just typed.
    DDV_MaxChars(pDX, m_strNota, 2000);
    DDX_Text(pDX, m_editSocieta, m_strSocieta);
}

// The id of the selected site, or -1 without a selection; the value is read from the combo on each
// call and kept nowhere else.
int CDlgDocumentoVuoto::GetIdSedeSocieta() const {
    return DatoScelto(m_comboSede);
}

int CDlgDocumentoVuoto::GetIdDeposito() const {
    return DatoScelto(m_comboDeposito);
}

// Gives 0 when the causal adds (a flag at 1 for value, quantity or initial inventory) or takes
// goods back (a return flag at -1), and 1 in all other cases. With quantity -1 and the rest 0 the
// result is 1; with the return quantity also at -1 it becomes 0, since one matching flag is
// enough.
long CDlgDocumentoVuoto::ScaricoDaCausale(long valore, long quantita, long inventario, long resoQuantita,
                                          long resoValore) {
    return (valore == 1 || quantita == 1 || inventario == 1 || resoQuantita == -1 || resoValore == -1) ? 0
                                                                                                       : 1;
}

// The columns must exist before OnEventLoad fills the rows, and the cart's window before its lines
// are read.
bool CDlgDocumentoVuoto::OnEventPreLoad() {
    CDorvoListWindowSupport::InsertColumn(*m_listDocumenti, 0, QStringLiteral("Numero"), 60, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_listDocumenti, 1, QStringLiteral("Data doc."), 80, LVCFMT_CENTER,
                                          6);
    CDorvoListWindowSupport::InsertColumn(*m_listDocumenti, 2, QStringLiteral("Causale"), 160, LVCFMT_LEFT,
                                          1);
    // With the causal locked, a stored movement keeps its number series and its partner pages
    // while it is being modified.
    if (GetOperation() == eOperationModify) {
        m_comboCausale->setEnabled(false);
        m_btnCausale->setEnabled(false);
    }
    m_pCarrello->SetOperation(GetOperation());
    m_pCarrello->Create(CChildDlgCarrelloVuoti::IDD, this);
    m_pCarrello->show();
    return true;
}

// The causals are read first because both branches depend on the combo: a new movement applies the
// causal preset through SetIdCausale, if there is one, and a stored one has its causal looked up
// by id. With no preset, nothing is selected and OnSelchangeCbCausale returns at once.
bool CDlgDocumentoVuoto::OnEventLoad() {
    CaricaCausali();
    if (m_lId < 1) {
        CaricaSocieta();
        OnSelchangeCbCausale();
    } else {
        // A document gone meanwhile, or unreadable, has said so: the form never opens.
        if (!CaricaTestata())
            return false;
        try {
            m_pCarrello->SetIdDocumento(m_lId);
            m_pCarrello->CaricaVociDaDocumentoVuoto(m_lId);
            m_pCarrello->AggiornaTotali();
            CaricaDocumentiAssociati();
            CDocumentoVuotoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({qlonglong(m_lId)});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // The link to the generating movement is optional: on a null column the label and the
            // field stay hidden.
            if (!rs.IsEOF() && !rs.IsFieldNull(&rs.m_ID_DOC_VUOTO_GENERATO)) {
                m_lGenerato = rs.m_ID_DOC_VUOTO_GENERATO;
                m_editGenerato->setText(QString::number(m_lGenerato));
                m_labelGenerato->show();
                m_editGenerato->show();
            }
            rs.Close();
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
    // Until this point the date may be set by code; from here on a change of year asks for a new
    // number.
    m_bCaricato = true;
    return true;
}

// When the form is opened for viewing, the fields keep their default colours, as nothing is to be
// filled in.
bool CDlgDocumentoVuoto::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    const QColor selezione(235, 231, 254);
    for (QWidget* w : std::initializer_list<QWidget*>{m_comboCausale, m_comboSede, m_comboDeposito,
                                                      m_dataMovimento, m_editSocieta})
        Colora(w, selezione);
    Colora(m_editNota, QColor(193, 253, 157));
    Colora(m_editNumero, QColor(255, 255, 255));
    return true;
}

// Reads the table again and then restores the selection from m_lIdCausale. An id that is not in
// the list makes findData return -1, which leaves the combo without a selection.
void CDlgDocumentoVuoto::CaricaCausali() {
    m_comboCausale->clear();
    try {
        CCausaleVuotoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCausale->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_comboCausale->setCurrentIndex(m_comboCausale->findData(qlonglong(m_lIdCausale)));
}

// The id is stored before the reload because CaricaCausali selects by it. Reading the table again
// also makes selectable a causal that was absent when the form opened. The last call applies the
// causal, since a selection made by code sends no activated signal.
void CDlgDocumentoVuoto::OnCmCausale() {
    CDlgListaCausaleVuoto lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK || lista.GetId() < 1)
        return;
    m_lIdCausale = lista.GetId();
    CaricaCausali();
    OnSelchangeCbCausale();
}

// A page may exist without being in the tab, after a change of causal for example, so a non-null
// pointer alone doesn't tell whether the partner is part of the movement.
bool CDlgDocumentoVuoto::PaginaPresente(const CChildClienteSimple* page) const {
    return page && m_tabCtrl->GetPage(page) >= 0;
}

// Puts a partner page in the tab or takes it out, and does nothing when it is already as wanted. A
// page is created at its first use; when removed it stays in its member with the partner chosen,
// and comes back if a later causal needs it.
void CDlgDocumentoVuoto::PaginaPartner(bool wanted, bool fornitore) {
    // A reference to the member pointer, so that the page created below is stored in the member
    // itself.
    CChildClienteSimple*& page = fornitore ? m_pFornitore : m_pCliente;
    if (!wanted) {
        if (PaginaPresente(page))
            m_tabCtrl->RemovePage(page);
        return;
    }
    if (PaginaPresente(page))
        return;
    if (!page) {
        page = new CChildClienteSimple(this, GetDatabase());
        page->SetOperation(GetOperation());
        page->SetTipoRapportoAzienda(fornitore ? 2 : 1);
        page->Create(CChildClienteSimple::IDD, this);
    }
    m_tabCtrl->AddPage(fornitore ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"), page);
    m_tabCtrl->ActivatePage(0);
}

// Applies the selected causal: the cart's direction first, then the partner pages, then the
// number. It serves the combo, the causal list and the opening of a new movement. A stored
// movement is opened by CaricaTestata instead, which takes the same flags from the header query.
void CDlgDocumentoVuoto::OnSelchangeCbCausale() {
    if (m_comboCausale->currentIndex() < 0)
        return;
    // Must be set before ProssimoNumero is called, as the number is searched within this causal.
    m_lIdCausale = long(m_comboCausale->currentData().toLongLong());
    try {
        CCausaleVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdCausale)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\nCausale inesistente"), MB_ICONEXCLAMATION);
            return;
        }
        m_pCarrello->SetScarico(ScaricoDaCausale(rs.m_F_VALORE, rs.m_F_QUANTITA, rs.m_F_INVENTARIO_INIZIALE,
                                                 rs.m_F_RESO_QUANTITA, rs.m_F_RESO_VALORE));
        m_bFornitore = rs.m_F_FORNITORE == 1;
        m_bCliente = rs.m_F_CLIENTE == 1;
        rs.Close();
        PaginaPartner(m_bFornitore, true);
        PaginaPartner(m_bCliente, false);
        // A stored movement keeps its number; any other operation gets a fresh proposal, which
        // replaces what was typed for the previous causal.
        if (GetOperation() != eOperationModify && GetOperation() != eOperationView) {
            m_nNumero = ProssimoNumero();
            // Remembers the year the proposal was made for, so that OnDataCambiata can tell a
            // change of year from a change of day.
            m_nAnnoProposto = m_dataMovimento->date().year();
            m_editNumero->setText(QString::number(m_nNumero));
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_comboCausale->setFocus();
}

// Takes the year from the date widget, not from m_dataOra, which follows the widget only at the
// next data exchange. Gaps are not filled: with 1, 2 and 5 in use the result is 6. The number is
// not reserved, so two users can be offered the same one and Salva checks it again. Database
// errors go to the caller.
long CDlgDocumentoVuoto::ProssimoNumero() {
    CSqlStatement q(GetDatabase(), QStringLiteral(
            "SELECT MAX(NUMERO) FROM DOCUMENTO_VUOTO WHERE ANNO = ? AND ID_CAUSALE_VUOTO = ?"));
    q.Open({m_dataMovimento->date().year(), qlonglong(m_lIdCausale)});
    // MAX over no rows still returns one row, holding NULL; it counts as 0, so the first movement
    // of a causal in a year gets number 1.
    const long massimo = q.Next() && !q.Value(0).isNull() ? long(q.Value(0).toLongLong()) : 0;
    return massimo + 1;
}

void CDlgDocumentoVuoto::OnDataCambiata() {
    // A new movement's number follows the year of its date.
    if (!m_bCaricato || m_lIdCausale < 1 || GetOperation() == eOperationModify ||
        GetOperation() == eOperationView)
        return;
    // Moving from 10/12/2024 to 20/12/2024 keeps the number, even one typed by hand; moving to
    // 02/01/2025 goes on and asks for the first free number after the highest of 2025.
    if (m_dataMovimento->date().year() == m_nAnnoProposto)
        return;
    try {
        m_nNumero = ProssimoNumero();
        // Set after the query: if that fails, the old year stays and the next change of date tries
        // again.
        m_nAnnoProposto = m_dataMovimento->date().year();
        m_editNumero->setText(QString::number(m_nNumero));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Fills both combos with the same sites of m_lIdSocieta, so a depot is chosen among the company's
// sites. Callers set the selection afterwards and handle the database errors, which are not caught
// here.
void CDlgDocumentoVuoto::CaricaSedi() {
    m_comboSede->clear();
    m_comboDeposito->clear();
    CSedeSocietaCompletaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("IDSOCIETA = ?");
    rs.setFilterParams({qlonglong(m_lIdSocieta)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    QList<QPair<QString, long>> sedi;
    for (; !rs.IsEOF(); rs.MoveNext())
        sedi.append(
            {TestoSede(rs.m_NOMETIPOSEDE, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA, rs.m_VIA), rs.m_ID});
    rs.Close();
    // Sorted here because the displayed text is put together in code; the comparison follows the
    // user's locale, and equal texts keep the order in which they were read.
    std::stable_sort(sedi.begin(), sedi.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto& s : sedi) {
        m_comboSede->addItem(s.first, qlonglong(s.second));
        m_comboDeposito->addItem(s.first, qlonglong(s.second));
    }
}

// Used for new movements. A user without a company, or with one that isn't in the table, leaves
// both combos empty and m_lIdSocieta below 1, which CtrlCampiObbligatori refuses at save.
void CDlgDocumentoVuoto::CaricaSocieta() {
    m_comboSede->clear();
    m_comboDeposito->clear();
    // The company of the user who records the movement.
    m_lIdSocieta = CLoggedUser::Current().GetIDSOCIETA();
    m_strSocieta.clear();
    if (m_lIdSocieta < 1)
        return;
    try {
        CSocietaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdSocieta)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            m_lIdSocieta = -1;
            return;
        }
        m_strSocieta = rs.m_NOME;
        rs.Close();
        CaricaSedi();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // Proposes the first site in sorted order for both site and depot.
    m_comboSede->setCurrentIndex(m_comboSede->count() > 0 ? 0 : -1);
    m_comboDeposito->setCurrentIndex(m_comboDeposito->count() > 0 ? 0 : -1);
}

// Fills the form from one joined row. What is needed later goes into members or locals before the
// record set is closed, and the sites are loaded after m_lIdSocieta is known. Returns false when
// the row is gone or a query fails, having told the user.
bool CDlgDocumentoVuoto::CaricaTestata() {
    try {
        CTestataDocumentoVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("D_ID = ?");
        rs.setFilterParams({qlonglong(m_lId)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            AfxMessageBox(QStringLiteral("Attenzione il documento selezionato non esiste"),
                          MB_ICONEXCLAMATION);
            return false;
        }
        m_lIdCausale = rs.m_C_ID;
        m_comboCausale->setCurrentIndex(m_comboCausale->findData(qlonglong(m_lIdCausale)));
        m_nNumero = rs.m_D_NUMERO;
        // The same rule as a change of causal: returns count too.
        m_pCarrello->SetScarico(ScaricoDaCausale(rs.m_C_F_VALORE, rs.m_C_F_QUANTITA,
                                                 rs.m_C_F_INVENTARIO_INIZIALE, rs.m_C_F_RESO_QUANTITA,
                                                 rs.m_C_F_RESO_VALORE));
        m_dataOra = ToQDateTime(rs.m_D_DATA_MOVIMENTO);
        m_nAnnoProposto = m_dataOra.date().year();
        m_strNota = rs.m_D_NOTA;
        m_lIdSocieta = rs.m_S_ID;
        m_strSocieta = rs.m_S_NOME;
        // The stored site is found again by its text, so CaricaSedi must have filled the combos
        // before findText runs. A text that isn't among the entries selects nothing, and the save
        // then asks for a site.
        const QString sede = TestoSede(rs.m_SEDE_SOC_NOMETIPOSEDE, rs.m_SEDE_SOC_NOMEZONAPOSTALE,
                                       rs.m_SEDE_SOC_SIGLAPROVINCIA, rs.m_SEDE_SOC_VIA);
        const QString deposito =
            TestoSede(rs.m_DEP_NOMETIPOSEDE, rs.m_DEP_NOMEZONAPOSTALE, rs.m_DEP_SIGLAPROVINCIA, rs.m_DEP_VIA);
        const bool fornitore = rs.m_C_F_FORNITORE == 1;
        const bool cliente = rs.m_C_F_CLIENTE == 1;
        // A null partner becomes -1, which the checks at save count as not chosen.
        const long idFornitore = rs.IsFieldNull(&rs.m_FORN_ID) ? -1 : rs.m_FORN_ID;
        const long idCliente = rs.IsFieldNull(&rs.m_CL_ID) ? -1 : rs.m_CL_ID;
        rs.Close();
        CaricaSedi();
        m_comboSede->setCurrentIndex(m_comboSede->findText(sede));
        m_comboDeposito->setCurrentIndex(m_comboDeposito->findText(deposito));
        m_bFornitore = fornitore;
        m_bCliente = cliente;
        // PaginaPartner comes first because it creates the page: before it, the member pointer is
        // still null.
        if (fornitore) {
            PaginaPartner(true, true);
            m_pFornitore->SetId(idFornitore);
            m_pFornitore->Load();
        }
        if (cliente) {
            PaginaPartner(true, false);
            m_pCliente->SetId(idCliente);
            m_pCliente->Load();
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

// Each row keeps the id of its document as item data. AggiungiDocumenti compares these ids to find
// repeats and Salva writes them as the references, so a row without its id would be saved wrongly.
// Errors go to OnEventLoad.
void CDlgDocumentoVuoto::CaricaDocumentiAssociati() {
    m_listDocumenti->DeleteAllItems();
    CDocumentiVuotiReferenziatiSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_DOCUMENTO_VUOTO = ?");
    rs.setFilterParams({qlonglong(m_lId)});
    rs.m_strSort = QStringLiteral("REF_SERIE, REF_NUMERO");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row) {
        m_listDocumenti->InsertItem(
            row, CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_REF_SERIE, rs.m_REF_NUMERO));
        m_listDocumenti->SetItemText(row, 1, TestoData(rs.m_REF_DATA_DOCUMENTO));
        m_listDocumenti->SetItemText(row, 2, rs.m_REF_CAUSALE_DESCRIZIONE);
        m_listDocumenti->SetItemData(row, 0, DWORD(rs.m_REF_ID_DOCUMENTO));
    }
    rs.Close();
}

// The window that chooses documents is supplied through the registry. Where none is registered,
// the user is told that the function is not available.
void CDlgDocumentoVuoto::OnCmDocumenti() {
    const CDocumentWindowRegistry::DocumentChooser* scelta = CDocumentWindowRegistry::GetDocumentChooser();
    if (!scelta) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    CDocumentWindowRegistry::SSceltaDocumenti call;
    call.parent = this;
    call.database = GetDatabase();
    call.moduleCode = 4;
    call.idSocieta = m_lIdSocieta;
    if (m_bFornitore && m_pFornitore && m_pFornitore->GetId() > 0)
        call.idAzienda = m_pFornitore->GetId();
    // The request has room for one partner: when the causal wants both and both are chosen, the
    // customer's id replaces the supplier's set just above.
    if (m_bCliente && m_pCliente && m_pCliente->GetId() > 0)
        call.idAzienda = m_pCliente->GetId();
    call.filtroAssociazione = 1;
    QList<long> ids;
    if ((*scelta)(call, ids))
        AggiungiDocumenti(ids);
}

// The insert position is fixed before the loop, so rows already present keep their places and
// later additions push earlier ones down: adding 10 and then 11 to a list of three puts 11 at row
// 3 and 10 at row 4. Nothing is written to the database until Salva.
void CDlgDocumentoVuoto::AggiungiDocumenti(const QList<long>& ids) {
    const int at = m_listDocumenti->GetItemCount();
    for (long id : ids) {
        CDomainDocumentoAssociato doc(GetDatabase());
        doc.Set_ID(id);
        try {
            // A document that can't be found is passed over and the loop goes on; a database error
            // stops it, and the rows added so far remain.
            if (!doc.DB_Load())
                continue;
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
            return;
        }
        QString data;
        doc.Get_DATA_DOCUMENTO(data);
        const QString dataTesto = TestoData(doc.Get_DATA_DOCUMENTO());
        bool presente = false;
        // The count is read again for each id, so an id that occurs twice in the same request is
        // caught as well as one already in the list.
        for (int row = 0; row < m_listDocumenti->GetItemCount() && !presente; ++row)
            presente = long(m_listDocumenti->GetItemData(row, 0)) == id;
        if (presente) {
            AfxMessageBox(
                QStringLiteral(
                    "Il documento \n\n\t<%1> n° %2 del %3\n\nè già associato al movimento corrente e "
                    "non sarà associato una seconda volta.")
                    .arg(doc.Get_CAUSALE_DESCRIZIONE(), doc.Get_SERIE_E_NUMERO(), dataTesto),
                MB_ICONEXCLAMATION);
            continue;
        }
        m_listDocumenti->InsertItem(at, doc.Get_SERIE_E_NUMERO());
        m_listDocumenti->SetItemText(at, 1, dataTesto);
        m_listDocumenti->SetItemText(at, 2, doc.Get_CAUSALE_DESCRIZIONE());
        m_listDocumenti->SetItemData(at, 0, DWORD(id));
    }
}

// Takes the first selected row out of the list; the stored reference goes when Salva rewrites the
// references.
void CDlgDocumentoVuoto::OnDocCmEliminaDocumenti() {
    const int row = m_listDocumenti->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    m_listDocumenti->DeleteItem(row);
}

// The tests form one chain, so the user sees the first missing item and not a series of messages.
// A partner is required just where its page is in the tab; PaginaPresente is false for a null
// page, so GetId is never called on one.
bool CDlgDocumentoVuoto::CtrlCampiObbligatori() {
    const char* messaggio = nullptr;
    if (m_lIdSocieta < 1)
        messaggio = "ATTENZIONE!!\nInserire la società";
    else if (GetIdSedeSocieta() <= 0)
        messaggio = "ATTENZIONE!!\nInserire la sede società";
    else if (GetIdDeposito() < 1)
        messaggio = "ATTENZIONE!!\nInserire il deposito della società";
    else if (PaginaPresente(m_pFornitore) && m_pFornitore->GetId() <= 0)
        messaggio = "ATTENZIONE!!\nInserire il fornitore";
    else if (PaginaPresente(m_pCliente) && m_pCliente->GetId() <= 0)
        messaggio = "ATTENZIONE!!\nInserire il cliente";
    else if (m_lIdCausale < 1 || m_comboCausale->currentIndex() < 0)
        messaggio = "ATTENZIONE!!\nCausale inesistente";
    if (!messaggio)
        return true;
    AfxMessageBox(QString::fromUtf8(messaggio), MB_ICONEXCLAMATION);
    return false;
}

// Only counts; the message and the next proposal come from Salva. Leaving out m_lId lets a
// modified movement keep its own number, while a new one, with id -1, is compared with all the
// stored movements of that causal and year.
bool CDlgDocumentoVuoto::NumeroOccupato(long anno) {
    CSqlStatement q(GetDatabase(), QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO_VUOTO WHERE ID_CAUSALE_VUOTO = ? AND ANNO = ? AND "
                           "NUMERO = ? AND ID <> ?"));
    q.Open({qlonglong(m_lIdCausale), qlonglong(anno), qlonglong(m_nNumero), qlonglong(m_lId)});
    return q.Next() && q.Value(0).toLongLong() > 0;
}

// Writes header, references and cart lines in one transaction, inserting or updating according to
// nuovo. It works on m_nNumero, m_dataOra and m_strNota, so the data exchange must have run before
// it. Returns true only after the commit; on failure m_lId goes back to its earlier value.
bool CDlgDocumentoVuoto::Salva(bool nuovo) {
    if (!CtrlCampiObbligatori())
        return false;
    CDatabase* db = GetDatabase();
    const long anno = m_dataOra.date().year();
    const long idPrima = m_lId;
    bool numeroOccupato = false;
    try {
        // Has its own try block because, if the transaction can't begin, there is nothing to roll
        // back.
        db->BeginTrans();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    try {
        numeroOccupato = NumeroOccupato(anno);
        if (!numeroOccupato) {
            CDocumentoVuotoSet rs(db);
            if (nuovo) {
                // The new id goes straight into m_lId because the references and the cart below
                // use it too.
                m_lId = CProcedureId::NewId(db, QStringLiteral("GET_ID_DOCUMENTO_VUOTO"));
                // The filter is meant to match no row: the set is opened for appending, without
                // reading the table.
                rs.m_strFilter = QStringLiteral("ID = -1");
                rs.Open();
                rs.AddNew();
                rs.m_ID = m_lId;
                rs.SetFieldNull(&rs.m_ID_DOC_VUOTO_GENERATO);
            } else {
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.setFilterParams({qlonglong(m_lId)});
                rs.Open();
                // A movement deleted by someone else in the meantime ends the save here, before
                // anything has been written.
                if (rs.IsEOF())
                    throw CDatabase::EngineException(0, QStringLiteral("Il movimento non è più presente."));
                rs.Edit();
            }
            rs.m_DATA_MOVIMENTO = ToTimestampStruct(m_dataOra);
            rs.m_NUMERO = m_nNumero;
            rs.m_ANNO = anno;
            rs.m_ID_CAUSALE_VUOTO = m_lIdCausale;
            // A partner only where its page is shown: one kept from an earlier causal is not
            // the movement's.
            auto partner = [&rs](long* field, CChildClienteSimple* page, bool shown) {
                // The order of the test matters: shown is false when the page was never created,
                // and so keeps the null pointer from being used.
                if (shown && page->GetId() > 0) {
                    *field = page->GetId();
                    // Takes away the null mark the field may still have from the row read before
                    // the edit; otherwise the id just assigned could be stored as NULL.
                    rs.SetFieldNull(field, FALSE);
                } else {
                    rs.SetFieldNull(field);
                }
            };
            partner(&rs.m_ID_FORNITORE, m_pFornitore, PaginaPresente(m_pFornitore));
            partner(&rs.m_ID_CLIENTE, m_pCliente, PaginaPresente(m_pCliente));
            rs.m_ID_SOCIETA = m_lIdSocieta;
            auto sede = [&rs](long* field, int id) {
                if (id > 0) {
                    *field = id;
                    rs.SetFieldNull(field, FALSE);
                } else {
                    rs.SetFieldNull(field);
                }
            };
            sede(&rs.m_ID_SEDE_SOCIETA, GetIdSedeSocieta());
            sede(&rs.m_ID_DEPOSITO, GetIdDeposito());
            rs.m_NOTA = m_strNota;
            // The header is written before the references and the lines, which carry its id.
            rs.Update();
            rs.Close();
            // The references are the list's, an emptied list included.
            db->ExecuteSQL(
                QStringLiteral("DELETE FROM DOC_VUOTO_REFERENZIA_DOCS WHERE ID_DOCUMENTO_VUOTO = ?"),
                {qlonglong(m_lId)});
            if (m_listDocumenti->GetItemCount() > 0) {
                CDocVuotoReferenziaDocsSet refs(db);
                // No movement has this id, so the set opens empty and serves for adding rows only.
                refs.m_strFilter = QStringLiteral("ID_DOCUMENTO_VUOTO = -1");
                refs.Open();
                for (int row = 0; row < m_listDocumenti->GetItemCount(); ++row) {
                    refs.AddNew();
                    refs.m_ID_DOCUMENTO_VUOTO = m_lId;
                    refs.m_ID_DOCUMENTO_REF = long(m_listDocumenti->GetItemData(row, 0));
                    refs.Update();
                }
                refs.Close();
            }
            m_pCarrello->SetIdDocumento(m_lId);
            // The cart writes its lines before the commit, so an error in a line undoes the header
            // and the references as well.
            m_pCarrello->AggiornaVociDocumentoVuoto();
            db->CommitTrans();
            return true;
        }
        // Reached when the number was found in use: nothing has been written, but the open
        // transaction must still be closed.
        db->Rollback();
    } catch (CDBException& e) {
        db->Rollback();
        m_lId = idPrima;
        // The count above can miss a movement saved by another user just afterwards; the unique
        // index then refuses the row. That one case is treated as a number in use, and any other
        // error is explained and shown.
        if (e.m_kind != CDBException::Kind::DuplicateKey ||
            !e.m_strConstraint.contains(QStringLiteral("IX_DOCUMENTO_VUOTO_NUMERO"), Qt::CaseInsensitive)) {
            db->ExplainConstraint(e);
            CMessageBoxUtility::AfxMessageBox(this, e);
            return false;
        }
        numeroOccupato = true;
    }
    m_lId = idPrima;
    if (numeroOccupato) {
        // Kept for the message, as the next step overwrites m_nNumero. If 15 is refused and 17 is
        // the highest in use, the field gets 18 while the text names 15.
        const long occupato = m_nNumero;
        try {
            // If this query fails, the refused number stays in the field and the user still gets
            // the message about it.
            m_nNumero = ProssimoNumero();
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
        m_editNumero->setText(QString::number(m_nNumero));
        AfxMessageBox(
            QStringLiteral(
                "Il numero %1 è già stato dato a un altro movimento di questa causale per l'anno %2.")
                .arg(occupato)
                .arg(anno),
            MB_ICONEXCLAMATION);
        m_editNumero->setFocus();
    }
    // The new proposal isn't saved on its own: the user has to confirm again, and the number is
    // then checked once more.
    return false;
}

bool CDlgDocumentoVuoto::OnEventNew() {
    return Salva(true);
}

bool CDlgDocumentoVuoto::OnEventUpdate() {
    return Salva(false);
}
