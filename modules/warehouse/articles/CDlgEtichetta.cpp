/*
 * Shows one row of ETICHETTA, fills it from the article's data and writes it back. The caller sets
 * the label number with SetNumero; OnEventLoad reads the row into the members, and DoDataExchange
 * moves them to and from the edits. Typing a code or picking an article runs CercaArticolo, which
 * replaces the article's values, while typing an imposed price or a discount runs OnChangePrezzi,
 * which works out the unit price. OnEventNew and OnEventUpdate both end in Scrivi, which takes its
 * values from the members and not from the edits, so the data exchange has to come first.
 */
#include "warehouse/articles/CDlgEtichetta.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgEtichetta, CDorvoFormDialog)

namespace dlg_etichetta {

// Reads a number stored as text, in the invariant locale so that the workstation's settings don't
// change its meaning. Empty text gives 0, and text that can't be parsed is put back to 0 as well:
// "12.50" gives 12.5, "abc" gives 0.
Decimal decimaleEtichetta(const QString& stored) {
    Decimal value(0);
    if (!stored.trimmed().isEmpty() && !value.FromString(stored.trimmed(), LOCALE_INVARIANT))
        value = Decimal(0);
    return value;
}

// The optional-field colours of the imposed price and the discount.
void coloraFacoltativo(QLineEdit* edit) {
    // The selector leaves out read-only edits, so the colour marks a field as optional while it
    // can be typed in.
    edit->setStyleSheet(QStringLiteral("QLineEdit:!read-only { background: rgb(193, 253, 157); }"));
}

} // namespace dlg_etichetta

CDlgEtichetta::CDlgEtichetta(QWidget* parent, CDatabase* database) : CDlgEtichetta(IDD, parent, database) {}

// For derived forms with their own template. Init runs here, so a derived constructor finds the
// base widgets and m_form already built and can rearrange them. The quantity starts at 1, which
// lets a new label pass ControllaQuantita unchanged, and the company starts as that of the logged
// user until OnEventLoad finds another one in the row.
CDlgEtichetta::CDlgEtichetta(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(nIDTemplate, parent, database), m_prezzo(0), m_prezzoImposto(0), m_quantita(1),
      m_sconto(0), m_lSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    Init();
}

CDlgEtichetta::~CDlgEtichetta() = default;

void CDlgEtichetta::Init() {
    setWindowTitle(QStringLiteral("etichetta"));
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_editNumero = FormFields::NewEdit(this, 0, false, true);
    m_editCodice = FormFields::NewEdit(this, 0, false);
    m_btnSelezArticolo = FormFields::NewPickButton(this);
    m_editEan = FormFields::NewEdit(this, 13, true);
    m_editDescrizione = FormFields::NewEdit(this, 0, false);
    m_editPrezzo = new CDecimalCurrencyEdit(this);
    m_editPrezzoImposto = new CDecimalCurrencyEdit(this);
    m_editQuantita = new CDecimalNumEdit(this);
    m_editSconto = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editNumero, IDC_NUMERO);
    CDialogItem::SetID(m_editCodice, IDC_CODICE_ARTICOLO);
    CDialogItem::SetID(m_btnSelezArticolo, IDC_SELEZ_ARTICOLO);
    CDialogItem::SetID(m_editEan, IDC_CODICE_EAN);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    CDialogItem::SetID(m_editPrezzo, IDC_PREZZO);
    CDialogItem::SetID(m_editPrezzoImposto, IDC_PREZZO_IMPOSTO);
    CDialogItem::SetID(m_editQuantita, IDC_QUANTITA);
    CDialogItem::SetID(m_editSconto, IDC_SCONTO);
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(m_editPrezzo), static_cast<QLineEdit*>(m_editPrezzoImposto),
          static_cast<QLineEdit*>(m_editQuantita), static_cast<QLineEdit*>(m_editSconto)})
        edit->setAlignment(Qt::AlignRight);
    dlg_etichetta::coloraFacoltativo(m_editPrezzoImposto);
    dlg_etichetta::coloraFacoltativo(m_editSconto);
    // The order of these rows matters outside this class: CDlgEtichettaModa finds the EAN row by
    // its index, 2, counting from the number at 0. A row added above it has to be matched there.
    m_form->addRow(QStringLiteral("N°"), m_editNumero);
    auto* codice = new QHBoxLayout;
    codice->addWidget(m_editCodice, 1);
    codice->addWidget(m_btnSelezArticolo);
    m_form->addRow(QStringLiteral("Codice articolo"), codice);
    m_form->addRow(QStringLiteral("Codice EAN"), m_editEan);
    m_form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_form->addRow(QStringLiteral("Quantità"), m_editQuantita);
    m_form->addRow(QStringLiteral("Prezzo Imposto"), m_editPrezzoImposto);
    m_form->addRow(QStringLiteral("Sconto"), m_editSconto);
    m_form->addRow(QStringLiteral("Prezzo unitario"), m_editPrezzo);
    layout->addLayout(m_form);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnSelezArticolo, &QPushButton::clicked, this, [this] { OnSelezArticolo(); });
    // The user's typing looks the article up (a code written by the form itself does so
    // explicitly).
    connect(m_editCodice, &QLineEdit::textEdited, this, [this] { OnChangeCodiceArticolo(); });
    connect(m_editPrezzoImposto, &QLineEdit::textEdited, this, [this] { OnChangePrezzi(); });
    connect(m_editSconto, &QLineEdit::textEdited, this, [this] { OnChangePrezzi(); });
}

void CDlgEtichetta::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editEan, m_strEan);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    // The number goes through a local, so whatever comes back from the edit is dropped. The key
    // used to read and write the row stays the one given to SetNumero.
    QString numero = QString::number(m_lNumero);
    DDX_Text(pDX, m_editNumero, numero);
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, m_prezzo);
    DDX_DecimalNumEditControl(pDX, m_editPrezzoImposto, m_prezzoImposto);
    DDX_DecimalNumEditControl(pDX, m_editQuantita, m_quantita);
    DDX_DecimalNumEditControl(pDX, m_editSconto, m_sconto);
}

bool CDlgEtichetta::OnEventPreLoad() {
    // On an existing label the article can't be changed: the UPDATE in Scrivi doesn't write
    // ID_ARTICOLO, so a new code here would be shown but not stored.
    if (GetOperation() == eOperationModify) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
        m_btnSelezArticolo->setEnabled(false);
    }
    m_editPrezzo->Init(m_prezzo, 2, false);
    m_editPrezzoImposto->Init(m_prezzoImposto, 2, false);
    m_editQuantita->Init(m_quantita, 0, false);
    m_editSconto->Init(m_sconto, 0, false);
    return true;
}

// Counts the rows instead of reading one, so the answer doesn't depend on the label's contents.
// Database errors aren't caught here; the caller has to handle CDBException, as OnEventUpdate
// does.
bool CDlgEtichetta::EsisteEtichetta(CDatabase* database, long numero) {
    CODBCRecordset set(database);
    set.addFilterParam(static_cast<qlonglong>(numero));
    set.Open("SELECT COUNT(*) AS N FROM ETICHETTA WHERE NUMERO = ?", CRecordset::forwardOnly,
             CRecordset::readOnly | CRecordset::executeDirect);
    const bool esiste = !set.IsEOF() && set.GetLong("N") > 0;
    set.Close();
    return esiste;
}

// Reads the row of m_lNumero. On an insert, finding no row is normal and the constructor's values
// stay (quantity 1, prices and discount 0); when modifying or viewing it makes the load fail.
bool CDlgEtichetta::OnEventLoad() {
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(static_cast<qlonglong>(m_lNumero));
        set.Open("SELECT ID_ARTICOLO, CODICE_EAN, QUANTITA, SCONTO, DESCRIZIONE, PREZZO, PREZZO_IMPOSTO, "
                 "INFO, INFO2, "
                 "INFO3, INFO4, INFO5, INFO6 FROM ETICHETTA WHERE NUMERO = ?",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF()) {
            m_strCodice = set.GetString("ID_ARTICOLO");
            m_strEan = set.GetString("CODICE_EAN");
            m_quantita = Decimal(set.GetLong("QUANTITA"));
            m_sconto = dlg_etichetta::decimaleEtichetta(set.GetString("SCONTO"));
            m_strDescrizione = set.GetString("DESCRIZIONE");
            m_prezzo = dlg_etichetta::decimaleEtichetta(set.GetString("PREZZO"));
            m_prezzoImposto = dlg_etichetta::decimaleEtichetta(set.GetString("PREZZO_IMPOSTO"));
            const char* info[5] = {"INFO", "INFO2", "INFO3", "INFO4", "INFO5"};
            // INFO to INFO5 go to m_strInfo[0] to [4] uninterpreted. This form writes them back as
            // they were, and CDlgEtichettaModa gives them their meaning.
            for (int i = 0; i < 5; ++i)
                m_strInfo[i] = set.GetString(info[i]);
            // INFO6 holds the company number as text. Text that isn't a number converts to 0, and
            // the logged user's company is then kept.
            if (const long societa = set.GetString("INFO6").toLong(); societa > 0)
                m_lSocieta = societa;
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

// Tests the member and not the edit, so m_quantita must already hold what was typed. Both 0 and
// 0.5 are refused, 1 is accepted; on refusal the focus goes back to the quantity.
bool CDlgEtichetta::ControllaQuantita() {
    if (m_quantita < Decimal(1)) {
        AfxMessageBox(
            QStringLiteral("Attenzione! La quantità delle etichette è minore di uno.\nCosì facendo non "
                           "verrà stampata alcuna etichetta di questo articolo.\nInserire una quantità "
                           "che sia maggiore o uguale a uno"),
            MB_ICONINFORMATION);
        m_editQuantita->setFocus();
        return false;
    }
    return true;
}

// Returns true once the row is committed. A refused quantity returns before the transaction
// starts; a database error rolls it back, is shown to the user and gives false.
bool CDlgEtichetta::Scrivi(bool insert) {
    if (!ControllaQuantita())
        return false;
    // The order serves both statements. The INSERT takes the 14 values as they stand; the UPDATE
    // drops the last one, the article code, so that the label number becomes the 13th and falls on
    // the WHERE. A new column has to go before the number here and at the same place in both
    // statements.
    const QVariantList valori{m_strEan,
                              qlonglong(static_cast<long>(m_quantita.Fixed())),
                              m_sconto.ToStoredString(),
                              m_strDescrizione,
                              m_prezzo.ToStoredString(),
                              m_prezzoImposto.ToStoredString(),
                              m_strInfo[0],
                              m_strInfo[1],
                              m_strInfo[2],
                              m_strInfo[3],
                              m_strInfo[4],
                              QString::number(m_lSocieta),
                              qlonglong(m_lNumero),
                              m_strCodice};
    CDatabase* database = GetDatabase();
    try {
        database->BeginTrans();
        if (insert) {
            database->ExecuteSQL(
                QStringLiteral("INSERT INTO ETICHETTA (CODICE_EAN, QUANTITA, SCONTO, DESCRIZIONE, "
                               "PREZZO, PREZZO_IMPOSTO, INFO, INFO2, INFO3, INFO4, INFO5, INFO6, "
                               "NUMERO, ID_ARTICOLO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                valori);
        } else {
            QVariantList aggiorna = valori;
            aggiorna.removeLast(); // the article stays
            database->ExecuteSQL(
                QStringLiteral("UPDATE ETICHETTA SET CODICE_EAN = ?, QUANTITA = ?, SCONTO = ?, "
                               "DESCRIZIONE = ?, PREZZO = ?, PREZZO_IMPOSTO = ?, INFO = ?, INFO2 = ?, "
                               "INFO3 = ?, INFO4 = ?, INFO5 = ?, INFO6 = ? WHERE NUMERO = ?"),
                aggiorna);
        }
        database->CommitTrans();
    } catch (const CDBException& e) {
        database->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

bool CDlgEtichetta::OnEventNew() {
    return Scrivi(true);
}

bool CDlgEtichetta::OnEventUpdate() {
    // Scrivi repeats this check, but doing it here spares the query and tells the user about the
    // quantity before anything else.
    if (!ControllaQuantita())
        return false;
    try {
        // An UPDATE that matches no row raises no error, so without this test the change to a
        // label deleted meanwhile would seem to be saved.
        if (!EsisteEtichetta(GetDatabase(), m_lNumero)) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella "
                               "base dati"),
                MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return Scrivi(false);
}

// Looks the article up by the exact code in the edit and replaces EAN, description, prices and
// discount; the quantity is left alone. It runs at each typed character, so while "ABC1" is being
// typed the fields stay empty at "AB" unless an article has that very code.
void CDlgEtichetta::CercaArticolo() {
    m_strCodice = m_editCodice->text();
    const QString codice = m_strCodice;
    // Cleared before the query, so that an unknown code or a failed read leaves empty fields and
    // not the values of the previous article.
    m_strEan.clear();
    m_strDescrizione.clear();
    m_prezzo = Decimal(0);
    m_sconto = Decimal(0);
    m_prezzoImposto = Decimal(0);
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(codice);
        set.Open("SELECT CODICE_EAN, DESCRIZIONE_RIDOTTA, PREZZO_PZ_EURO_IVATO, PREZZO_IMPOSTO_IVATO, "
                 "SCONTO_PREZZO_IMPOSTO FROM ARTICOLO WHERE ID = ?",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF()) {
            m_strEan = set.GetString("CODICE_EAN");
            m_strDescrizione = set.GetString("DESCRIZIONE_RIDOTTA");
            // The unit price is the article's own VAT-inclusive price. It isn't worked out from
            // the imposed price and discount read below; that happens once the user types in one
            // of those two.
            m_prezzo = dlg_etichetta::decimaleEtichetta(set.GetString("PREZZO_PZ_EURO_IVATO"));
            m_prezzoImposto = dlg_etichetta::decimaleEtichetta(set.GetString("PREZZO_IMPOSTO_IVATO"));
            m_sconto = dlg_etichetta::decimaleEtichetta(set.GetString("SCONTO_PREZZO_IMPOSTO"));
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Reached after an error too, so the edits show the same values as the members.
    m_editEan->setText(m_strEan);
    m_editDescrizione->setText(m_strDescrizione);
    m_editPrezzoImposto->Set_Number(m_prezzoImposto);
    m_editSconto->Set_Number(m_sconto);
    m_editPrezzo->Set_Number(m_prezzo);
}

void CDlgEtichetta::OnChangeCodiceArticolo() {
    CercaArticolo();
}

// Unit price = imposed price less the discount percentage, rounded to two decimals: 20.00 with 15
// gives 20 * (1 - 0.15) = 17.00, and 9.99 with 10 gives 8.991, shown as 8.99. The member set here
// is the unit price; the imposed price and the discount reach theirs through DoDataExchange.
void CDlgEtichetta::OnChangePrezzi() {
    m_editPrezzoImposto->Update(true);
    m_editSconto->Update(true);
    const Decimal imposto = m_editPrezzoImposto->Get_Number();
    const Decimal sconto = m_editSconto->Get_Number();
    Decimal prezzo = imposto * (Decimal(1) - sconto / Decimal(100));
    prezzo.Round3(2);
    m_prezzo = prezzo;
    m_editPrezzo->Set_Number(prezzo);
}

void CDlgEtichetta::OnSelezArticolo() {
    // The list belongs to CProcessMagazzino and has to be given back with ReleaseListaArticoli.
    // The chosen code is therefore copied into a local string first, and the list isn't touched
    // after its release.
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), -1);
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    lista->SetOperation(eOperationSelect);
    QString codice;
    if (lista->DoModal() == IDOK)
        codice = lista->GetID();
    CProcessMagazzino::ReleaseListaArticoli(lista);
    // Covers a cancelled list as well as one closed without a code: the label keeps its article.
    if (codice.isEmpty())
        return;
    // setText doesn't emit textEdited, so the lookup on the next line has to be called by hand.
    m_editCodice->setText(codice);
    OnChangeCodiceArticolo();
    m_editQuantita->setFocus();
}
