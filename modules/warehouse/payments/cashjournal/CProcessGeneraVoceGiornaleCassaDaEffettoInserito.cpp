/*
 * Writes one cash-journal row for a registered payment, taking the collaborator from
 * m_lIdCollaboratore and the other values from the payment. Run() does nothing and reports success
 * when there is no payment or its F_REG_GIORNALE_CASSA is 0. Otherwise it builds the text with
 * Descrizione() and inserts the row, with the payment's key in ID_EFFETTO to tie the two together.
 */
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoInserito.h"
#include "platform/CSqlStatement.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/payments/bills/EffettoSql.h"

using effetto_sql::Key;

CProcessGeneraVoceGiornaleCassaDaEffettoInserito::CProcessGeneraVoceGiornaleCassaDaEffettoInserito(
    QWidget* owner, CDatabase* database, CDomainEffetto* effetto)
    : CProcessClass(owner, database), m_pEffetto(effetto) {}

QString CProcessGeneraVoceGiornaleCassaDaEffettoInserito::Descrizione(const CDomainEffetto& e,
                                                                       const QString& descrizioneDefault) {
    if (e.SCADENZE_GetSize() == 0)
        return descrizioneDefault.left(kLunghezzaDescrizione);
    const QString fine = QStringLiteral("…");
    QString out;
    for (int i = 0; i < e.SCADENZE_GetSize(); ++i) {
        const CDomainScadenza& s = e.SCADENZE_GetAt(i);
        // Each due date gives one line, ending for example in (1/3) for number 1 of 3.
        const QString riga = s.Get_DESCRIZIONE_SCADENZARIO() + QStringLiteral(" [sc. ") +
                             s.Get_DATA_SCADENZA().Format(QStringLiteral("%d/%m/%Y")) + QStringLiteral(" € ") +
                             Rounded(s.Get_IMPORTO(), s.Get_PRECISIONE_TOTALI()).ToString2(-1, true) +
                             QStringLiteral("] ") +
                             QStringLiteral(" (%1/%2)").arg(s.Get_NUMERO()).arg(s.Get_NUMERO_SCADENZE_SCADENZARIO()) +
                             QStringLiteral("\r\n");
        // The lines that do not fit give way to the mark, never half a line.
        const bool ultima = i == e.SCADENZE_GetSize() - 1;
        // A line that is not the last must leave room for the mark. If the limit were 2000 and out
        // held 1960, a line of 40 would fit as the last (2000) but not before others (2001), and
        // the result would be the 1960 characters plus the mark.
        if (out.size() + riga.size() + (ultima ? 0 : fine.size()) > kLunghezzaDescrizione) {
            if (out.size() + fine.size() > kLunghezzaDescrizione)
                out = out.left(kLunghezzaDescrizione - fine.size());
            return out + fine;
        }
        out += riga;
    }
    return out;
}

bool CProcessGeneraVoceGiornaleCassaDaEffettoInserito::Run() {
    if (!m_pEffetto || m_pEffetto->Get_F_REG_GIORNALE_CASSA() == 0)
        return true;
    const CDomainEffetto& e = *m_pEffetto;
    const bool dataValida = e.Get_DATA_EFFETTO().GetStatus() == COleDateTime::valid;
    // The values must stay in the order of the INSERT's columns, since markers are matched by
    // position; their number comes from the size of this list. An invalid payment date is stored
    // as NULL in DATA and as -1 in ANNO.
    const QVariantList values{
        dataValida ? QVariant(e.Get_DATA_EFFETTO().ToQDateTime()) : QVariant(QMetaType(QMetaType::QDateTime)),
        Descrizione(e, m_strDescrizioneDefault),
        e.Get_IMPORTO().ToStoredString(),
        qlonglong(e.Get_F_ATTIVO()),
        Key(e.Get_ID_TIPO_EFFETTO()),
        Key(m_lIdCollaboratore),
        Key(e.Get_ID_SOGGETTO()),
        Key(e.Get_ID_SOCIETA()),
        Key(e.Get_ID_CONTO()),
        e.Get_NOTE().left(2000),
        qlonglong(dataValida ? e.Get_DATA_EFFETTO().GetYear() : -1),
        qlonglong(e.Get_ID()),
    };
    return effetto_sql::TuttoONiente(*this, [&] {
        CSqlStatement(GetDatabase(),
                                QStringLiteral("INSERT INTO VOCE_GIORNALE_CASSA (DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, "
                                               "ID_TIPO_PAGAMENTO, ID_COLLABORATORE, ID_SOGGETTO, ID_SOCIETA, "
                                               "ID_CONTO, NOTA, ANNO, ID_EFFETTO) VALUES (%1)")
                                    .arg(CSqlStatement::Markers(values.size())))
            .Run(values);
    });
}
