#include "data/warehouse/CDomainDettaglioDocumentoComanda.h"
#include "data/core/CConfigReader.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include <memory>

const QString CDomainDettaglioDocumentoComanda::kChiaveDescrizioneCoperto =
    QStringLiteral("default/ristorazione/coperto/descrizione");
const QString CDomainDettaglioDocumentoComanda::kChiaveDescrizioneServizio =
    QStringLiteral("default/ristorazione/servizio/descrizione");

namespace {

bool lineIsTipo(const CDomainVoceDocumento& line, char tipo) {
    const QString& t = line.Get_TIPO();
    return !t.isEmpty() && t.at(0) == QLatin1Char(tipo);
}

// A line without a type that carries an article: an order line stored before the order editor
// typed its article lines. It is an article line.
bool isArticoloSenzaTipo(const CDomainVoceDocumento& line) {
    return line.Get_TIPO().trimmed().isEmpty() && !line.Get_ID_ARTICOLO().trimmed().isEmpty();
}

bool isArticoloOVariante(const CDomainVoceDocumento& line) {
    return lineIsTipo(line, 'A') || lineIsTipo(line, 'B') || isArticoloSenzaTipo(line);
}

struct RigheComandaDeleter {
    void operator()(CDomainDettaglioDocumento* righe) const {
        if (righe)
            righe->Delete();
    }
};

struct VoceComandaDeleter {
    void operator()(CDomainVoceDocumento* line) const {
        if (line)
            line->Delete();
    }
};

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
    if (isArticoloSenzaTipo(*line)) {
        // Taken typed, so that its variations fold into it and a reversal takes it off.
        std::unique_ptr<CDomainVoceDocumento, VoceComandaDeleter> articolo(line->Clone());
        articolo->Set_TIPO(QStringLiteral("A"));
        return Add(articolo.get(), merge);
    }
    if (lineIsTipo(*line, 'A')) {
        // A dish sold at its price with VAT nets with the equal dish already on the ticket
        // whenever the two charge together what they charged apart: what left the table (a move,
        // a reversal) takes the dish off its row, though the taxable amounts of the two rows,
        // each divided out of its own total, may differ by a cent from the netted row's.
        if (merge && line->IsPrezzoIvaInclusa())
            for (int i = 0; i < GetSize(); ++i) {
                CDomainVoceDocumento* presente = RefAt(i);
                if (!presente || !lineIsTipo(*presente, 'A') || !presente->IsPrezzoIvaInclusa() ||
                    !(*presente == *line))
                    continue;
                std::unique_ptr<CDomainVoceDocumento, VoceComandaDeleter> unita(presente->Clone());
                unita->Set_QUANTITA(presente->Get_QUANTITA() + line->Get_QUANTITA());
                const Decimal zero(0);
                if (unita->Get_TOTALE(zero) != presente->Get_TOTALE(zero) + line->Get_TOTALE(zero))
                    continue;
                presente->Set_QUANTITA(unita->Get_QUANTITA());
                presente->Set_QUANTITA_DA_EVADERE(presente->Get_QUANTITA_DA_EVADERE() +
                                                  line->Get_QUANTITA_DA_EVADERE());
                presente->Set_QUANTITA_EVASA(presente->Get_QUANTITA_EVASA() + line->Get_QUANTITA_EVASA());
                return i;
            }
        return CDomainDettaglioDocumentoMagazzino::Add(line, merge);
    }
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
    const bool negativa = causale.Get_F_VALUTAZIONE() < 0;
    bool senzaTipo = false;
    for (int i = 0; other && !senzaTipo && i < other->GetSize(); ++i)
        senzaTipo = other->GetAt(i) && isArticoloSenzaTipo(*other->GetAt(i));
    // The lines as they are imported: an untyped line with an article typed as the article line
    // it is; under a causal that values negatively, articles and variations with their
    // quantities negated.
    std::unique_ptr<CDomainDettaglioDocumento, RigheComandaDeleter> copia;
    if (other && (negativa || senzaTipo)) {
        copia.reset(other->Clone());
        for (int i = 0; i < copia->GetSize(); ++i) {
            CDomainVoceDocumento* line = copia->RefAt(i);
            if (!line)
                continue;
            if (isArticoloSenzaTipo(*line))
                line->Set_TIPO(QStringLiteral("A"));
            if (!negativa || !isArticoloOVariante(*line))
                continue;
            const Decimal meno(-1);
            line->Set_QUANTITA(line->Get_QUANTITA() * meno);
            line->Set_QUANTITA_DA_EVADERE(line->Get_QUANTITA_DA_EVADERE() * meno);
            line->Set_QUANTITA_EVASA(line->Get_QUANTITA_EVASA() * meno);
            line->Set_QUANTITA_LORDA(line->Get_QUANTITA_LORDA() * meno);
            line->Set_QUANTITA_OMAGGIO(line->Get_QUANTITA_OMAGGIO() * meno);
            line->Set_QUANTITA_OMAGGIO_PAGATA(line->Get_QUANTITA_OMAGGIO_PAGATA() * meno);
        }
    }
    const bool result =
        CDomainDettaglioDocumentoMagazzino::AggiungiDettaglio(causale, copia ? copia.get() : other, merge);
    for (int i = GetSize() - 1; i >= 0; --i) {
        const CDomainVoceDocumento* line = GetAt(i);
        if (line && isArticoloOVariante(*line) && line->Get_QUANTITA().IsZero())
            RemoveAt(i);
    }
    return result;
}
