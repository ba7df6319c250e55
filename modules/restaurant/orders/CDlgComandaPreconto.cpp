/*
 * Edits the covers, cover price and service percentage of a ticket's pre-bill, shows the totals
 * they give, and on OK saves and prints it. The constructor takes defaults from the settings,
 * OnEventPreLoad sets up columns and fields, OnEventLoad brings in the ticket's values and lines,
 * and OnEventPostLoad computes the totals. From then on an edit goes through
 * OnEnChangeComandaCoperti to AggiornaTotali, which adds up the texts of the list's total column.
 * m_bCaricamento mutes that path while code fills the fields.
 */
#include "restaurant/orders/CDlgComandaPreconto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "restaurant/CComandaSet.h"
#include "restaurant/orders/ListaInBlocco.h"
#include "restaurant/orders/CProcessSalvaPreconto.h"
#include "restaurant/orders/CProcessStampaPreconto.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgComandaPreconto, CDorvoDialog)

const QString CDlgComandaPreconto::kStampaNonRiuscita =
    QStringLiteral("ATTENZIONE!\n\nIl preconto è stato salvato ma non è stato stampato.\nPremere OK per salvarlo e "
                   "stamparlo di nuovo.");

CDlgComandaPreconto::CDlgComandaPreconto(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Preconto"));
    m_impostazioni = CImpostazioniComanda::Leggi(database);
    // These defaults stay only when OnEventLoad finds no ticket with the id; otherwise the
    // ticket's own values replace them.
    m_prezzoCoperto = m_impostazioni.prezzoCoperto;
    m_percentualeServizio = m_impostazioni.percentualeServizio;
    m_listPreConto = new CDorvoListCtrl(this);
    m_editCoperti = new CDecimalNumEdit(this);
    m_editCoperto = new CDecimalCurrencyEdit(this);
    m_editTotaleCoperti = new CDecimalCurrencyEdit(this);
    m_editServizio = new CDecimalPercentageEdit(this);
    m_editTotaleServizio = new CDecimalCurrencyEdit(this);
    m_editTotaleOrdinazioni = new CDecimalCurrencyEdit(this);
    m_editTotaleConto = new CDecimalCurrencyEdit(this);
    auto* layout = new QVBoxLayout(this);
    m_listPreConto->setMinimumSize(500, 220);
    layout->addWidget(m_listPreConto, 1);
    auto* campi = new QGridLayout;
    // Each label and field pair takes two grid columns: colonna 2 puts the label in grid column 4
    // and the field in 5.
    const auto campo = [this, campi](int riga, int colonna, const QString& etichetta, QWidget* w) {
        campi->addWidget(new QLabel(etichetta, this), riga, colonna * 2);
        campi->addWidget(w, riga, colonna * 2 + 1);
    };
    campo(0, 0, QStringLiteral("Coperti"), m_editCoperti);
    campo(0, 1, QStringLiteral("Coperto"), m_editCoperto);
    campo(0, 2, QStringLiteral("Totale Coperti"), m_editTotaleCoperti);
    campo(1, 1, QStringLiteral("Servizio"), m_editServizio);
    campo(1, 2, QStringLiteral("Totale Servizio"), m_editTotaleServizio);
    campo(2, 1, QStringLiteral("Totale Ordinazioni"), m_editTotaleOrdinazioni);
    campo(2, 2, QStringLiteral("Totale conto"), m_editTotaleConto);
    layout->addLayout(campi);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Connected before any value is set, so Init and Set_Number can fire this as well as the
    // user's typing. The casts give the braced list the single element type it needs.
    for (CDecimalNumEdit* e : {m_editCoperti, static_cast<CDecimalNumEdit*>(m_editCoperto),
                               static_cast<CDecimalNumEdit*>(m_editServizio)})
        connect(e, &QLineEdit::textChanged, this, [this] { OnEnChangeComandaCoperti(); });
}

CDlgComandaPreconto::~CDlgComandaPreconto() = default;

// CaricaPreConto writes to these indexes and AggiornaTotali reads index 3 back as a number, so a
// column can only be moved together with both.
void CDlgComandaPreconto::InserisciColonneListaPreConto() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 0, QStringLiteral("Articolo"), 200, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 1, QStringLiteral("Quantità"), 100, LVCFMT_RIGHT, T::eDecimal);
    CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 2, QStringLiteral("Prezzo"), 100, LVCFMT_RIGHT, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 3, QStringLiteral("Totale"), 100, LVCFMT_RIGHT, T::eEuro);
}

bool CDlgComandaPreconto::OnEventPreLoad() {
    QFont grassetto = font();
    grassetto.setPointSize(grassetto.pointSize() + 1);
    grassetto.setWeight(QFont::Bold);
    // The list takes the bold font once its columns are in, within the same single header
    // measure; the fields take it before their values, laid out once with it.
    ImpostaColonneInBlocco(*m_listPreConto, [this, &grassetto] {
        InserisciColonneListaPreConto();
        m_listPreConto->setFont(grassetto);
    });
    for (QWidget* w : {static_cast<QWidget*>(m_editCoperti), static_cast<QWidget*>(m_editCoperto),
                       static_cast<QWidget*>(m_editTotaleCoperti), static_cast<QWidget*>(m_editTotaleOrdinazioni),
                       static_cast<QWidget*>(m_editTotaleConto)})
        w->setFont(grassetto);
    // With kind 0 the charge is not applied and AggiornaTotali counts it as zero, so its input is
    // locked.
    m_editCoperto->setReadOnly(m_impostazioni.tipoCoperto == 0);
    m_editServizio->setReadOnly(m_impostazioni.tipoServizio == 0);
    const int p = m_impostazioni.precisione;
    // The totals follow the fields' values once the lines are in (OnEventPostLoad).
    const QScopedValueRollback<bool> caricamento(m_bCaricamento, true);
    m_editCoperti->Init(m_coperti, 0, false);
    m_editCoperto->Init(m_prezzoCoperto, p, false);
    m_editServizio->Init(m_percentualeServizio, 0, false);
    // These four are output only: AggiornaTotali writes them, and without a focus policy the Tab
    // key passes them by.
    for (CDecimalCurrencyEdit* e : {m_editTotaleCoperti, m_editTotaleServizio, m_editTotaleOrdinazioni, m_editTotaleConto}) {
        e->Init(Decimal(0), p, false);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    QPalette obbligatorio = m_editCoperti->palette();
    obbligatorio.setColor(QPalette::Base, QColor(235, 231, 254));
    m_editCoperti->setPalette(obbligatorio);
    m_editServizio->setPalette(obbligatorio);
    return true;
}

bool CDlgComandaPreconto::OnEventLoad() {
    // Every order and every line reads the same settings (precisions): once here.
    const CConfigReader::CReadOnce impostazioni;
    // A database error is shown and true is still returned, so the fields keep the defaults or
    // whatever was read up to then.
    try {
        CComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdComanda)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // A null cover count is taken as 0. Price and percentage come as text and are parsed
            // with the invariant locale, so the user's decimal separator plays no part.
            m_coperti = Decimal(rs.IsFieldNull(&rs.m_NUMERO_COPERTI) ? 0L : rs.m_NUMERO_COPERTI);
            m_prezzoCoperto = Decimal(rs.m_PREZZO_COPERTO.trimmed(), LOCALE_INVARIANT);
            m_percentualeServizio = Decimal(rs.m_PERCENTUALE_SERVIZIO.trimmed(), LOCALE_INVARIANT);
        }
        // Closed before the order lines are read over the same database.
        rs.Close();
        {
            // The totals follow these values once the lines are in (OnEventPostLoad).
            const QScopedValueRollback<bool> caricamento(m_bCaricamento, true);
            // Each call may change a field's text and fire textChanged; without the guard the
            // totals would be worked out up to three times before the lines are loaded.
            m_editCoperti->Set_Number(m_coperti);
            m_editCoperto->Set_Number(m_prezzoCoperto);
            m_editServizio->Set_Number(m_percentualeServizio);
        }
        // Made here, where its settings come from what the orders read anyway.
        m_documento = std::make_unique<CDomainDocumentoComanda>(GetDatabase());
        m_documento->CaricaPreConto(m_lIdComanda, false, false);
        CaricaPreConto();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

// Refills the list from m_documento. Price and total are rounded to the configured precision and
// written with the invariant locale, the one AggiornaTotali uses to read the totals back.
void CDlgComandaPreconto::CaricaPreConto() {
    m_listPreConto->DeleteAllItems();
    if (!m_documento)
        return;
    const int p = m_impostazioni.precisione;
    // The document's extra discount goes into each line's total but not into its unit price, so
    // the total shown can differ from quantity times price.
    const Decimal extra = m_documento->Get_SCONTO_EXTRA();
    const auto* righe = m_documento->Get_DETTAGLIO();
    RiempiInBlocco(*m_listPreConto, [&] {
        // A null detail list leaves the control empty, and the orders then sum to 0.
        for (int i = 0; righe && i < righe->GetSize(); ++i) {
            const auto* voce = righe->GetAt(i);
            const int row = m_listPreConto->InsertItem(m_listPreConto->GetItemCount(), voce->Get_DESCRIZIONE());
            m_listPreConto->SetItemText(row, 1, voce->Get_QUANTITA().ToString2(LOCALE_INVARIANT, false));
            m_listPreConto->SetItemText(row, 2,
                                        Rounded(voce->Get_PREZZO_PZ_IVATO(), p).ToString2(LOCALE_INVARIANT, false));
            m_listPreConto->SetItemText(row, 3, Rounded(voce->Get_TOTALE(extra), p).ToString2(LOCALE_INVARIANT, false));
        }
    });
}

bool CDlgComandaPreconto::OnEventPostLoad() {
    AggiornaTotali();
    m_editCoperti->setFocus();
    return true;
}

// Sums the line totals as listed, already rounded, so that the figure agrees with the list: at
// precision 2, two lines of 3.333 show 3.33 each and give 6.66, not 6.67.
void CDlgComandaPreconto::AggiornaTotali() {
    Decimal ordini(0);
    for (int r = 0; r < m_listPreConto->GetItemCount(); ++r)
        ordini += Decimal(m_listPreConto->GetItemText(r, 3), LOCALE_INVARIANT);
    // Cover and service are charged whenever their kind is not 0, as the saved pre-bill and
    // the bill charge them: what the guests read is what they pay.
    const long coperti = m_impostazioni.tipoCoperto != 0
                             ? long(m_editCoperti->Get_Number().Integer().ToString2(LOCALE_INVARIANT, false).toLong())
                             : 0;
    // Kind 0 passes 0 to CalcolaTotali whatever the field shows, as it does for the covers above.
    const Decimal servizio = m_impostazioni.tipoServizio != 0 ? m_editServizio->Get_Number() : Decimal(0);
    m_totali = CDomainComanda::CalcolaTotali(ordini, coperti, m_editCoperto->Get_Number(), servizio);
    // Each charge as the bill charges it, rounded half away from zero, and the bill their sum:
    // 5,05 and 10 % are a service of 0,51 and a bill of 5,56.
    const int p = m_impostazioni.precisione;
    m_totali.ordinazioni = Rounded(m_totali.ordinazioni, p);
    m_totali.coperti = Rounded(m_totali.coperti, p);
    m_totali.servizio = Rounded(m_totali.servizio, p);
    m_totali.comanda = m_totali.ordinazioni + m_totali.coperti + m_totali.servizio;
    // Writing these fields does not lead back here, since only the three inputs are connected to
    // the slot.
    m_editTotaleOrdinazioni->Set_Number(m_totali.ordinazioni);
    m_editTotaleCoperti->Set_Number(m_totali.coperti);
    m_editTotaleServizio->Set_Number(m_totali.servizio);
    m_editTotaleConto->Set_Number(m_totali.comanda);
}

// Serves all three inputs, not the covers alone.
void CDlgComandaPreconto::OnEnChangeComandaCoperti() {
    if (!m_bCaricamento)
        AggiornaTotali();
}

bool CDlgComandaPreconto::ImpostaStatoTavoli(CDomainTavolo::EStato stato) {
    CDomainComanda comanda(GetDatabase());
    comanda.Set_ID(m_lIdComanda);
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] { return comanda.ImpostaStatoTavoli(stato); });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}

// Saves in one transaction, then prints, and returns true only when both succeeded. A failed print
// leaves the saved pre-bill in the database and returns false; the message asks for OK again,
// which runs the whole method anew, saving included.
bool CDlgComandaPreconto::OnEventOK() {
    CDatabase* db = GetDatabase();
    long idDocumento = -1;
    try {
        // The ticket's covers and service and the pre-bill document are written in this one block,
        // so that a false answer or an exception undoes them together.
        const bool salvato = CAllOrNothingWrite::Run(db, [&] {
            CDomainComanda comanda(db);
            comanda.Set_ID(m_lIdComanda);
            comanda.Set_NUMERO_COPERTI(
                long(m_editCoperti->Get_Number().Integer().ToString2(LOCALE_INVARIANT, false).toLong()));
            comanda.Set_PREZZO_COPERTO(m_editCoperto->Get_Number());
            comanda.Set_PERCENTUALE_SERVIZIO(m_editServizio->Get_Number());
            // Written before the process below, which gets only the ticket id from here and not
            // the values in the fields.
            comanda.ScriviCopertiEServizio();
            CProcessSalvaPreconto salva(this, db, m_lIdComanda);
            // The transaction is already open, so the process must not control one of its own: a
            // commit there would end this one before its outcome is known.
            salva.SetTransController(false);
            if (!salva.Run())
                return false;
            // Set only after a successful save; both ways of printing below need this id.
            idDocumento = salva.GetIdDocumento();
            return true;
        });
        if (!salvato)
            return false;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // Printed once committed: the command-server program reads through a connection of its own.
    bool stampato = false;
    // Exactly one way prints, chosen by the setting, and its answer decides whether the user is
    // told to try again.
    if (m_impostazioni.serverStampa != 0) {
        CProcessInviaComandoServerStampa server(this, db);
        server.StampaPreconto(idDocumento);
        stampato = server.Run();
    } else {
        CProcessStampaPreconto stampa(this, db, idDocumento);
        stampato = stampa.Run();
    }
    if (!stampato) {
        AfxMessageBox(kStampaNonRiuscita, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
