// Random evenings at a restaurant, reproducible by their seed: waiters order dishes through the
// order editor, move them between tables and send them back; the cashier loads each table's bill
// from "TAVOLI", types a discount now and then, and closes it whole, split among the diners by
// quantities or into equal parts, paying too little first, the exact amount or more, on the
// Ditron register of devsim. After every receipt what the register was sent, the stored
// document's total, the sum of its lines, the payment stored and the screen's paid less change
// agree to the cent; the receipts of a bill add up to the bill. A seed given in CORVA_SEED runs
// that evening alone.
#include "TableBillFixture.h"

#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "restaurant/tickets/CProcessEliminaComanda.h"

#include <QRegularExpression>
#include <random>

namespace table_bill_test {

namespace {

Decimal numero(const QString& testo) {
    return testo.trimmed().isEmpty() ? Decimal(0) : Decimal(testo.trimmed(), LOCALE_INVARIANT);
}

Decimal centesimi(const Decimal& d) {
    return Decimal(d).Round3(2);
}

// The fields "KEY=value" of a register command.
QString campo(const QString& comando, const char* chiave) {
    const QRegularExpression re(QStringLiteral("[ ,]%1=('[^']*'|[^,]*)").arg(QLatin1String(chiave)));
    const QRegularExpressionMatch m = re.match(comando);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

class TableBillRandom : public TableBill {
protected:
    void SetUp() override {
        TableBill::SetUp();
        ASSERT_NO_FATAL_FAILURE(registratore());
        setting("default/banco/scontomodificabile", "1");
        article("C");
        article("D");
        const char* prezzi[][2] = {{"A", "8"}, {"B", "1.15"}, {"C", "7.77"}, {"D", "9.99"}};
        for (const auto& p : prezzi)
            piatto(p[0], p[1]);
        banco().scontrino = true;
    }

    // What the register charged on the receipts it printed since the last call: one total each,
    // worked out from the commands it took (a sale, a return, an amount off, a percentage off the
    // line before).
    std::vector<Decimal> ScontriniRegistratore() {
        const QStringList comandi = registro().Accepted();
        std::vector<Decimal> totali;
        Decimal totale(0), ultima(0);
        bool aperto = false;
        for (int i = m_comandiLetti; i < comandi.size(); ++i) {
            const QString& c = comandi[i];
            if (c.startsWith(QLatin1String("VEND "))) {
                if (!aperto)
                    totale = Decimal(0);
                aperto = true;
                const QString q = campo(c, "QTY");
                Decimal quantita = q.isEmpty() ? Decimal(1) : numero(q);
                if (c.contains(QLatin1String(",RESO")))
                    quantita = quantita.Negative();
                ultima = centesimi(quantita * numero(campo(c, "PREZZO")));
                totale += ultima;
            } else if (c.startsWith(QLatin1String("SCONTO ")) && aperto) {
                totale -= numero(campo(c, "VALORE"));
            } else if (c.startsWith(QLatin1String("PERCA ")) && aperto) {
                totale -= centesimi(ultima * numero(campo(c, "ALI")) / Decimal(100));
            } else if (c.startsWith(QLatin1String("CHIUS TEND")) && aperto) {
                totali.push_back(totale);
                aperto = false;
            } else if (c.startsWith(QLatin1String("INP TERM=TSTVOID"))) {
                aperto = false;
            }
        }
        m_comandiLetti = int(comandi.size());
        return totali;
    }

    // Every receipt stored since the last call, checked against the register, its lines, its
    // payment and what the screen shows; their totals.
    std::vector<Decimal> VerificaRicevute() {
        std::vector<Decimal> totali;
        const QStringList nuove =
            rows("SELECT ID, TOTALE FROM DOCUMENTO WHERE ID_CAUSALE = 46 AND ID > ? ORDER BY ID", {qlonglong(m_ultima)});
        const std::vector<Decimal> registro = ScontriniRegistratore();
        EXPECT_EQ(registro.size(), size_t(nuove.size())) << "one printed receipt a stored sale";
        for (int i = 0; i < nuove.size(); ++i) {
            const QStringList c = nuove[i].split(u'|');
            const long id = c[0].toLong();
            m_ultima = std::max(m_ultima, id);
            const Decimal totale = numero(c[1]);
            Decimal righe(0);
            for (const QString& r : rows("SELECT QUANTITA, PREZZO_IVATO, SCONTO_1 FROM VOCI_DOCUMENTO WHERE "
                                         "ID_DOCUMENTO = ? AND COALESCE(TIPO, 'A') <> 'R'",
                                         {qlonglong(id)})) {
                const QStringList v = r.split(u'|');
                righe += centesimi(numero(v[0]) * numero(v[1]) * (Decimal(1) - numero(v[2]) / Decimal(100)));
            }
            const Decimal pagamento = numero(
                rows("SELECT SUM(CAST(VALORE AS NUMERIC(18,2))) FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = ?",
                     {qlonglong(id)})
                    .value(0));
            const auto t = [](const Decimal& d) { return d.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString(); };
            EXPECT_EQ(t(righe), t(totale)) << "lines of receipt " << id;
            if (size_t(i) < registro.size()) {
                EXPECT_EQ(t(registro[size_t(i)]), t(totale)) << "register, receipt " << id;
            }
            EXPECT_EQ(t(pagamento), t(totale)) << "payment of receipt " << id;
            totali.push_back(totale);
        }
        // The screen shows the last receipt's payment and change.
        if (!nuove.isEmpty()) {
            const Decimal pagato = banco().GetEditPagato()->Get_Number();
            const Decimal resto = banco().GetEditResto()->Get_Number();
            EXPECT_EQ((pagato - resto).ToRoundedString(2, LOCALE_INVARIANT, false).toStdString(),
                      totali.back().ToRoundedString(2, LOCALE_INVARIANT, false).toStdString())
                << "paid " << pagato.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString() << " change "
                << resto.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString();
        }
        return totali;
    }

    // What is on a table: article and quantity of each dish its ticket is charged.
    std::vector<std::pair<QString, Decimal>> piattiDi(long tavolo) {
        std::vector<std::pair<QString, Decimal>> out;
        const long comanda = comandaDi(tavolo);
        if (comanda < 0)
            return out;
        CDomainDocumentoComanda d(&db());
        d.CaricaPreConto(comanda, false, false);
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i) {
            const CDomainVoceDocumento& v = *d.Get_DETTAGLIO()->GetAt(i);
            if (v.Get_TIPO() == QLatin1String("A") && v.Get_QUANTITA() > Decimal(0))
                out.emplace_back(v.Get_ID_ARTICOLO(), v.Get_QUANTITA());
        }
        return out;
    }

    // The payments of the next closings: too little first now and then, else exact or more.
    void Pagamenti(std::mt19937& caso, int chiusure) {
        banco().pagamenti.clear();
        for (int i = 0; i < chiusure; ++i) {
            switch (caso() % 4) {
            case 0:
                banco().pagamenti.push_back(QStringLiteral("0.01")); // refused: too little
                banco().pagamenti.push_back(QString());
                break;
            case 1:
                banco().pagamenti.push_back(QStringLiteral("+%1").arg(caso() % 2000));
                break;
            default:
                banco().pagamenti.push_back(QString());
            }
        }
    }

    // A table's bill, closed whole, by quantities or in equal parts: its total when loaded.
    void Chiudi(std::mt19937& caso, long tavolo) {
        CCassa& cassa = banco();
        conto(tavolo);
        if (cassa.GetLista().GetItemCount() == 0) {
            // Everything left the table: its ticket, with nothing to bill, is deleted.
            CProcessEliminaComanda elimina(nullptr, &db());
            elimina.SetIdComanda(comandaDi(tavolo));
            EXPECT_TRUE(elimina.Run()) << m_boxes.LastText().toStdString();
            return;
        }
        // A discount typed on a dish now and then.
        if (caso() % 3 == 0) {
            std::vector<int> piatti;
            for (int r = 0; r < cassa.GetLista().GetItemCount(); ++r)
                if (cassa.GetLista().GetItemText(r, CChildDeskRistorazione::cTipo).startsWith(u'A'))
                    piatti.push_back(r);
            if (!piatti.empty()) {
                const int r = piatti[caso() % piatti.size()];
                cassa.GetLista().EditItemText(r, CChildDeskRistorazione::cSconto,
                                              QString::number(5 * (1 + caso() % 4)));
                QApplication::processEvents();
            }
        }
        const Decimal conto = cassa.GetEditTotale()->Get_Number();
        const QString righeConto = restaurant_desk_driver::righe(cassa).join(QStringLiteral("; "));
        const long primaRicevuta = m_ultima;
        std::vector<Decimal> ricevute;
        const auto raccogli = [&] {
            for (const Decimal& d : VerificaRicevute())
                ricevute.push_back(d);
        };
        const int modo = int(caso() % 3);
        if (modo == 0) {
            Pagamenti(caso, 1);
            for (int prova = 0; prova < 2 && cassa.GetStato() != CChildDesk::eStatusChiuso; ++prova)
                cassa.OnDeskChiudi();
            raccogli();
        } else if (modo == 1) {
            cassa.Dividi(true);
            for (int parte = 0; parte < 8 && cassa.GetLista().GetItemCount() > 0; ++parte) {
                CDorvoListEditableCtrl& l = cassa.GetLista();
                const bool ultima = parte == 7 || caso() % 3 == 0;
                bool qualcosa = false;
                for (int r = 0; r < l.GetItemCount(); ++r) {
                    if (l.GetItemText(r, CChildDeskRistorazione::cDescrizione) == QLatin1String("Servizio"))
                        continue;
                    const Decimal q = numero(l.GetItemText(r, CChildDeskRistorazione::cQuantita));
                    Decimal d = ultima ? q : Decimal(long(caso() % 3));
                    if (d > q)
                        d = q;
                    if (d > Decimal(0)) {
                        l.EditItemText(r, CChildDeskRistorazione::cDividi, d.ToString2(LOCALE_INVARIANT, false));
                        qualcosa = true;
                    }
                }
                QApplication::processEvents();
                if (!qualcosa)
                    continue;
                Pagamenti(caso, 1);
                const QString prima = rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE = 46").value(0);
                for (int prova = 0; prova < 2; ++prova) {
                    cassa.OnDeskChiudi();
                    QApplication::processEvents();
                    if (rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE = 46").value(0) != prima)
                        break;
                }
                raccogli();
            }
        } else {
            cassa.conti = 2 + int(caso() % 3);
            Pagamenti(caso, cassa.conti);
            // A part refused for too little a payment: F4 goes on with the rest (the first one
            // refused, nothing was billed: the split begins again).
            for (int prova = 0; prova < 2 * cassa.conti && cassa.GetStato() != CChildDesk::eStatusChiuso; ++prova) {
                if (cassa.IsRipartizioneInSospeso())
                    cassa.OnDeskChiudi();
                else
                    cassa.OnBnClickedDeskRipartisci();
            }
            raccogli();
        }
        Decimal somma(0);
        for (const Decimal& d : ricevute)
            somma += d;
        EXPECT_EQ(somma.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString(),
                  conto.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString())
            << "the receipts of table " << tavolo << "'s bill (mode " << modo << "): "
            << m_boxes.LastText().toStdString() << "\nbill: " << righeConto.toStdString() << "\nreceipts: "
            << rows("SELECT ID_DOCUMENTO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, SCONTO_1 FROM VOCI_DOCUMENTO WHERE "
                    "ID_DOCUMENTO > ? ORDER BY ID",
                    {qlonglong(primaRicevuta)})
                   .join(QStringLiteral("; "))
                   .toStdString();
        EXPECT_EQ(comandaDi(tavolo), -1) << "table " << tavolo << " closed (mode " << modo << ")";
    }

    void Serata(unsigned seme) {
        std::mt19937 caso(seme);
        static const char* const piatti[] = {"A", "B", "C", "D"};
        static const char* const quantita[] = {"1", "2", "3", "0,5"};
        long comanda = 100 * long(seme % 1000 + 1);
        for (long tavolo : {1L, 2L})
            ticket(++comanda, tavolo, long(caso() % 3), caso() % 2 ? "1.50" : "0", caso() % 2 ? "10" : "0");
        for (int passo = 0; passo < 6; ++passo) {
            const long tavolo = 1 + long(caso() % 2);
            const auto presenti = piattiDi(tavolo);
            const int azione = presenti.empty() ? 0 : int(caso() % 4);
            if (azione <= 1) {
                ordina(comandaDi(tavolo), QString::fromLatin1(piatti[caso() % 4]),
                       QString::fromLatin1(quantita[caso() % 4]));
            } else {
                const auto& [articolo, q] = presenti[caso() % presenti.size()];
                const Decimal uno(1);
                const QString quanto = q < uno ? q.ToString2(LOCALE_INVARIANT, false) : QStringLiteral("1");
                const long altro = caso() % 2 ? 3 : tavolo == 1 ? 2 : 1;
                if (azione == 2)
                    sposta(tavolo, altro, articolo, quanto);
                else
                    storna(tavolo, articolo, quanto);
            }
        }
        for (long tavolo : {1L, 2L, 3L})
            if (comandaDi(tavolo) > 0)
                Chiudi(caso, tavolo);
    }

    int m_comandiLetti = 0;
    long m_ultima = 0;
};

TEST_F(TableBillRandom, EveryReceiptAgreesWithTheRegisterItsLinesAndItsPaymentAndTheBillsAddUp) {
    std::vector<unsigned> semi = {11, 23, 37, 41, 59};
    if (const QByteArray s = qgetenv("CORVA_SEED"); !s.isEmpty())
        semi = {unsigned(s.toULong())};
    for (unsigned seme : semi) {
        SCOPED_TRACE(::testing::Message() << "seed " << seme << " (CORVA_SEED=" << seme << " runs it alone)");
        Serata(seme);
        if (HasFailure())
            break;
    }
}

} // namespace table_bill_test
