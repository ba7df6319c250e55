/*
 * Selects the voucher rules that apply to a sale, prints a voucher for each one met and then
 * writes its row. Run drives it all: the query narrows the rules by date, causal and company, the
 * rule object decides whether the sale meets it, and the private Registra stores the result. The
 * static Registra and Rimuovi plug the process into CChildDesk and unplug it.
 */
#include "warehouse/counter/CProcessEmettiBuono.h"

#include "devices/IStampanteFiscale.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "warehouse/counter/CChildDesk.h"
#include "warehouse/counter/CounterSql.h"

CProcessEmettiBuono::CProcessEmettiBuono(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}

CProcessEmettiBuono::~CProcessEmettiBuono() = default;

void CProcessEmettiBuono::Registra(const CDomainEmissioneBuono& regola, const Decimal& valore) {
    const long tipo = regola.Get_F_TIPO();
    const QVariant nessuno(QMetaType(QMetaType::QString));
    // The rule's type decides which column carries the benefit: 0 and 1 fill VALORE, 2 sets BENE
    // to "Si", 3 fills PUNTI. A type 3 rule of 50 points gives VALORE "0", BENE null and PUNTI 50.
    // The nulls are typed to suit their columns.
    GetDatabase()->ExecuteSQL(
        QStringLiteral("INSERT INTO BUONO_EMESSO (DATA, ID_DOCUMENTO, ID_EMISSIONE_BUONO, VALORE, BENE, PUNTI) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {CClock::Now(), qlonglong(m_pDocumento->Get_ID()), qlonglong(regola.Get_ID()),
         tipo == 0 || tipo == 1 ? valore.ToStoredString() : QStringLiteral("0"),
         tipo == 2 ? QVariant(QStringLiteral("Si")) : nessuno,
         tipo == 3 ? QVariant(qlonglong(regola.Get_NUMERO_PUNTI())) : QVariant(QMetaType(QMetaType::LongLong))});
}

bool CProcessEmettiBuono::Run() {
    // Without a document, a printer or the voucher feature there is nothing to issue, and that
    // counts as success.
    if (!m_pDocumento || !m_pStampante || !m_pStampante->QueryFeature(IStampanteFiscale::eFeaturePrintBuonoSconto))
        return true;
    m_pStampante->SetPort(int(m_lPorta));
    // what the process opens it closes again; the caller's printer stays as it was given
    bool creata = false, aperta = false;
    bool esito = true;
    try {
        const QDate oggi = CClock::Now().date();
        // A missing start or end date leaves that side open, and both bounds are inclusive: a rule
        // ending today still applies.
        const QList<QVariantList> regole = counter_sql::Righe(
            GetDatabase(),
            "SELECT EB.ID FROM EMISSIONE_BUONO EB JOIN EMISSIONE_BUONO_CAUSALE EBC ON EB.ID = EBC.ID_EMISSIONE_BUONO "
            "WHERE ((EB.DATA_INIZIO IS NULL) OR (EB.DATA_INIZIO <= ?)) AND ((EB.DATA_FINE IS NULL) OR "
            "(EB.DATA_FINE >= ?)) AND (EBC.ID_CAUSALE = ?) AND (EB.ID_SOCIETA = ?) ORDER BY EB.ID",
            {oggi, oggi, qlonglong(m_pDocumento->Get_CAUSALE().Get_ID()), qlonglong(m_pDocumento->Get_ID_SOCIETA())});
        for (const QVariantList& riga : regole) {
            CDomainEmissioneBuono regola(GetDatabase());
            regola.Set_ID(long(riga.value(0).toLongLong()));
            regola.Set_SOCIETA_ID(m_pDocumento->Get_ID_SOCIETA());
            if (!regola.DB_Load() || !regola.IsInCorso() || !regola.VerificaEmissioneBuono(*m_pDocumento))
                continue;
            // The printer is prepared only once a rule is met, so a sale that earns nothing does
            // not touch it beyond the port. If two rules are met on a closed printer, the first
            // creates and opens it and the second finds it ready. A failure here ends the loop,
            // since no later voucher could print either.
            if (!creata && !m_pStampante->IsCreate()) {
                if (!m_pStampante->Create(GetWnd())) {
                    esito = false;
                    break;
                }
                creata = true;
            }
            if (!aperta && !m_pStampante->IsOpen()) {
                if (!m_pStampante->Open()) {
                    esito = false;
                    break;
                }
                aperta = true;
            }
            // the recorded value is the one the printed voucher shows: of the amount that met the rule
            const Decimal importo = regola.GetTotaleArticoliPromozione();
            // Printing comes before recording, so a voucher that failed leaves no row; the next
            // rules are still tried.
            if (!m_pStampante->PrintBuonoSconto(importo, regola)) {
                esito = false;
                continue;
            }
            Registra(regola, regola.GetValoreBuonoSconto(importo));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        esito = false;
    }
    // Placed after the catch so that a database error passes through here too. The order reverses
    // the setup: close, then destroy.
    if (aperta)
        m_pStampante->Close();
    if (creata)
        m_pStampante->Destroy();
    return esito;
}

void CProcessEmettiBuono::Registra() {
    // Starts from the set already registered and changes one entry; registering a fresh set would
    // drop the sale's other processes.
    CChildDesk::SProcessiVendita processi = CChildDesk::GetProcessiVendita();
    processi.emettiBuono = [](QWidget* parent, CDatabase* database, IStampanteFiscale* driver,
                              CDomainDocumento& documento, int porta) {
        CProcessEmettiBuono process(parent, database);
        process.SetStampanteFiscale(driver);
        process.SetDocumento(&documento);
        process.SetPorta(porta);
        return process.Run();
    };
    CChildDesk::RegisterProcessiVendita(processi);
}

void CProcessEmettiBuono::Rimuovi() {
    CChildDesk::SProcessiVendita processi = CChildDesk::GetProcessiVendita();
    processi.emettiBuono = nullptr;
    CChildDesk::RegisterProcessiVendita(processi);
}
