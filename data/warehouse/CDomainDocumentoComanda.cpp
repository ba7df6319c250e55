#include "warehouse/CDomainDocumentoComanda.h"
#include "core/CConfigReader.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "restaurant/CComandaOrdineSet.h"
#include "restaurant/CComandaSet.h"
#include "warehouse/CDomainDettaglioDocumentoComanda.h"
#include "warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CVociDocumentoSet.h"
#include "warehouse/DocumentoRighe.h"
#include "warehouse/DomainRows.h"
#include <QList>

CDomainDocumentoComanda::CDomainDocumentoComanda(CDatabase* database) : CDomainDocumentoMagazzino(database) {
    if (m_DETTAGLIO)
        m_DETTAGLIO->Delete();
    auto* dettaglio = new CDomainDettaglioDocumentoComanda(database);
    m_DETTAGLIO = dettaglio;
    m_DESCRIZIONE_COPERTO = dettaglio->Get_DESCRIZIONE_COPERTO();
    m_DESCRIZIONE_SERVIZIO = dettaglio->Get_DESCRIZIONE_SERVIZIO();
}

CDomainDocumentoComanda::CDomainDocumentoComanda(const CDomainDocumentoComanda& other)
    : CDomainDocumentoMagazzino(other), m_DESCRIZIONE_COPERTO(other.m_DESCRIZIONE_COPERTO),
      m_DESCRIZIONE_SERVIZIO(other.m_DESCRIZIONE_SERVIZIO) {}

CDomainDocumentoComanda& CDomainDocumentoComanda::operator=(const CDomainDocumentoComanda& other) {
    if (this == &other)
        return *this;
    CDomainDocumentoMagazzino::operator=(other);
    m_DESCRIZIONE_COPERTO = other.m_DESCRIZIONE_COPERTO;
    m_DESCRIZIONE_SERVIZIO = other.m_DESCRIZIONE_SERVIZIO;
    return *this;
}

CDomainDocumentoComanda::~CDomainDocumentoComanda() = default;

bool CDomainDocumentoComanda::Load_DETTAGLIO() {
    return CaricaRighe<CVociDocumentoSet, CDomainVoceDocumentoMagazzino>(QStringLiteral("ID"));
}

bool CDomainDocumentoComanda::CaricaPreConto(long idComanda, bool servizio, bool coperti) {
    // Every order and every merged line reads the same precisions: once for the whole merge.
    const CConfigReader::CReadOnce settingsOnce;
    if (m_DETTAGLIO)
        m_DETTAGLIO->RemoveAll();
    return domain_rows::Shown([&] {
        SetCausale(kCausalePreConto);
        QList<long> ordini;
        domain_rows::ReadRows<CComandaOrdineSet>(
            GetDatabase(), QStringLiteral("ID_COMANDA = ?"), {qlonglong(idComanda)},
            QStringLiteral("ID_ORDINE"), false,
            [&](const CComandaOrdineSet& rs) { ordini << rs.m_ID_ORDINE; });
        for (long idOrdine : ordini) {
            // Each order on a document of its own: one that does not load is neither linked
            // nor imported (it would bring the previous order's lines).
            CDomainDocumentoComanda ordine(GetDatabase());
            ordine.Set_ID(idOrdine);
            if (!ordine.Load_DOCUMENTO() || !ordine.Load_DOCUMENTI_ASSOCIATI() || !ordine.Load_DETTAGLIO())
                continue;
            AssociaDocumento(ordine, true, true, false);
        }
        // The service is a share of the total of the lines just gathered.
        Ricalcola_TOTALI();
        if (servizio)
            AggiungiServizio(idComanda);
        if (coperti)
            AggiungiCoperti(idComanda);
        Ricalcola_TOTALI();
        return true;
    });
}

void CDomainDocumentoComanda::AggiungiAddebito(const QString& descrizione, const Decimal& quantita,
                                               const Decimal& prezzoIvato) {
    CDomainVoceDocumentoMagazzino line(GetDatabase());
    line.Set_TIPO(QStringLiteral("B"));
    line.Set_DESCRIZIONE(descrizione);
    line.Set_QUANTITA(quantita);
    line.Set_ID_IVA(CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva")), true);
    line.Set_PREZZO_PZ_IVATO(prezzoIvato, true);
    m_DETTAGLIO->Add(&line, false);
}

void CDomainDocumentoComanda::AggiungiCoperti(long idComanda) {
    if (!m_DETTAGLIO)
        return;
    long coperti = 0;
    Decimal prezzo(0);
    const bool trovata = domain_rows::ReadRows<CComandaSet>(
        GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(idComanda)}, {}, true,
        [&](const CComandaSet& rs) {
            coperti = rs.IsFieldNull(&rs.m_NUMERO_COPERTI) ? 0 : rs.m_NUMERO_COPERTI;
            prezzo = Decimal(rs.m_PREZZO_COPERTO, LOCALE_INVARIANT);
        });
    if (trovata && prezzo > Decimal(0) && coperti >= 1)
        AggiungiAddebito(m_DESCRIZIONE_COPERTO, Decimal(coperti), prezzo);
}

void CDomainDocumentoComanda::AggiungiServizio(long idComanda) {
    if (!m_DETTAGLIO)
        return;
    Decimal percentuale(0);
    const bool trovata = domain_rows::ReadRows<CComandaSet>(
        GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(idComanda)}, {}, true,
        [&](const CComandaSet& rs) { percentuale = Decimal(rs.m_PERCENTUALE_SERVIZIO, LOCALE_INVARIANT); });
    if (!trovata || !(percentuale > Decimal(0)))
        return;
    const Decimal importo = m_TOTALE / Decimal(100) * percentuale;
    if (importo > Decimal(0))
        AggiungiAddebito(m_DESCRIZIONE_SERVIZIO, Decimal(1), importo);
}
