// The counter's print models: each number the counter screen asks for names its shipped
// template in a new database, and each template renders a small day of two workstations (sales,
// a return, a suspended receipt, a sale of the day before, withdrawals) with the day, the period
// and the workstation taken from its parameters.
#include "reporting/tests/ReportFixture.h"

#include <QSqlQuery>

namespace counter_report_models_test {

// Builds the counter's printed reports from a small seeded database and compares their text, row
// by row, with expected lists. SetUp stores the documents, payments and withdrawals; render looks
// up the template with modelTemplate, runs it with the given parameters and flattens the result
// into strings joined by "|". The expected figures all come from the seeded rows, so changing one
// document or withdrawal there changes the totals of several cases. The tests rely on rows staying
// in printed order, with the page header first.
class CounterReportModels : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 1')");
        sql("INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 2')");
        // Operator 7 is written by both document and withdrawal, so "Rossi Anna" appears on each
        // withdrawal row, and the case that asks for operator 8 must come out with zero totals.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'Alimentari')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BEV', 'Bevande')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A', 'Pasta', 'ALI')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('R', 'Riso', 'ALI')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('V', 'Vino', 'BEV')");
        // X has no category on purpose: its 1.50 must still be counted, under an empty code and
        // "Senza categoria", or the category totals would no longer reach the takings of 43,60.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('X', 'Sfuso')");
        // Cassa 1 on the 15th: pasta and wine in cash; the last moment of the day counts.
        document(1, 46, "Cassa 1", "2026-06-15 09:30:00", {{"A", "2", "2.5", "0"}, {"V", "1", "10", "22"}},
                 {{1, "17.20"}});
        // A day's range that stopped at 23:59:59 would lose this sale: the cash of the 15th would
        // drop from 17,20 to 14,70 and the card takings from 26,40 to 24,40. Its two payments also
        // make it count once under each payment type.
        document(2, 46, "Cassa 1", "2026-06-15 23:59:59.900", {{"R", "1", "3", "0"}, {"X", "1", "1.5", "0"}},
                 {{1, "2.50"}, {2, "2.00"}});
        // Cassa 2 on the 15th, by card.
        document(3, 46, "Cassa 2", "2026-06-15 11:00:00", {{"V", "2", "10", "22"}}, {{2, "24.40"}});
        // A return of pasta refunded in cash: negative takings, negative sales.
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_QUANTITA, F_RESO_QUANTITA) VALUES (47, 'RESO AL BANCO', 1, 1)");
        // Quantity and payment are stored positive; the reports are expected to subtract them.
        // Cash on the 15th is 17.20 + 2.50 - 2.50 = 17,20 over three documents, and pasta sold is
        // 2 - 1 = 1 piece for 2,50. The suspended receipt's five pieces must not appear in either
        // figure.
        document(6, 47, "Cassa 1", "2026-06-15 15:00:00", {{"A", "1", "2.5", "0"}}, {{1, "2.50"}});
        // A suspended receipt: no takings, nothing sold.
        document(4, 45, "Cassa 1", "2026-06-15 12:00:00", {{"A", "5", "2.5", "0"}}, {});
        // Cassa 1 on the 14th.
        document(5, 46, "Cassa 1", "2026-06-14 18:00:00", {{"A", "4", "2.5", "0"}}, {{1, "10.00"}});
        // The two withdrawals of the 15th add up to more than the cash taken, so the net must
        // print as negative: 17.20 - 20.00 = -2,80. For Cassa 1 alone it is 17.20 - 15.00 = 2,20.
        withdrawal(1, "Cassa 1", "2026-06-15 16:00:00", "15.00");
        withdrawal(2, "Cassa 2", "2026-06-15 17:00:00", "5.00");
        withdrawal(3, "Cassa 1", "2026-06-14 19:00:00", "4.00");
    }
    void sql(const QString& statement) { db().ExecuteSQL(statement); }
    // One document line, its numbers kept as text and bound that way. The price is without VAT and
    // vat is the percentage: two of V at 10 with 22 are reported as 24,40.
    struct Line {
        const char* article;
        const char* quantity;
        const char* price;
        const char* vat;
    };
    // Stores a document with its lines and payments. The id serves as the document number too, and
    // `when` fills both the document and the movement date. The year is fixed at 2026, so dates
    // passed here should stay within it. Payments are not derived from the lines: the caller must
    // give amounts that match them, as in 2 x 2.5 + 12.20 = 17.20.
    void document(long id, long causal, const char* workstation, const char* when, std::initializer_list<Line> lines,
                  std::initializer_list<std::pair<int, const char*>> payments) {
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, "
                        "DATA_MOVIMENTO, POSTAZIONE, ID_OPERATORE) VALUES (?, ?, 1, ' ', ?, 2026, CAST(? AS "
                        "TIMESTAMP), CAST(? AS TIMESTAMP), ?, 7)",
                        {qlonglong(id), qlonglong(causal), qlonglong(id), QString(when), QString(when),
                         QString(workstation)});
        int row = 0;
        // The braces evaluate their values from left to right, so the id uses row before the
        // increment and NRIGA uses it after: document 2 gets ids 200 and 201 with line numbers 1
        // and 2. Moving ++row earlier in the list would shift the ids. Ids stay distinct between
        // documents up to 100 lines each.
        for (const Line& l : lines)
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, "
                            "ALIQUOTA_IVA, MOLTIPLICATORE_QTA, NRIGA) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)",
                            {qlonglong(id * 100 + row), qlonglong(id), QString(l.article),
                             QStringLiteral("Riga %1").arg(l.article), QString(l.quantity), QString(l.price),
                             QString(l.vat), ++row});
        for (const auto& p : payments)
            db().ExecuteSQL("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (?, ?, ?)",
                            {qlonglong(id), p.first, QString(p.second)});
    }
    void withdrawal(long id, const char* workstation, const char* when, const char* value) {
        db().ExecuteSQL("INSERT INTO PRELIEVO_BANCO (ID, DATA, VALORE, ID_SOCIETA, ID_POSTAZIONE, ID_COLLABORATORE) "
                        "VALUES (?, CAST(? AS TIMESTAMP), ?, 1, ?, 7)",
                        {qlonglong(id), QString(when), QString(value), QString(workstation)});
    }
    // The template a new database names for the model.
    QString modelTemplate(long numero) {
        // An empty result stands for a failed query as well as for a model with no active row in
        // the 'banco' category; render turns both into the same "no template" text.
        QSqlQuery q(db().Connection());
        q.prepare("SELECT REPORT FROM INFO_STAMPA WHERE NUMERO = ? AND CATEGORIA = 'banco' AND F_ATTIVA = 1");
        q.addBindValue(qlonglong(numero));
        if (!q.exec() || !q.next())
            return QString();
        return QStringLiteral(CORVA_SOURCE_DIR "/reports/") + q.value(0).toString();
    }
    // The rows the model builds with the parameters, each row's texts joined by "|"; the page
    // header's texts first.
    QStringList render(long numero, const QList<QPair<QString, QString>>& params) {
        // Failures come back as a single descriptive row instead of stopping the test, so the
        // comparison with the expected rows fails and shows the reason.
        const QString path = modelTemplate(numero);
        if (path.isEmpty() || !QFile::exists(path))
            return {QStringLiteral("no template for %1").arg(numero)};
        // The report reaches the test's database through p_dsn. All parameters are set before the
        // template is loaded and built.
        CDorvoReportEx report;
        report.SetParam("p_dsn", m_dsn);
        for (const auto& p : params)
            report.SetParam(p.first, p.second);
        // Finalize runs only if the template loaded; when either step fails, the last recorded
        // message becomes the returned text.
        if (!report.CreateReport(path) || !report.Finalize(&m_dc, false))
            return {QStringLiteral("not built: ") + m_messages.LastText()};
        // The header goes in first even when it has no texts, so index 0 is the header line and
        // the body starts at index 1. Page numbers and texts starting with '<' are left out of it.
        QStringList out;
        QStringList header;
        for (const CDRElementEx* e : report.GetPageHdrItems())
            if (!elementText(e).startsWith(QLatin1String("Pagina")) && !elementText(e).startsWith('<'))
                header << elementText(e);
        out << header.join('|');
        for (const QStringList& row : rowTexts(report))
            out << row.join('|');
        return out;
    }
};

} // namespace counter_report_models_test

using namespace counter_report_models_test;

TEST_F(CounterReportModels, EachModelRendersItsDayOrPeriod) {
    using Params = QList<QPair<QString, QString>>;
    // The day chosen wins over the program's day.
    const Params giorno{{"data_movimento", "2026-06-15"}, {"p_oggi", "2026-06-14"}};
    // The closing day is included in full: the running total goes from 10,00 on the 14th to 10.00
    // + 43.60 = 53,60 on the 15th.
    const Params periodo{{"dalla_data", "2026-06-14"}, {"alla_data", "2026-06-15"}};
    // Each case lists the complete output, so an extra, missing or reordered row fails it too.
    // Empty days matter as much as full ones: titles, column headings and zero totals must still
    // print.
    const struct {
        const char* name;
        long numero;
        Params params;
        QStringList rows;
    } cases[] = {
        {"daily report, every workstation", 216, giorno,
         {"Rapporto giornaliero del 15/06/2026|Postazione: Tutte le postazioni",
          "Incassi per tipo di pagamento", "Tipo di pagamento|Documenti|Importo", "CONTANTI|3|17,20",
          "CARTA DI CREDITO|2|26,40", "Totale incassi|43,60", "Prelievi", "Data|Postazione|Operatore|Importo",
          "15/06/2026 16:00|Cassa 1|Rossi Anna|15,00", "15/06/2026 17:00|Cassa 2|Rossi Anna|5,00", "Cassa",
          "Contanti incassati|17,20", "Totale prelievi|20,00", "Contanti netti in cassa|-2,80"}},
        {"daily report, one workstation", 216, giorno + Params{{"postazione", "Cassa 1"}},
         {"Rapporto giornaliero del 15/06/2026|Postazione: Cassa 1", "Incassi per tipo di pagamento",
          "Tipo di pagamento|Documenti|Importo", "CONTANTI|3|17,20", "CARTA DI CREDITO|1|2,00",
          "Totale incassi|19,20", "Prelievi", "Data|Postazione|Operatore|Importo",
          "15/06/2026 16:00|Cassa 1|Rossi Anna|15,00", "Cassa", "Contanti incassati|17,20", "Totale prelievi|15,00",
          "Contanti netti in cassa|2,20"}},
        {"daily report, the program's day", 216, {{"p_oggi", "2026-06-14"}},
         {"Rapporto giornaliero del 14/06/2026|Postazione: Tutte le postazioni",
          "Incassi per tipo di pagamento", "Tipo di pagamento|Documenti|Importo", "CONTANTI|1|10,00",
          "Totale incassi|10,00", "Prelievi", "Data|Postazione|Operatore|Importo",
          "14/06/2026 19:00|Cassa 1|Rossi Anna|4,00", "Cassa", "Contanti incassati|10,00", "Totale prelievi|4,00",
          "Contanti netti in cassa|6,00"}},
        {"daily report, a day without sales", 216, {{"data_movimento", "2026-06-16"}},
         {"Rapporto giornaliero del 16/06/2026|Postazione: Tutte le postazioni",
          "Incassi per tipo di pagamento", "Tipo di pagamento|Documenti|Importo", "Totale incassi|0,00",
          "Prelievi", "Data|Postazione|Operatore|Importo", "Cassa", "Contanti incassati|0,00",
          "Totale prelievi|0,00", "Contanti netti in cassa|0,00"}},
        {"daily report, another operator", 216, giorno + Params{{"operatore_id", "8"}},
         {"Rapporto giornaliero del 15/06/2026|Postazione: Tutte le postazioni",
          "Incassi per tipo di pagamento", "Tipo di pagamento|Documenti|Importo", "Totale incassi|0,00",
          "Prelievi", "Data|Postazione|Operatore|Importo", "Cassa", "Contanti incassati|0,00",
          "Totale prelievi|0,00", "Contanti netti in cassa|0,00"}},
        {"daily sold by category", 262, giorno,
         {"Venduto per categoria del 15/06/2026|Postazione: Tutte le postazioni",
          "Categoria|Descrizione|Quantità|Importo", "|Senza categoria|1,000|1,50", "ALI|Alimentari|2,000|5,50",
          "BEV|Bevande|3,000|36,60", "Totale venduto|6,000|43,60"}},
        {"period sold by category", 282, periodo + Params{{"postazione", "Cassa 1"}},
         {"Venduto per categoria dal 14/06/2026 al 15/06/2026|Postazione: Cassa 1",
          "Categoria|Descrizione|Quantità|Importo", "|Senza categoria|1,000|1,50", "ALI|Alimentari|6,000|15,50",
          "BEV|Bevande|1,000|12,20", "Totale venduto|8,000|29,20"}},
        {"daily sold by category and article", 294, giorno,
         {"Venduto per categoria e articoli del 15/06/2026|Postazione: Tutte le postazioni",
          "Articolo|Descrizione|Quantità|Importo", "|Senza categoria", "X|Sfuso|1,000|1,50",
          "Totale categoria|1,000|1,50", "ALI|Alimentari", "A|Pasta|1,000|2,50", "R|Riso|1,000|3,00",
          "Totale categoria|2,000|5,50", "BEV|Bevande", "V|Vino|3,000|36,60", "Totale categoria|3,000|36,60",
          "Totale venduto|6,000|43,60"}},
        {"period sold by category and article", 295, periodo + Params{{"postazione", "Cassa 2"}},
         {"Venduto per categoria e articoli dal 14/06/2026 al 15/06/2026|Postazione: Cassa 2",
          "Articolo|Descrizione|Quantità|Importo", "BEV|Bevande", "V|Vino|2,000|24,40",
          "Totale categoria|2,000|24,40", "Totale venduto|2,000|24,40"}},
        {"financial report with running total", 267, periodo,
         {"Rapporto finanziario dal 14/06/2026 al 15/06/2026|Postazione: Tutte le postazioni",
          "Giorno|Documenti|Incassi|Contanti|Prelievi|Netto cassa|Progressivo",
          "14/06/2026|1|10,00|10,00|4,00|6,00|10,00", "15/06/2026|4|43,60|17,20|20,00|-2,80|53,60",
          "Totale|5|53,60|27,20|24,00|3,20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second render is evaluated only when the comparison fails, to print the actual rows
        // one per line.
        EXPECT_EQ(render(c.numero, c.params), c.rows) << render(c.numero, c.params).join("\n").toStdString();
    }
    // Checked after all the cases, so a message raised by a report whose rows came out right still
    // fails the test.
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
}

// Without any day a model covers the database's today, every workstation: the sale of today
// counts, the one of yesterday does not.
TEST_F(CounterReportModels, WithoutParametersTheDayIsToday) {
    // Only the document date moves; the movement date stays on the 14th. The sale is therefore
    // found today by its document date.
    sql("UPDATE DOCUMENTO SET DATA_DOCUMENTO = CURRENT_DATE WHERE ID = 5");
    const QStringList rows = render(216, {});
    // Stops here if the report was not built, since render then returns one row and the indexes
    // below would be out of range.
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("Rapporto giornaliero del %1|Postazione: Tutte le postazioni")
                           .arg(QDate::currentDate().toString("dd/MM/yyyy")));
    // Index 3 follows the page header, the section title and the column headings, so it is the
    // first payment type: document 5 alone, 10.00 in cash.
    EXPECT_EQ(rows[3], "CONTANTI|1|10,00");
}
