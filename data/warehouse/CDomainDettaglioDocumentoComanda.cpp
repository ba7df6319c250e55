#include "data/warehouse/CDomainDettaglioDocumentoComanda.h"
#include "data/core/CConfigReader.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainVoceDocumento.h"

const QString CDomainDettaglioDocumentoComanda::kChiaveDescrizioneCoperto =
    QStringLiteral("default/ristorazione/coperto/descrizione");
const QString CDomainDettaglioDocumentoComanda::kChiaveDescrizioneServizio =
    QStringLiteral("default/ristorazione/servizio/descrizione");

namespace {

bool lineIsTipo(const CDomainVoceDocumento& line, char tipo) {
    const QString& t = line.Get_TIPO();
    return !t.isEmpty() && t.at(0) == QLatin1Char(tipo);
}

bool isArticoloOVariante(const CDomainVoceDocumento& line) {
    return lineIsTipo(line, 'A') || lineIsTipo(line, 'B');
}

} // namespace

CDomainDettaglioDocumentoComanda::CDomainDettaglioDocumentoComanda(CDatabase* database)
    : CDomainDettaglioDocumentoMagazzino(database) {
    const QHash<QString, QString> settings =
        CConfigReader::GetParams(database, {kChiaveDescrizioneCoperto, kChiaveDescrizioneServizio});
    m_DESCRIZIONE_COPERTO = settings.value(kChiaveDescrizioneCoperto);
    m_DESCRIZIONE_SERVIZIO = settings.value(kChiaveDescrizioneServizio);
}

CDomainDettaglioDocumentoComanda::~CDomainDettaglioDocumentoComanda() = default;

CDomainDettaglioDocumentoComanda* CDomainDettaglioDocumentoComanda::Clone() const {
    return new CDomainDettaglioDocumentoComanda(*this);
}

int CDomainDettaglioDocumentoComanda::Add(const CDomainVoceDocumento* line, bool merge) {
    if (!line)
        return -1;
    if (lineIsTipo(*line, 'A'))
        return CDomainDettaglioDocumentoMagazzino::Add(line, merge);
    const int last = GetSize() - 1;
    if (lineIsTipo(*line, 'B') && last >= 0 && GetAt(last) && lineIsTipo(*GetAt(last), 'A')) {
        if (line->Get_PREZZO_PZ().IsZero())
            return last;
        const QString& descrizione = line->Get_DESCRIZIONE();
        if (descrizione == m_DESCRIZIONE_COPERTO || descrizione == m_DESCRIZIONE_SERVIZIO)
            return Append(line->Clone());
        // A priced variation: its prices added to the article line's.
        CDomainVoceDocumento* articolo = RefAt(last);
        articolo->Set_PREZZO_PZ(articolo->Get_PREZZO_PZ() + line->Get_PREZZO_PZ());
        articolo->Set_PREZZO_PZ_IVATO(articolo->Get_PREZZO_PZ_IVATO() + line->Get_PREZZO_PZ_IVATO());
        return last;
    }
    return Append(line->Clone());
}

bool CDomainDettaglioDocumentoComanda::AggiungiDettaglio(const CDomainCausaleMagazzino& causale,
                                                         const CDomainDettaglioDocumento* other, bool merge) {
    bool result = true;
    if (causale.Get_F_VALUTAZIONE() < 0 && other) {
        CDomainDettaglioDocumento* negate = other->Clone();
        for (int i = 0; i < negate->GetSize(); ++i) {
            CDomainVoceDocumento* line = negate->RefAt(i);
            if (!line || !isArticoloOVariante(*line))
                continue;
            const Decimal meno(-1);
            line->Set_QUANTITA(line->Get_QUANTITA() * meno);
            line->Set_QUANTITA_DA_EVADERE(line->Get_QUANTITA_DA_EVADERE() * meno);
            line->Set_QUANTITA_EVASA(line->Get_QUANTITA_EVASA() * meno);
            line->Set_QUANTITA_LORDA(line->Get_QUANTITA_LORDA() * meno);
            line->Set_QUANTITA_OMAGGIO(line->Get_QUANTITA_OMAGGIO() * meno);
            line->Set_QUANTITA_OMAGGIO_PAGATA(line->Get_QUANTITA_OMAGGIO_PAGATA() * meno);
        }
        try {
            result = CDomainDettaglioDocumentoMagazzino::AggiungiDettaglio(causale, negate, merge);
        } catch (...) {
            negate->Delete();
            throw;
        }
        negate->Delete();
    } else {
        result = CDomainDettaglioDocumentoMagazzino::AggiungiDettaglio(causale, other, merge);
    }
    for (int i = GetSize() - 1; i >= 0; --i) {
        const CDomainVoceDocumento* line = GetAt(i);
        if (line && isArticoloOVariante(*line) && line->Get_QUANTITA().IsZero())
            RemoveAt(i);
    }
    return result;
}
