/*
 * Lists the sales acquired from a cash register and turns them into one stock-unloading document.
 * OnEventPreLoad reads the precisions and binds the four filter combos, and OnEventLoad builds the
 * filtered list and its totals, again after each filter change and each save. OnSalva ignores the
 * filters: in one transaction it reads all recorded sales, converts them to document lines, stores
 * the document and deletes the recorded rows. The helpers in vendita_misuratore split amounts into
 * lines so that these add up to what the register took. The precisions must be loaded before
 * either reading or saving.
 */
#include "warehouse/counter/CDlgVenditaMisuratore.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/counter/CounterSql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgVenditaMisuratore, CDorvoDialog)

namespace vendita_misuratore {

// Label of the entry that leaves a filter open. It is added with an empty id, which OnEventLoad
// takes as no condition.
const QString kTutti = QStringLiteral("*** Tutti gli articoli ***");

// Reads a database value written with the invariant locale. Text that does not parse counts as 0,
// and a fresh zero is returned so that nothing left in d by a failed parse gets out.
Decimal numero(const QVariant& v) {
    Decimal d(0);
    if (!d.FromString(v.toString().trimmed(), LOCALE_INVARIANT))
        return Decimal(0);
    return d;
}

// The register sold at prices with VAT: the sale becomes lines sold at their price with VAT
// (the price the amount over the quantity), each charging quantity x that price. When no price
// of the line's precision gives the amount back (sales at different prices added up), the
// whole units but one go at the amount's unit price cut to that precision and the last unit
// (or the part of one) takes the rest, so that the lines charge what the register did.
void AggiungiVoci(CDomainDettaglioDocumento& dettaglio, CDomainVoceDocumentoMagazzino voce,
                  const Decimal& quantita, const Decimal& totale, int precisionePrezzi) {
    // voce is this function's own copy, so the settings below do not reach the caller's line. The
    // price mode is set ahead of the prices and totals that depend on it.
    voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    // Adds one line and returns what that line really charges. The caller subtracts this figure,
    // and not its own product, so whatever the line does to its total is already in the rest.
    const auto aggiungi = [&](const Decimal& q, const Decimal& prezzo) {
        voce.Set_QUANTITA(q);
        voce.Set_PREZZO_PZ_IVATO(prezzo, true);
        dettaglio.Add(&voce, false);
        return voce.Get_TOTALE(Decimal(0));
    };
    // The unit price at the prices' precision, as the register shows it (a line sold at its
    // price with VAT would keep every decimal of the quotient: 3 for 10,00 at 3,333333).
    voce.Set_QUANTITA(quantita);
    voce.Set_PREZZO_PZ_IVATO(RoundHalfAway(Decimal(totale / quantita), precisionePrezzi), true);
    // The units for the first line. A fractional quantity leaves its fraction for the second line,
    // 2,5 giving 2 and 0,5; a whole one gives up a unit, 3 giving 2 and 1. A negative quantity
    // moves towards zero in the same way, -3 giving -2 and -1.
    Decimal interi = Decimal(quantita).MakeFixed();
    if (interi == quantita)
        interi -= quantita.IsNegative() ? Decimal(-1) : Decimal(1);
    // One line is enough when the rounded price gives the amount back, as with 3 for 9,99 at 3,33.
    // A quantity of one unit or less leaves interi at zero, and then there is nothing to split.
    if (voce.Get_TOTALE(Decimal(0)) == totale || interi.IsZero()) {
        aggiungi(quantita, voce.Get_PREZZO_PZ_IVATO());
        return;
    }
    // Ten to the power of the price precision, 100 for two decimals, used to move the decimals to
    // keep in front of the point before cutting.
    Decimal scala(1);
    for (int i = 0; i < precisionePrezzi; ++i)
        scala *= Decimal(10);
    // Cut and not rounded, so that the first line cannot take more than its share of a positive
    // amount. For 150 pieces at 0,99 in all, rounding would give 0,01 x 149 = 1,49 and a negative
    // rest; cutting gives 0,00 and leaves 0,99 to the last piece.
    const Decimal tagliato = Decimal(totale / quantita * scala).MakeFixed() / scala;
    // With 3 for 10,00 at two decimals, the first line is 2 x 3,33 = 6,66 and the rest is 3,34 for
    // the last unit.
    const Decimal resto = totale - aggiungi(interi, tagliato);
    const Decimal ultima = quantita - interi;
    // The rest is divided by the quantity left because a line holds a unit price. For 2,5 at 10,01
    // the first line takes 2 x 4,00, the rest is 2,01 on a quantity of 0,5, and the price becomes
    // 4,02.
    aggiungi(ultima, resto / ultima);
}

// A sale the register recorded with an amount but no quantity (a sale by amount, or a weight
// below the register's quantity digits) moves no stock: it becomes an amount line without the
// article ("B", quantity 1, the amount as its price with VAT, at the article's VAT), so that
// the document still holds what the register took.
void AggiungiImporto(CDomainDettaglioDocumento& dettaglio, CDomainVoceDocumentoMagazzino voce,
                     const Decimal& totale) {
    voce.Set_TIPO(QStringLiteral("B"));
    voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    voce.Set_QUANTITA(Decimal(1));
    voce.Set_PREZZO_PZ_IVATO(totale, true);
    dettaglio.Add(&voce, false);
}

} // namespace vendita_misuratore

CDlgVenditaMisuratore::CDlgVenditaMisuratore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Acquisizione vendite"));
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    // Each row points to the member that receives its combo, so one loop can create, label, place
    // and connect all four.
    const struct {
        const char* etichetta;
        CExtComboBox** combo;
        int id;
    } combo[] = {{"Categoria", &m_comboCategoria, IDC_CATEGORIA},
                 {"Famiglia", &m_comboFamiglia, IDC_FAMIGLIA},
                 {"Gruppo", &m_comboGruppo, IDC_GRUPPO},
                 {"Reparto", &m_comboReparto, IDC_REPARTO}};
    int i = 0;
    for (const auto& c : combo) {
        *c.combo = new CExtComboBox(this);
        CDialogItem::SetID(*c.combo, c.id);
        // Two filters to a grid row, each taking a label column and a combo column: the third, i =
        // 2, goes to row 1, columns 0 and 1.
        filtri->addWidget(new QLabel(QString::fromUtf8(c.etichetta), this), i / 2, (i % 2) * 2);
        filtri->addWidget(*c.combo, i / 2, (i % 2) * 2 + 1);
        // activated fires on a choice by the user, not when code selects an entry, so filling the
        // combos does not reload the list. Guarded returns a callable, hence the second pair of
        // parentheses that runs it.
        connect(*c.combo, &QComboBox::activated, this,
                [this] { CExceptionReport::Guarded(this, [this] { FiltroCambiato(); })(); });
        ++i;
    }
    layout->addLayout(filtri);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, IDC_LISTA);
    m_List->setMinimumHeight(160);
    layout->addWidget(m_List, 1);
    auto* totali = new QHBoxLayout;
    m_btnSalva = new QPushButton(QStringLiteral("Salva"), this);
    m_btnSalva->setAutoDefault(false);
    CDialogItem::SetID(m_btnSalva, IDC_SALVA);
    totali->addWidget(m_btnSalva);
    totali->addStretch(1);
    m_editTotaleQuantita = new CDecimalNumEdit(this);
    m_editTotaleImporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editTotaleQuantita, IDC_TOTALE_QUANTITA);
    CDialogItem::SetID(m_editTotaleImporto, IDC_TOTALE_IMPORTO);
    m_editTotaleQuantita->setReadOnly(true);
    m_editTotaleImporto->setReadOnly(true);
    totali->addWidget(new QLabel(QStringLiteral("Totale Quantità"), this));
    totali->addWidget(m_editTotaleQuantita);
    totali->addWidget(new QLabel(QStringLiteral("Totale Importo"), this));
    totali->addWidget(m_editTotaleImporto);
    layout->addLayout(totali);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnSalva, &QPushButton::clicked, this, [this] { CExceptionReport::Guarded(this, [this] { OnSalva(); })(); });
}

// The beans are null if the dialog goes away before OnEventPreLoad. They are unloaded here while
// the combos still exist, since Qt deletes child widgets later, in the base destructor.
CDlgVenditaMisuratore::~CDlgVenditaMisuratore() {
    for (CBeanCombo* bean : std::initializer_list<CBeanCombo*>{m_beanCategoria.get(), m_beanFamiglia.get(),
                                                               m_beanGruppo.get(), m_beanReparto.get()})
        if (bean)
            bean->Scarica();
}

void CDlgVenditaMisuratore::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    // An exchange may come before OnEventPreLoad has created the beans. The four are created
    // together, so testing one is enough.
    if (!m_beanCategoria)
        return;
    DDX_BeanComboControl(pDX, m_comboCategoria, *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboFamiglia, *m_beanFamiglia);
    DDX_BeanComboControl(pDX, m_comboGruppo, *m_beanGruppo);
    DDX_BeanComboControl(pDX, m_comboReparto, *m_beanReparto);
}

bool CDlgVenditaMisuratore::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    // OnEventLoad and OnSalva both round with these three values, so they are read before anything
    // is listed or saved.
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/quantita"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/prezzi"));
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));
    m_editTotaleQuantita->Init(Decimal(0), m_nPrecisioneQuantita, true);
    m_editTotaleImporto->Init(Decimal(0), m_nPrecisioneTotali, true);
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Cod. Articolo"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Descrizione"), 300, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Quantità"), 80, LVCFMT_RIGHT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Totale"), 80, LVCFMT_RIGHT, T::eText);
    m_beanCategoria = std::make_unique<CBeanComboCategoria>(db);
    m_beanFamiglia = std::make_unique<CBeanComboFamiglia>(db);
    m_beanGruppo = std::make_unique<CBeanComboGruppo>(db);
    m_beanReparto = std::make_unique<CBeanComboReparto>(db);
    for (CBeanComboStringData* bean : std::initializer_list<CBeanComboStringData*>{
             m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get(), m_beanReparto.get()})
        bean->AggiungiElementoNull(true, vendita_misuratore::kTutti, QString());
    // Runs DoDataExchange now that the beans exist, tying each to its combo. It has to come before
    // the loop below, which loads the beans and selects their entry.
    UpdateData(FALSE);
    for (CBeanCombo* bean : std::initializer_list<CBeanCombo*>{m_beanCategoria.get(), m_beanFamiglia.get(),
                                                               m_beanGruppo.get(), m_beanReparto.get()}) {
        bean->Carica();
        bean->Seleziona();
    }
    return true;
}

void CDlgVenditaMisuratore::FiltroCambiato() {
    // The beans must take over the choices from the combos first, because OnEventLoad builds its
    // conditions from GetID of the beans.
    for (CBeanCombo* bean : std::initializer_list<CBeanCombo*>{m_beanCategoria.get(), m_beanFamiglia.get(),
                                                               m_beanGruppo.get(), m_beanReparto.get()})
        bean->Memorizza();
    OnEventLoad();
}

bool CDlgVenditaMisuratore::OnEventLoad() {
    // Starts from nothing on each call, since the method also serves filter changes and the
    // refresh after a save. Being outside the try, the reset holds even if the query fails.
    m_List->DeleteAllItems();
    m_decTotaleQuantita = Decimal(0);
    m_decTotaleImporto = Decimal(0);
    QStringList clausole;
    QVariantList valori;
    if (m_beanCategoria) {
        const struct {
            const CBeanComboStringData* bean;
            const char* colonna;
        } filtri[] = {{m_beanCategoria.get(), "ID_CATEGORIA"},
                      {m_beanFamiglia.get(), "ID_FAMIGLIA"},
                      {m_beanGruppo.get(), "ID_GRUPPO"},
                      {m_beanReparto.get(), "ID_REPARTO"}};
        for (const auto& f : filtri) {
            if (f.bean->GetID().isEmpty())
                continue;
            // The column name comes from the fixed table above, while the chosen id is bound as a
            // parameter. Both lists grow together, so the markers and the values keep the same
            // order. With a category and a department chosen, the two conditions are joined by
            // AND.
            clausole << QStringLiteral(" ( %1 = ? ) ").arg(QLatin1String(f.colonna));
            valori << f.bean->GetID();
        }
    }
    try {
        const QList<QVariantList> righe = counter_sql::Righe(
            GetDatabase(),
            QStringLiteral("SELECT ID_ARTICOLO, DESCRIZIONE_ARTICOLO, QUANTITA, TOTALE_IVATO FROM "
                           "VENDITA_MISURATORE_COMPLETA") +
                (clausole.isEmpty() ? QString() : QStringLiteral(" WHERE ") + clausole.join(QStringLiteral(" AND "))),
            valori);
        for (const QVariantList& r : righe) {
            // Rounded before being added, so that the totals equal the sum of the rows as listed.
            const Decimal quantita = RoundHalfAway(vendita_misuratore::numero(r[2]), m_nPrecisioneQuantita);
            const Decimal importo = RoundHalfAway(vendita_misuratore::numero(r[3]), m_nPrecisioneTotali);
            m_decTotaleQuantita += quantita;
            m_decTotaleImporto += importo;
            // Each row goes in at the top, so the following SetItemText calls address row 0, and
            // earlier rows move down.
            m_List->InsertItem(0, r[0].toString().trimmed());
            m_List->SetItemText(0, 1, r[1].toString());
            m_List->SetItemText(0, 2, Decimal(quantita).Round3(m_nPrecisioneQuantita).ToString2(LOCALE_INVARIANT, false));
            m_List->SetItemText(0, 3, Decimal(importo).Round3(m_nPrecisioneTotali).ToString2(LOCALE_INVARIANT, false));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Outside the try, so the total fields match the sums even after an error has been shown.
    m_editTotaleQuantita->Set_Number(m_decTotaleQuantita);
    m_editTotaleImporto->Set_Number(m_decTotaleImporto);
    return true;
}

// Returns the id of the document created, or -1 when nothing was unloaded. In the -1 cases the
// transaction is rolled back and the recorded sales stay for another attempt.
long CDlgVenditaMisuratore::OnSalva() {
    CDatabase* db = GetDatabase();
    QStringList zero;
    long id = -1;
    try {
        // The transaction opens before the sales are read and ends after they are deleted, so a
        // document cannot be stored without its sales being removed, nor the reverse.
        db->BeginTrans();
        // Every recorded sale, whatever the filters show.
        const QList<QVariantList> righe = counter_sql::Righe(
            db, "SELECT ID_ARTICOLO, DESCRIZIONE_ARTICOLO, UM, CODICE_EAN, PEZZI_X_CONFEZIONE, ALIQUOTA_IVA, ID_IVA, "
                "PREZZO_ACQ_PZ_EURO, QUANTITA, TOTALE_IVATO FROM VENDITA_MISURATORE_COMPLETA ORDER BY ID_ARTICOLO");
        CDomainDocumentoMagazzino documento(db);
        const COleDateTime adesso(CClock::Now());
        documento.Set_DATA_DOCUMENTO(adesso);
        documento.Set_DATA_MOVIMENTO(adesso);
        documento.Set_ANNO(CClock::Now().date().year());
        documento.SetCausale(kCausaleScarico);
        int vuote = 0;
        for (const QVariantList& r : righe) {
            // Rounding comes before the zero tests, so a quantity too small for the configured
            // digits, such as 0,0004 with three, counts as zero and takes the amount-only path.
            const Decimal quantita = RoundHalfAway(vendita_misuratore::numero(r[8]), m_nPrecisioneQuantita);
            const Decimal totale = RoundHalfAway(vendita_misuratore::numero(r[9]), m_nPrecisioneTotali);
            if (quantita.IsZero() && totale.IsZero()) {
                // Nothing sold and nothing taken: nothing to unload.
                ++vuote;
                continue;
            }
            const Decimal aliquota = vendita_misuratore::numero(r[5]);
            // The fields set here are common to both kinds of line. The article, its barcode and
            // its purchase price follow only after the zero-quantity case has left the loop, so an
            // amount line does not carry them.
            CDomainVoceDocumentoMagazzino voce(db);
            voce.Set_DESCRIZIONE(r[1].toString());
            voce.Set_UM(r[2].toString().trimmed());
            voce.Set_ALIQUOTA_IVA(aliquota);
            voce.Set_ID_IVA(r[6].toString().trimmed());
            if (quantita.IsZero()) {
                // No unit price comes from a quantity of zero: the amount goes on a line of its
                // own, and the sale is named.
                zero << r[0].toString().trimmed();
                vendita_misuratore::AggiungiImporto(*documento.Ref_DETTAGLIO(), voce, totale);
                continue;
            }
            voce.Set_TIPO(QStringLiteral("A"));
            voce.Set_ID_ARTICOLO(r[0].toString().trimmed());
            voce.Set_CODICE_EAN(r[3].toString().trimmed());
            voce.Set_PZ_X_CONF(r[4].toString().trimmed());
            voce.Set_PREZZO_ACQUISTO(vendita_misuratore::numero(r[7]));
            vendita_misuratore::AggiungiVoci(*documento.Ref_DETTAGLIO(), voce, quantita, totale,
                                             m_nPrecisionePrezzi);
        }
        // Also true with no rows at all, 0 against 0; the message then tells the two cases apart.
        // Rows skipped as empty are deleted with the others only if at least one sale makes a
        // document.
        if (righe.size() == vuote) {
            db->Rollback();
            AfxMessageBox(righe.isEmpty()
                              ? QStringLiteral("ATTENZIONE!\n\nNessuna vendita acquisita da scaricare.")
                              : QStringLiteral("ATTENZIONE!\n\nNessuna vendita da scaricare: quantità e "
                                               "importo zero."),
                          MB_ICONWARNING);
            return -1;
        }
        // The number is set only if a positive one was generated; otherwise the document keeps the
        // one it had.
        if (const long numero = documento.GeneraNumeroDocumento(); numero > 0)
            documento.Set_NUMERO(numero);
        // Stored with its totals, as every document is (they were left at 0).
        documento.Ricalcola_TOTALI();
        // A refused insert undoes the transaction before the DELETE is reached, so the recorded
        // sales are still there.
        if (!documento.DB_AddNew()) {
            db->Rollback();
            return -1;
        }
        // The sales are unloaded once: the recorded rows go with the same transaction.
        db->ExecuteSQL(QStringLiteral("DELETE FROM VENDITA_MISURATORE"));
        db->CommitTrans();
        // Assigned after the commit, so id stays at -1 until the document is really in the
        // database.
        id = documento.Get_ID();
    } catch (const CDBException& e) {
        // The exception may come from BeginTrans itself or from a point where the transaction is
        // already closed, so a rollback is made only if one is still open.
        if (db->IsInTransaction())
            db->Rollback();
        AfxMessageBox(e);
        return -1;
    }
    // Refreshes the list after the commit, now that the unloaded sales are gone from the database.
    OnEventLoad();
    // Names the articles whose amount went on a line without stock movement, so that the user can
    // check their stock.
    if (!zero.isEmpty())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nVendite con quantità zero scaricate come righe "
                                     "d'importo, senza movimento di magazzino: %1.")
                          .arg(zero.join(QStringLiteral(", "))),
                      MB_ICONWARNING);
    if (id >= 0 && AfxMessageBox(QStringLiteral("Visualizzare il documento di scarico creato?"),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Opening the document is optional: without an application instance the save still stands
        // and the id is returned.
        if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
            app->ExecuteAction(QStringLiteral("?module=magazzino&action=modificadocumento&idDocumento=%1&idModulo=4").arg(id));
    }
    return id;
}
