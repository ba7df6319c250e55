#include "warehouse/counter/CChildDeskRistorazione.h"
#include "platform/CExceptionReport.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "framework/messages/CPPMessageBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CDlgPannelloBanco.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/tables/CDlgVariantiArticolo.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace desk_ristorazione {

const char* const kDomandaAggiunta =
    "ATTENZIONE!\n\nSi sta tentando di aggiungere un articolo ad un conto\nrichiesto da un tavolo.\nSu tale articolo "
    "<b>NON verranno APPLICATI i COSTI\nfissi</b> come servizio e/o coperto.\n\nAlla chiusura della vendita, <b>NON "
    "verrà INVIATO\nalcun ORDINE</b> al reparto competente.\nSe si desidera inviare un'ordine al reparto competente:\n"
    "  1. chiudere la presente vendita;\n  2. effettuarne un nuova con l'articolo desiderato.\n\nSicuri di voler "
    "continuare?";

// A decimal kept as text in the tables; empty or NULL reads as 0.
Decimal decimale(const QVariant& valore) {
    const QString testo = valore.toString().trimmed();
    return testo.isEmpty() ? Decimal(0) : Decimal(testo, LOCALE_INVARIANT);
}

// The colours of the table states: one per picture of the strip.
const QColor kColoriStato[] = {QColor(0, 160, 0),   QColor(200, 0, 0),   QColor(230, 160, 0),
                               QColor(0, 90, 200),  QColor(130, 60, 170), QColor(120, 120, 120)};
constexpr int kNumeroStati = int(sizeof(kColoriStato) / sizeof(kColoriStato[0]));

// The property of a table's menu action: room in the first, table in the second value.
const char* const kProprietaTavolo = "corvaTavolo";

// The data word of column cArticolo on the rows of a table's bill that its orders brought: the
// dishes the service is a share of (a dish added by hand at the counter has none).
constexpr DWORD kMarcaPiattoOrdinato = 79;

} // namespace desk_ristorazione

using namespace desk_ristorazione;

CChildDeskRistorazione::CChildDeskRistorazione(QWidget* parent, CDatabase* database)
    : CChildDeskTouch(IDD, parent, database) {
    CImpostazioniApertura impostazioni(*this);
    m_nTipoCoperto = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/coperto/tipo"));
    m_nTipoServizio = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/servizio/tipo"));
    m_strDescrizioneCoperto =
        CConfigReader::GetParam(database, QStringLiteral("default/ristorazione/coperto/descrizione"));
    m_strDescrizioneServizio =
        CConfigReader::GetParam(database, QStringLiteral("default/ristorazione/servizio/descrizione"));
    CreaControlliRistorazione();
}

CChildDeskRistorazione::~CChildDeskRistorazione() = default;

void CChildDeskRistorazione::CreaControlliRistorazione() {
    // At the top of the column of buttons, above the panes' (the touch screen's tool windows).
    m_btnTavoli = PulsanteColonna("TAVOLI", IDC_TAVOLI, false);
    m_btnDividi = PulsanteColonna("DIVIDI CONTO", IDC_DIVIDI, true);
    m_btnRipartisci = PulsanteColonna("RIPARTISCI CONTO", IDC_RIPARTISCI, false);
    m_btnVariante = PulsanteColonna("VARIANTE", IDC_VARIANTE, true);
    connect(m_btnTavoli, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskTavoli(); }));
    connect(m_btnDividi, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskDividi(); }));
    connect(m_btnRipartisci, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskRipartisci(); }));
    connect(m_btnVariante, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskVariante(); }));
}

bool CChildDeskRistorazione::OnEventPreLoad() {
    if (!CChildDeskTouch::OnEventPreLoad())
        return false;
    // In the split mode one click on a "Dividi" cell opens it, so that the digit typed next goes
    // in, as in the other lists whose cells a cashier types.
    // Opened once the click's own steps are done (the focus handed back to the code field closes
    // an editor opened before).
    connect(m_List, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (!IsDivisioneConto() || !indice.isValid() || indice.column() != cDividi)
            return;
        const int riga = indice.row();
        QTimer::singleShot(0, this, [this, riga] {
            if (IsDivisioneConto() && riga < m_List->GetItemCount())
                m_List->EditLabel(riga, cDividi);
        });
    });
    return true;
}

// ---- Tool windows ----

void CChildDeskRistorazione::CreateChildPostazione() {
    // The pane keeps its own font and no module: its causals are the counter causals of all.
    CChildPostazioneDesk& pannello = GetChildPostazione();
    pannello.SetOperation(eOperationInsert);
    pannello.Create(CChildPostazioneDesk::IDD, this);
    m_dlgPostazione = OspitaInFinestra(&pannello, QStringLiteral("Postazione di vendita al banco"));
}

// ---- Columns and rows ----

void CChildDeskRistorazione::InserisciColonne() {
    using T = CDorvoListColumnInfo;
    CChildDeskTouch::InserisciColonne();
    ListColumns::Insert(*m_List, cDividi, {"Dividi", LVCFMT_RIGHT, 50, T::eDecimal, false, T::eEditText, false});
}

int CChildDeskRistorazione::TrovaRigaDescrizione(const QString& descrizione) const {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->GetItemText(row, cDescrizione) == descrizione)
            return row;
    return -1;
}

void CChildDeskRistorazione::FromDomainToLista(int row, const CDomainVoceDocumento& voce) {
    if (voce.IsPrezzoIvaInclusa()) {
        CChildDeskTouch::FromDomainToLista(row, voce);
        return;
    }
    CDomainVoceDocumentoMagazzino ivata(GetDatabase());
    static_cast<CDomainVoceDocumento&>(ivata) = voce;
    ivata.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    CChildDeskTouch::FromDomainToLista(row, ivata);
}

int CChildDeskRistorazione::ScriviRigaAddebito(const QString& descrizione, const CDomainVoceDocumento& voce) {
    int row = TrovaRigaDescrizione(descrizione);
    if (row < 0) {
        m_List->InsertItem(0, QStringLiteral(" "));
        row = 0;
    }
    FromDomainToLista(row, voce);
    return row;
}

void CChildDeskRistorazione::ColoraPulsante(QAbstractButton* pulsante, bool evidenziato) {
    if (!pulsante)
        return;
    if (evidenziato) {
        QPalette p = pulsante->palette();
        p.setColor(QPalette::Button, p.color(QPalette::Highlight));
        p.setColor(QPalette::ButtonText, p.color(QPalette::HighlightedText));
        pulsante->setPalette(p);
        pulsante->setAutoFillBackground(true);
    } else {
        pulsante->setPalette(QPalette());
        pulsante->setAutoFillBackground(false);
    }
    pulsante->update();
}

// ---- The rooms and tables ----

QPixmap CChildDeskRistorazione::IconaStatoTavolo(int indice) {
    if (indice < 0 || indice >= kNumeroStati)
        return QPixmap();
    QPixmap icona(kIconaLarghezza, kIconaAltezza);
    icona.fill(Qt::transparent);
    QPainter p(&icona);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kColoriStato[indice].darker(150), 1));
    p.setBrush(kColoriStato[indice]);
    // A table top on two legs.
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 8), 2, 2);
    p.drawRect(QRectF(5.5, 10.5, 2, 5));
    p.drawRect(QRectF(16.5, 10.5, 2, 5));
    return icona;
}

QMenu* CChildDeskRistorazione::CreaMenuTavoli(QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    menu->setFont(GetFontNormal());
    try {
        const QList<QVariantList> sale =
            counter_sql::Righe(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM SALA ORDER BY DESCRIZIONE"));
        for (const QVariantList& sala : sale) {
            QMenu* sottomenu = menu->addMenu(sala.value(1).toString());
            sottomenu->setFont(GetFontNormal());
            const qlonglong idSala = sala.value(0).toLongLong();
            const QList<QVariantList> tavoli = counter_sql::Righe(
                GetDatabase(),
                QStringLiteral("SELECT TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, STATO_TAVOLO_ICONA FROM TAVOLO_COMPLETO "
                               "WHERE SALA_ID = ? ORDER BY TAVOLO_NUMERO"),
                {idSala});
            for (const QVariantList& tavolo : tavoli) {
                const qlonglong numero = tavolo.value(0).toLongLong();
                QAction* azione = sottomenu->addAction(
                    QStringLiteral("Tavolo n° %1 (%2 posti)").arg(numero).arg(tavolo.value(1).toLongLong()));
                if (!tavolo.value(2).isNull())
                    azione->setIcon(QIcon(IconaStatoTavolo(tavolo.value(2).toInt())));
                azione->setProperty(kProprietaTavolo, QVariantList{idSala, numero});
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return nullptr;
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"));
    return menu.release();
}

bool CChildDeskRistorazione::SelezioneTavolo(const QAction* azione, long& idSala, long& numeroTavolo) {
    if (!azione)
        return false;
    const QVariantList tavolo = azione->property(kProprietaTavolo).toList();
    if (tavolo.size() != 2)
        return false;
    idSala = long(tavolo[0].toLongLong());
    numeroTavolo = long(tavolo[1].toLongLong());
    return true;
}

void CChildDeskRistorazione::OnBnClickedDeskTavoli() {
    std::unique_ptr<QMenu> menu(CreaMenuTavoli(this));
    if (menu) {
        // The table whose action fired (by the menu or directly), else the one exec answers.
        QAction* scelta = nullptr;
        for (QAction* azione : menu->findChildren<QAction*>())
            connect(azione, &QAction::triggered, menu.get(), [&scelta, azione] { scelta = azione; });
        m_btnTavoli->setDown(true);
        QAction* risposta = menu->exec(m_btnTavoli->mapToGlobal(QPoint(0, m_btnTavoli->height())));
        m_btnTavoli->setDown(false);
        if (!scelta)
            scelta = risposta;
        long sala = -1, tavolo = -1;
        if (SelezioneTavolo(scelta, sala, tavolo))
            EmettiContoTavolo(sala, tavolo, -1);
    }
    SetFocusToCodice();
}

// ---- The bill of a table ----

void CChildDeskRistorazione::EmettiContoTavolo(long idSala, long numeroTavolo, long idComanda) {
    CDatabase* db = GetDatabase();
    // The bill only reads: outside a transaction each read runs as a statement the connection
    // keeps prepared from one bill to the next, in a read-only transaction of its own (nothing
    // to commit, nothing held while the cancel asks for the administrator's code).
    OnDeskAnnulla();
    // A cancel refused (the administrator's code not given) leaves the sale as it is: the bill
    // is not written over it.
    if (m_List->GetItemCount() > 0) {
        SetFocusToCodice();
        return;
    }
    m_lIdComanda = idComanda;
    m_piattiDivisi = m_servizioDiviso = Decimal(0);
    // Every order line reads the precisions: read once for the whole bill, in one statement.
    CConfigReader::CReadOnce impostazioni;
    try {
        CConfigReader::GetParams(db, {QStringLiteral("precisione/quantita"), QStringLiteral("precisione/prezzi"),
                                      QStringLiteral("precisione/totali"), QStringLiteral("precisione/sconti"),
                                      QStringLiteral("precisione/iva"), QStringLiteral("default/documento/iva")});
        if (m_lIdComanda < 0) {
            const QVariant id = counter_sql::Valore(
                db,
                QStringLiteral("SELECT FIRST 1 ID FROM TAVOLO_COMANDA_COMPLETA WHERE ID_SALA = ? AND NUMERO_TAVOLO = ? "
                               "AND STATO_COMANDA_ID = ? ORDER BY DATA_INIZIO DESC, ID DESC"),
                {qlonglong(idSala), qlonglong(numeroTavolo), qlonglong(1)});
            if (id.isNull()) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNessuna comanda attiva presente su questo tavolo."),
                              MB_ICONINFORMATION);
                SetFocusToCodice();
                return;
            }
            m_lIdComanda = long(id.toLongLong());
        }
        CDomainDocumentoComanda conto(db);
        conto.SetCausale(GetChildPostazione().GetIdCausale());
        // What the table ordered less what left it (moved to another table, reversed), the
        // orders linked to the bill.
        conto.ImportaOrdiniComanda(m_lIdComanda, true);
        FromDomainToLista(*conto.Ref_DETTAGLIO());
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            m_List->SetItemData(row, cArticolo, kMarcaPiattoOrdinato);
        if (m_nTipoCoperto != 0)
            AggiungiCoperti();
        if (m_nTipoServizio != 0)
            AggiungiServizio();
        AggiornaTotali();
        m_bOrdineBanco = false;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    SetFocusToCodice();
}

void CChildDeskRistorazione::AggiungiCoperti() {
    if (m_nTipoCoperto == 0)
        return;
    try {
        const QList<QVariantList> r = counter_sql::Righe(
            GetDatabase(), QStringLiteral("SELECT NUMERO_COPERTI, PREZZO_COPERTO FROM COMANDA WHERE ID = ?"),
            {qlonglong(m_lIdComanda)});
        if (r.isEmpty())
            return;
        const long coperti = long(r[0].value(0).toLongLong());
        const Decimal prezzo = decimale(r[0].value(1));
        if (prezzo <= Decimal(0) || coperti < 1)
            return;
        CDomainVoceDocumentoMagazzino voce(GetDatabase());
        voce.Reset();
        voce.Set_TIPO(QStringLiteral("B"));
        voce.Set_DESCRIZIONE(m_strDescrizioneCoperto);
        voce.Set_QUANTITA(Decimal(coperti));
        voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        voce.Set_ID_IVA(CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva")), true);
        voce.Set_PREZZO_PZ_IVATO(prezzo, true);
        ScriviRigaAddebito(m_strDescrizioneCoperto, voce);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildDeskRistorazione::AggiungiServizio() {
    if (m_nTipoServizio == 0)
        return;
    try {
        if (m_lComandaServizio != m_lIdComanda) {
            const QList<QVariantList> r = counter_sql::Righe(
                GetDatabase(), QStringLiteral("SELECT PERCENTUALE_SERVIZIO FROM COMANDA WHERE ID = ?"),
                {qlonglong(m_lIdComanda)});
            if (r.isEmpty())
                return;
            m_percentualeServizio = decimale(r[0].value(0));
            m_lComandaServizio = m_lIdComanda;
        }
        const Decimal percentuale = m_percentualeServizio;
        if (percentuale <= Decimal(0))
            return;
        // The service of the dishes charged so far less what the diners' receipts before charged
        // of it: a bill split among diners charges in all the service of its dishes, to the cent.
        Decimal importo = (m_piattiDivisi + CalcolaTotaleArticoli()) / Decimal(100) * percentuale;
        importo.Round3(m_nPrecisionePrezziBanco);
        importo -= m_servizioDiviso;
        if (importo > Decimal(0)) {
            if (!m_pVoceServizio) {
                m_pVoceServizio = std::make_unique<CDomainVoceDocumentoMagazzino>(GetDatabase());
                m_pVoceServizio->Reset();
                m_pVoceServizio->Set_TIPO(QStringLiteral("B"));
                m_pVoceServizio->Set_DESCRIZIONE(m_strDescrizioneServizio);
                m_pVoceServizio->Set_QUANTITA(Decimal(1));
                // Charged at its price with VAT, as the restaurant's lines are: a price set again
                // at the next recomputation is the price the row shows.
                m_pVoceServizio->Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
                m_pVoceServizio->Set_ID_IVA(
                    CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva")), true);
            }
            CDomainVoceDocumentoMagazzino voce(*m_pVoceServizio);
            voce.Set_PREZZO_PZ_IVATO(importo, true);
            const int row = ScriviRigaAddebito(m_strDescrizioneServizio, voce);
            if (IsDivisioneConto())
                m_List->SetItemText(row, cDividi, QStringLiteral("1"));
        } else if (const int row = TrovaRigaDescrizione(m_strDescrizioneServizio); row >= 0) {
            m_List->DeleteItem(row);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

bool CChildDeskRistorazione::IsRigaArticolo(int row) const {
    const QString tipo = m_List->GetItemText(row, cTipo).trimmed();
    return tipo.startsWith(QLatin1Char('A')) ||
           (tipo.isEmpty() && !m_List->GetItemText(row, cArticolo).trimmed().isEmpty());
}

bool CChildDeskRistorazione::IsPiattoOrdinato(int row) const {
    return IsRigaArticolo(row) && m_List->GetItemData(row, cArticolo) == kMarcaPiattoOrdinato;
}

Decimal CChildDeskRistorazione::CalcolaTotaleArticoli() {
    // What the ordered dishes charge: a row that takes a dish off (moved to another table, sent
    // back) takes it off here too, and a row's discount counts as it does in the row's total. A
    // dish added by hand was told it bears no service, and bears none whatever is edited after.
    Decimal totale(0);
    const bool divisione = IsDivisioneConto();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (!IsPiattoOrdinato(row))
            continue;
        const Decimal quantita = divisione ? GetDivisioneContoQta(row) : DecimaleCella(row, cQuantita);
        totale += quantita * DecimaleCella(row, cPrezzoIvato) *
                  (Decimal(1) - DecimaleCella(row, cSconto) / Decimal(100));
    }
    return totale;
}

// ---- Adding an article ----

void CChildDeskRistorazione::AggiungiArticoloCorrente() {
    m_bOrdineBanco = m_lIdComanda < 1;
    if (m_lIdComanda >= 1) {
        CPPMSGBOXPARAMS params;
        params.hParentWnd = this;
        params.lpszCaption = CPPMSGBOXPARAMS::DefaultCaption();
        params.lpszText = QString::fromUtf8(kDomandaAggiunta);
        params.dwStyle = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
        if (CPPMessageBox().MessageBoxIndirect(params) != IDYES) {
            ClearControls();
            return;
        }
        m_bAggiuntaManuale = true;
    }
    CChildDeskTouch::AggiungiArticoloCorrente();
    if (IsVariante())
        AggiungiVarianti();
    m_btnVariante->setChecked(false);
    ColoraPulsante(m_btnVariante, false);
}

void CChildDeskRistorazione::AggiungiVarianti() {
    if (m_List->GetItemCount() == 0)
        return;
    QList<DWORD> scelte;
    {
        CDlgVariantiArticolo dialogo(this, GetDatabase());
        dialogo.SetArticolo(m_List->GetItemText(0, cArticolo));
        if (dialogo.DoModal() != IDOK)
            return;
        scelte = dialogo.GetVarianti();
    }
    if (scelte.isEmpty())
        return;
    // The variants' lines keep the article line's code, quantity, VAT and unit.
    CDomainVoceDocumentoMagazzino voce(GetDatabase());
    CChildDeskMagazzino::FromListaToDomain(0, voce);
    QStringList segnaposti;
    QVariantList valori;
    for (DWORD id : scelte) {
        segnaposti << QStringLiteral("?");
        valori << qlonglong(id);
    }
    try {
        const QList<QVariantList> varianti = counter_sql::Righe(
            GetDatabase(),
            QStringLiteral("SELECT DESCRIZIONE, PREZZO, F_PREZZO_IVATO FROM ARTICOLO_VARIANTE WHERE ID IN (%1) "
                           "ORDER BY DESCRIZIONE")
                .arg(segnaposti.join(QLatin1Char(','))),
            valori);
        int row = 1;
        for (const QVariantList& v : varianti) {
            voce.Set_TIPO(QStringLiteral("B"));
            voce.Set_DESCRIZIONE(v.value(0).toString());
            const Decimal prezzo = decimale(v.value(1));
            if (v.value(2).toLongLong() != 0)
                voce.Set_PREZZO_PZ_IVATO(prezzo, true);
            else
                voce.Set_PREZZO_PZ(prezzo, true);
            m_List->InsertItem(row, QStringLiteral(" "));
            FromDomainToLista(row, voce);
            ++row;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    AggiornaTotali();
}

void CChildDeskRistorazione::OnBnClickedDeskVariante() {
    ColoraPulsante(m_btnVariante, IsVariante());
    SetFocusToCodice();
}

bool CChildDeskRistorazione::IsVariante() const {
    return m_btnVariante && m_btnVariante->isChecked();
}

// ---- Closing ----

void CChildDeskRistorazione::OnDeskChiudi() {
    // The rest of an equal split is closed as its parts, never as a whole bill again.
    if (IsRipartizioneInSospeso()) {
        OnBnClickedDeskRipartisci();
        return;
    }
    const long prima = GetUltimoDocumentoChiuso();
    CChildDeskTouch::OnDeskChiudi();
    // Only a sale this closing saved goes on to its ticket.
    if (GetStato() != eStatusChiuso || GetUltimoDocumentoChiuso() <= 0 || GetUltimoDocumentoChiuso() == prima)
        return;
    if (!AssociaConto())
        return;
    ChiusuraRipartita();
}

void CChildDeskRistorazione::OnDeskPostVendita() {
    // The sale is saved and printed: a step that fails here is told and left to the cashier;
    // the sale stays.
    if (!InviaComandaOrdineBanco())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile inviare l'ordine al reparto competente:\ntale "
                                     "operazione dovrà essere compiuta manualmente."),
                      MB_ICONINFORMATION);
    if (!ChiudiComanda())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile chiudere la comanda del tavolo:\ntale operazione "
                                     "dovrà essere compiuta manualmente."),
                      MB_ICONINFORMATION);
}

bool CChildDeskRistorazione::InviaComandaOrdineBanco() {
    const long documento = GetUltimoDocumentoChiuso();
    if (!m_bOrdineBanco || documento <= 0 || m_bAggiuntaManuale)
        return true;
    try {
        if (m_nServerStampa != 0) {
            CProcessInviaComandoServerStampa server(this, GetDatabase());
            server.StampaOrdineBanco(documento);
            return server.Run();
        }
        CProcessInviaComanda comanda(this, GetDatabase());
        comanda.SetDocumento(documento);
        comanda.SetComanda(m_lIdComanda);
        comanda.SetOrdineBanco(true);
        return comanda.Run();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CChildDeskRistorazione::ChiudiComanda() {
    if (m_bOrdineBanco || IsDivisioneConto() || m_lIdComanda < 1)
        return true;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE P_COMANDA_CHIUDI(?, 1)"),
                                  {QVariant::fromValue(qlonglong(m_lIdComanda))});
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CChildDeskRistorazione::AssociaConto() {
    if (m_bOrdineBanco || m_lIdComanda < 1)
        return true;
    try {
        GetDatabase()->ExecuteSQL(
            QStringLiteral("UPDATE OR INSERT INTO COMANDA_CONTO (ID_COMANDA, ID_CONTO) VALUES (?, ?) "
                           "MATCHING (ID_COMANDA, ID_CONTO)"),
            {QVariant::fromValue(qlonglong(m_lIdComanda)), QVariant::fromValue(qlonglong(GetUltimoDocumentoChiuso()))});
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

void CChildDeskRistorazione::Prepare(bool clientePredefinito) {
    CChildDeskTouch::Prepare(clientePredefinito);
    m_lIdComanda = -1;
    m_bOrdineBanco = false;
    m_bAggiuntaManuale = false;
    m_ripartizione = SRipartizione();
    m_lComandaServizio = -1;
    m_bPagamentoParteChiusa = false;
    m_piattiDivisi = m_servizioDiviso = Decimal(0);
}
