/*
 * Loads the undelivered lines of a customer's open orders into an in-memory document and shows
 * them in an embedded cart. idModulo and azienda have to be set before the dialog runs:
 * OnEventPreLoad builds the document and the cart on top of it, OnEventLoad fills the document
 * from ORDINI_DA_CLIENTE and then refreshes the cart, and OnEventOK carries the cart's edits back
 * into the document. A small adapter wraps the dialog behind IDlgResiduoOrdini, and Registra hands
 * CCarrelloDialoghi a factory for it.
 */
#include "warehouse/containers/CDlgResiduoOrdini.h"

#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgResiduoOrdini, CDorvoDialog)

namespace residuo_ordini_dlg {

// The text of an order's reference line, as the document detail writes it: "RIF.<type>
// <series>/<number> DEL dd/mm/yyyy", "RIF. <type> <number> DEL dd/mm/yyyy" without a series.
QString TestoRiferimento(const QString& tipo, const QString& serie, long numero, const QDate& data) {
    const QString date = data.toString(QStringLiteral("dd/MM/yyyy"));
    // A series of one space counts as none. Type "ORD", series "A", number 12 and 5 March 2024
    // give "RIF.ORD  A/12 DEL 05/03/2024"; without the series, "RIF. ORD 12 DEL 05/03/2024". Each
    // arg call fills the lowest markers still open, so the order of the calls has to follow the
    // numbering.
    return serie.isEmpty() || serie == QLatin1String(" ")
               ? QStringLiteral("RIF. %1 %2 DEL %3").arg(tipo).arg(numero).arg(date)
               : QStringLiteral("RIF.%1  %2/%3 DEL %4").arg(tipo, serie).arg(numero).arg(date);
}

} // namespace residuo_ordini_dlg

CDlgResiduoOrdini::CDlgResiduoOrdini(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Residuo ordini"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    // Only the buttons are built here: the cart depends on idModulo, which is set after
    // construction, so OnEventPreLoad adds it above them.
    layout->addLayout(PulsantiOkAnnulla(this));
}

CDlgResiduoOrdini::~CDlgResiduoOrdini() {
    // The cart was built on a plain pointer to the document, so it goes first. Both go before the
    // base destructor, which would otherwise delete the cart a second time as a child widget.
    m_pCarrello.reset();
    m_pDocumento.reset();
}

bool CDlgResiduoOrdini::OnEventPreLoad() {
    m_pDocumento.reset(CProcessMagazzino::GetDocumento(GetDatabase(), idModulo));
    // Takes the lowest ID among the causali flagged as customer orders. With none, or when the
    // query fails, the value stays -1 and the document keeps the causale it was created with.
    long causale = -1;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT FIRST 1 ID FROM CAUSALE WHERE F_ORDINE_DA_CLIENTE = 1 ORDER BY ID"));
        q.Open();
        if (q.Next())
            causale = long(q.Value(0).toLongLong());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    if (causale > 0)
        m_pDocumento->SetCausale(causale);
    // The document already has its causale when the cart is built on it. Without a cart for this
    // module the dialog gives up here.
    m_pCarrello.reset(CProcessMagazzino::GetChildCarrello(this, GetDatabase(), m_pDocumento.get(), idModulo));
    if (!m_pCarrello)
        return false;
    m_pCarrello->SetIdModulo(idModulo);
    m_pCarrello->SetModalitaCarrello(true);
    m_pCarrello->SetOperation(eOperationInsert);
    m_pCarrello->SetAzienda(azienda);
    m_pCarrello->Create(this);
    CDialogItem::SetID(m_pCarrello.get(), IDC_RESIDUO_CARRELLO);
    // Index 0 puts the cart above the button row and stretch 1 gives it the spare height. The cast
    // relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_pCarrello.get(), 1);
    resize(800, 500);
    return true;
}

bool CDlgResiduoOrdini::OnEventLoad() {
    if (!m_pDocumento || !m_pCarrello)
        return false;
    CDomainDettaglioDocumento* righe = m_pDocumento->Ref_DETTAGLIO();
    // One line reused for every row, started afresh from a new line's values each time (a new
    // line reads the precisions from the database: once is enough).
    const CDomainVoceDocumentoMagazzino nuova(GetDatabase());
    CDomainVoceDocumentoMagazzino voce(nuova);
    try {
        // Every open order of the customer, whatever its year: December's orders are still
        // to deliver in January.
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT * FROM ORDINI_DA_CLIENTE WHERE SOC_ID = ? AND CL_FAT_ID = ? "
                               "AND O_APERTO_CHIUSO = 1 ORDER BY DEP_ID, DATA_MOVIMENTO, SERIE_DOCUMENTO, "
                               "NUMERO_DOCUMENTO, D_ID, DESCRIZIONE, ID_ARTICOLO"));
        // Without a customer, -1 is bound as the customer's ID. The company is the logged-in
        // user's, not one set by the caller.
        q.Open({qlonglong(CLoggedUser::Current().GetIDSOCIETA()), qlonglong(azienda ? azienda->Get_ID() : -1)});
        const QStringList colonne = q.ColumnNames();
        // Positions are found by exact name, so the SELECT * does not depend on the column order
        // of ORDINI_DA_CLIENTE; a missing name gives -1.
        const auto col = [&colonne](const char* name) {
            return int(colonne.indexOf(QString::fromLatin1(name), 0));
        };
        const int cDId = col("D_ID"), cTipoDoc = col("TIPO_DOCUMENTO"), cSerie = col("SERIE_DOCUMENTO"),
                  cNumero = col("NUMERO_DOCUMENTO"), cData = col("DATA_DOCUMENTO");
        long precedente = -1;
        while (q.Next()) {
            const auto t = [&q, &col](const char* name) { return q.Value(col(name)).toString(); };
            const long idOrdine = long(q.Value(cDId).toLongLong());
            // A change of D_ID starts a new order and puts its reference line first. Rows with
            // D_ID 7, 7, 9 become reference, line, line, reference, line. This needs the rows of
            // an order to be adjacent, which the ORDER BY provides; an ID coming back later would
            // get a second reference line.
            if (idOrdine != precedente) {
                voce = nuova;
                voce.Set_TIPO(QStringLiteral("R"));
                voce.Set_DESCRIZIONE(residuo_ordini_dlg::TestoRiferimento(
                    q.Value(cTipoDoc).toString(), q.Value(cSerie).toString(),
                    long(q.Value(cNumero).toLongLong()), q.Value(cData).toDate()));
                righe->Add(&voce, false);
                precedente = idOrdine;
            }
            // Starting afresh also drops the type "R" and the reference text set just above.
            voce = nuova;
            voce.Set_ID_IVA(t("ID_IVA"), false);
            voce.Set_PREZZO_PZ(t("PREZZO"), false);
            voce.Set_PREZZO_PZ_IVATO(t("PREZZO_IVATO"), false);
            voce.Set_ID_ARTICOLO(t("ID_ARTICOLO"));
            voce.Set_CODICE_EAN(t("CODICE_EAN"));
            voce.Set_DESCRIZIONE(t("DESCRIZIONE"));
            voce.Set_PZ_X_CONF(t("PZ_X_CONF"));
            voce.Set_TIPO(t("TIPO_RIGA"));
            voce.Set_UM(t("UM"));
            voce.Set_NOTE(t("NOTE"));
            voce.Set_ID_SCONTO(t("ID_SCONTO"));
            voce.Set_ID_LISTINO(t("ID_LISTINO"));
            voce.Set_SCONTA_IVA(long(q.Value(col("SCONTA_IVA")).toLongLong()));
            // Each number at its own precision (the setters round).
            voce.Set_ALIQUOTA_IVA(t("ALIQUOTA_IVA"));
            voce.Set_PREZZO_ACQUISTO(t("PREZZO_ACQUISTO"));
            voce.Set_PROVVIGIONE(t("PROVVIGIONE"));
            voce.Set_SCONTO1(t("SCONTO_1"));
            voce.Set_SCONTO2(t("SCONTO_2"));
            voce.Set_SCONTO3(t("SCONTO_3"));
            voce.Set_SCONTO4(t("SCONTO_4"));
            voce.Set_QUANTITA(t("QUANTITA"));
            voce.Set_QUANTITA_DA_EVADERE(t("QUANTITA_DA_EVADERE"));
            voce.Set_QUANTITA_OMAGGIO(t("QUANTITA_OMAGGIO"));
            voce.Set_QUANTITA_EVASA(t("QUANTITA_EVASA"));
            voce.Set_QUANTITA_OMAGGIO_PAGATA(t("QUANTITA_OMAGGIO_PAGATA"));
            voce.Set_COEFFICIENTE_UM(t("COEFFICIENTE_UM"));
            righe->Add(&voce, false);
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Reached after a failed query too, so the rows added before the error are shown after its
    // message.
    m_pCarrello->FromDomainToDialog();
    return true;
}

bool CDlgResiduoOrdini::OnEventOK() {
    if (m_pCarrello && m_pCarrello->parentWidget()) {
        // Two steps in this order: the controls into the cart's own fields, then those fields into
        // the document. Reversed, the last edits would not reach the document.
        m_pCarrello->UpdateData(TRUE);
        m_pCarrello->FromDialogToDomain();
    }
    return true;
}

namespace residuo_ordini_dlg {
// The dialog as the carts see their residue picker.
class CDlgResiduoOrdiniScelta : public IDlgResiduoOrdini {
public:
    CDlgResiduoOrdiniScelta(QWidget* parent, CDatabase* database) : m_dialogo(parent, database) {}
    void SetAzienda(const CDomainAzienda* azienda) override { m_dialogo.azienda = azienda; }
    void SetIdModulo(int idModulo) override { m_dialogo.idModulo = idModulo; }
    int DoModal() override { return m_dialogo.DoModal(); }
    // Appends to the caller's lines without emptying them first, and includes the "R" reference
    // lines. Adds nothing when the dialog never got as far as creating its document. The user's
    // edits are included only after OnEventOK has written them back.
    void GetRighe(CDomainDettaglioDocumento& righe) override {
        if (!m_dialogo.Documento())
            return;
        if (const CDomainDettaglioDocumento* residuo = m_dialogo.Documento()->Get_DETTAGLIO())
            for (int i = 0; i < residuo->GetSize(); ++i)
                righe.Add(residuo->GetAt(i), false);
    }

private:
    // Held by value, so the residue document outlives DoModal and GetRighe can still read it.
    CDlgResiduoOrdini m_dialogo;
};
} // namespace residuo_ordini_dlg

void CDlgResiduoOrdini::Registra() {
    // A factory rather than a dialog is registered: each call builds a new picker, owned by the
    // caller, so no lines remain from an earlier use.
    CCarrelloDialoghi::RegisterResiduoOrdini([](QWidget* parent, CDatabase* database) {
        return std::unique_ptr<IDlgResiduoOrdini>(
            std::make_unique<residuo_ordini_dlg::CDlgResiduoOrdiniScelta>(parent, database));
    });
}

void CDlgResiduoOrdini::Rimuovi() {
    // Replaces the factory with an empty one.
    CCarrelloDialoghi::RegisterResiduoOrdini({});
}
