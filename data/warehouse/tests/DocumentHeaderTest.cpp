// The document header: the start values of a new document, the header row written by the
// causal's flags and read back, the series, the number counter, the partner loaders, the
// series and number texts, the description and the print model paths.
#include "DocumentFixture.h"
#include "warehouse/CDocumentoSet.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

class DocumentHeader : public DocumentFixture {};

// The five defaults have different values, 3 to 7, so a default that lands in the wrong field is
// noticed.
TEST_F(DocumentHeader, ANewDocumentTakesTheUserAndTheConfiguredDefaults) {
    setting("default/documento/causaletrasporto", "3");
    setting("default/documento/curatrasporto", "4");
    setting("default/documento/porto", "5");
    setting("default/documento/aspettobeni", "6");
    setting("default/documento/formulapagamento", "7");
    setting("default/magazzino/spese/iva", "10");
    // The current user is copied, changed and set again, so the company and sites given by SetUp
    // stay.
    CLoggedUser user = CLoggedUser::Current();
    user.SetIDREFERENCE(44);
    CLoggedUser::SetCurrent(user);

    // Must be written before the document is made, because the constructor reads the defaults.
    // With 0 the transport start is left unset, which shows as hour 0xFFFF.
    setting("default/documento/datainiziotrasportoimpostata", "0");
    CDomainDocumentoMagazzino d(&db());
    EXPECT_EQ(d.Get_ID(), -1);
    EXPECT_EQ(d.Get_ID_SOCIETA(), m_company);
    EXPECT_EQ(d.Get_ID_SEDE_SOCIETA(), m_site);
    EXPECT_EQ(d.Get_ID_DEPOSITO(), m_site);
    EXPECT_EQ(d.Get_ID_AGENTE_SEDE_SOCIETA(), 44);
    EXPECT_EQ(d.Get_ANNO(), 2007);
    QString date;
    d.Get_DATA_DOCUMENTO(date);
    EXPECT_EQ(date, "05/03/2007");
    EXPECT_FALSE(d.IsValid_DATA_ORA_INIZIO_TRASPORTO());
    EXPECT_EQ(d.Get_DATA_ORA_INIZIO_TRASPORTO().hour, 0xFFFF);
    EXPECT_EQ(d.Get_ID_CAUSALE_TRASPORTO(), 3);
    EXPECT_EQ(d.Get_ID_TRASPORTO(), 4);
    EXPECT_EQ(d.Get_ID_PORTO(), 5);
    EXPECT_EQ(d.Get_ID_ASPETTO_BENI(), 6);
    EXPECT_EQ(d.Get_ID_FORMULA_PAGAMENTO(), 7);
    EXPECT_EQ(d.Get_ID_VETTORE(), -1);
    EXPECT_EQ(d.Get_ID_IVA_SPESE_TRASPORTO(), "10");
    // The document looks the rate up from the configured code: code 10 has rate 10. The expenses
    // share this one setting, although each has its own code and rate.
    EXPECT_EQ(txt(d.Get_ALIQUOTA_IVA_SPESE_VARIE()), "10.00");
    EXPECT_TRUE(d.Get_SERIE().isEmpty());

    setting("default/documento/datainiziotrasportoimpostata", "1");
    CDomainDocumentoMagazzino withStart(&db());
    EXPECT_TRUE(withStart.IsValid_DATA_ORA_INIZIO_TRASPORTO());
    // The start is the fixed clock's time, 10:00.
    EXPECT_EQ(withStart.Get_DATA_ORA_INIZIO_TRASPORTO().hour, 10);

    // Without a database no VAT code is looked up; an unknown code leaves the expenses bare.
    CDomainDocumentoMagazzino bare;
    EXPECT_TRUE(bare.Get_ID_IVA_SPESE_INCASSO().isEmpty());
    setting("default/magazzino/spese/iva", "XX");
    CDomainDocumentoMagazzino unknown(&db());
    EXPECT_TRUE(unknown.Get_ID_IVA_SPESE_INCASSO().isEmpty());
    // Compare the "10.00" of a rate that was found: an untouched rate is a zero without decimals
    // and prints as "0".
    EXPECT_EQ(txt(unknown.Get_ALIQUOTA_IVA_SPESE_INCASSO()), "0");
}

// What one column block stores by the causal's flags, and what a reload gives.
struct ColumnCase {
    const char* name;
    long causal;
    // Plain function pointers, so the lambdas of the table cannot capture anything; a case works
    // only with its argument and with constants.
    void (*fill)(CDomainDocumento&);
    const char* sql;      // the stored columns, joined by "|"
    const char* expected; // their values (NULL for NULL)
    void (*reloaded)(const CDomainDocumento&);
};

// Half past the hour on the day after the fixed "now", so a value read back cannot be mistaken for
// a default taken from the clock.
TIMESTAMP_STRUCT at(int hour) {
    return TIMESTAMP_STRUCT{2007, 3, 6, static_cast<unsigned short>(hour), 30, 0, 0};
}

const ColumnCase kColumns[] = {
    {"a supplier without the supplier flag", kFattura,
     [](CDomainDocumento& d) {
         // All six fields are filled, so the six NULLs come from the missing flag and not from
         // empty input. On reload a NULL ID reads as -1 and a NULL text as empty.
         d.Set_FORN_ID(kFornitore);
         d.Set_FORN_RAGIONE_SOCIALE("Bianchi Srl");
         d.Set_FORN_PARTITA_IVA("1");
         d.Set_FORN_CODICE_FISCALE("2");
         d.Set_FORN_INDIRIZZO1("3");
         d.Set_FORN_INDIRIZZO2("4");
     },
     "FORN_ID|FORN_RAGIONE_SOCIALE|FORN_PARTITA_IVA|FORN_CODICE_FISCALE|FORN_INDIRIZZO1|FORN_INDIRIZZO2",
     "NULL|NULL|NULL|NULL|NULL|NULL",
     [](const CDomainDocumento& d) {
         EXPECT_EQ(d.Get_FORN_ID(), -1);
         EXPECT_TRUE(d.Get_FORN_RAGIONE_SOCIALE().isEmpty());
     }},
    {"a supplier with the supplier flag", kAcquisto,
     [](CDomainDocumento& d) {
         d.Set_FORN_ID(kFornitore);
         d.Set_FORN_RAGIONE_SOCIALE("Bianchi Srl");
         // The reverse of the case before: a purchase has no customer flag, so the customer is
         // dropped while the supplier is kept.
         d.Set_CLI_FAT_ID(kCliente);
     },
     "FORN_ID|FORN_RAGIONE_SOCIALE|CLI_FAT_ID", "8|Bianchi Srl|NULL",
     [](const CDomainDocumento& d) {
         EXPECT_EQ(d.Get_FORN_ID(), kFornitore);
         EXPECT_EQ(d.Get_FORN_RAGIONE_SOCIALE(), "Bianchi Srl");
         EXPECT_EQ(d.Get_CLI_FAT_ID(), -1);
     }},
    {"the customer and shipping without the shipping flag", kFattura,
     [](CDomainDocumento& d) {
         d.Set_CLI_FAT_ID(kCliente);
         d.Set_CLI_FAT_RAGIONE_SOCIALE("Rossi Spa");
         // The invoice has F_CLIENTE but not F_CLIENTE_SPEDIZIONE. The two blocks are decided
         // separately, so the customer is stored and the shipping address is not.
         d.Set_CLI_SPE_INDIRIZZO1("Magazzino");
     },
     "CLI_FAT_ID|CLI_FAT_RAGIONE_SOCIALE|CLI_SPE_INDIRIZZO1", "6|Rossi Spa|NULL",
     [](const CDomainDocumento& d) { EXPECT_EQ(d.Get_CLI_FAT_ID(), kCliente); }},
    {"the transport start with hour 0xFFFF and negative packages", kDdt,
     [](CDomainDocumento& d) {
         TIMESTAMP_STRUCT start = at(0);
         // The date stays valid and only the time is marked as unset; that is enough for the whole
         // start to be stored as NULL.
         start.hour = start.minute = start.second = 0xFFFF;
         d.Set_DATA_ORA_INIZIO_TRASPORTO(start);
         d.Set_DATA_ORA_FINE_TRASPORTO(at(18));
         // A negative number of packages is stored as 0, and a port of 0 means none and becomes
         // NULL.
         d.Set_IMBALLI(-3);
         d.Set_ID_PORTO(0);
     },
     "DATA_ORA_INIZIO_TRASPORTO|DATA_ORA_FINE_TRASPORTO|IMBALLI|ID_PORTO",
     "NULL|2007-03-06 18:30:00.000|0|NULL",
     [](const CDomainDocumento& d) {
         // A start read back from NULL is all zeros and not the 0xFFFF of a new document, so code
         // that tests for an unset start meets both forms.
         EXPECT_EQ(d.Get_DATA_ORA_INIZIO_TRASPORTO().year, 0);
         EXPECT_EQ(d.Get_DATA_ORA_INIZIO_TRASPORTO().hour, 0);
         EXPECT_EQ(d.Get_DATA_ORA_FINE_TRASPORTO().hour, 18);
         EXPECT_EQ(d.Get_IMBALLI(), 0);
         EXPECT_EQ(d.Get_ID_PORTO(), -1);
     }},
    {"transport data without the transport flag", kOrdine,
     [](CDomainDocumento& d) {
         d.Set_DATA_ORA_INIZIO_TRASPORTO(at(8));
         d.Set_DATA_ORA_FINE_TRASPORTO(at(9));
         // Without the transport flag even the packages are NULL, not 0 as for the negative count
         // above, though both read back as 0.
         d.Set_IMBALLI(4);
     },
     "DATA_ORA_INIZIO_TRASPORTO|DATA_ORA_FINE_TRASPORTO|IMBALLI", "NULL|NULL|NULL",
     [](const CDomainDocumento& d) { EXPECT_EQ(d.Get_IMBALLI(), 0); }},
    {"the payment block with the payment flag", kFattura,
     [](CDomainDocumento& d) {
         // An ID of 0 is stored as NULL, like a missing one. The CIN is given but comes out NULL
         // on this document without a bank agency, while the IBAN is kept.
         d.Set_ID_FORMULA_PAGAMENTO(0);
         d.Set_CIN("X");
         d.Set_IBAN("IT60X0542811101000000123456");
     },
     "ID_FORMULA_PAGAMENTO|ID_BANCA_AGENZIA|CIN|IBAN", "NULL|NULL|NULL|IT60X0542811101000000123456",
     [](const CDomainDocumento& d) {
         EXPECT_EQ(d.Get_ID_FORMULA_PAGAMENTO(), -1);
         EXPECT_EQ(d.Get_ID_BANCA_AGENZIA(), -1);
         EXPECT_EQ(d.Get_IBAN(), "IT60X0542811101000000123456");
     }},
    {"the payment block without the payment flag", kDdt, [](CDomainDocumento& d) { d.Set_IBAN("IT60X"); },
     "ID_FORMULA_PAGAMENTO|IBAN", "NULL|NULL",
     [](const CDomainDocumento& d) { EXPECT_TRUE(d.Get_IBAN().isEmpty()); }},
    {"a status without the status flag", kDdt, [](CDomainDocumento& d) { d.Set_ID_STATO_ORDINE(1); },
     "ID_STATO_ORDINE", "NULL", [](const CDomainDocumento& d) { EXPECT_EQ(d.Get_ID_STATO_ORDINE(), -1); }},
    {"an empty series and the always written columns", kDdt,
     [](CDomainDocumento& d) {
         // Parcels are stored as a whole number, 3.7 becoming 4. The series was never set: it is
         // stored and read back as one blank, which the combined text treats as no series, so
         // number 0 gives "00000".
         d.Set_NUMERO_COLLI(dec("3.7"));
         d.Set_SCONTO_EXTRA(dec("10"));
         d.Set_SPESE_TRASPORTO(dec("12.50"));
     },
     "SERIE|NUMERO_COLLI|SCONTO_EXTRA|SPESE_TRASPORTO|F_MODIFICATO|ID_AGENTE_SEDE_SOCIETA",
     " |4|10|12.50|1|NULL",
     [](const CDomainDocumento& d) {
         EXPECT_EQ(d.Get_SERIE(), " ");
         EXPECT_EQ(d.Get_SERIE_E_NUMERO(), "00000");
         EXPECT_EQ(txt(d.Get_NUMERO_COLLI()), "4");
         EXPECT_EQ(txt(d.Get_SPESE_TRASPORTO()), "12.50");
         EXPECT_EQ(d.Get_ID_AGENTE_SEDE_SOCIETA(), -1);
     }},
};

class HeaderColumns : public DocumentHeader, public ::testing::WithParamInterface<ColumnCase> {};

QString stored(const QVariant& v) {
    // NULL is tested first because a null QVariant also converts to an empty text, and the two
    // could not be told apart.
    if (v.isNull())
        return QStringLiteral("NULL");
    // A fixed format, so the expected text does not depend on how Qt writes a date and time by
    // default.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}

TEST_P(HeaderColumns, AreStoredByTheCausalFlagsAndReadBack) {
    const ColumnCase& c = GetParam();
    auto d = document(c.causal);
    // The fields are set on a document that already has its causal, and nothing is expected to be
    // dropped before saving; the checks look at the stored row and at a reload.
    c.fill(*d);
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    const QStringList columns = QString(c.sql).split('|');
    QStringList values;
    // One query for each column keeps the values in the order of the expected text. A column name
    // cannot be bound, so it goes into the statement, while the ID is bound.
    for (const QString& column : columns)
        values << stored(
            warehouse_test::Scalar(db(), QStringLiteral("SELECT %1 FROM DOCUMENTO WHERE ID = ?").arg(column),
                                   {qlonglong(d->Get_ID())}));
    EXPECT_EQ(values.join('|'), QString(c.expected));
    // A fresh object, so that nothing still in memory can pass for a loaded value.
    CDomainDocumentoMagazzino reloaded(&db());
    reloaded.Set_ID(d->Get_ID());
    ASSERT_TRUE(reloaded.DB_Load());
    c.reloaded(reloaded);
    EXPECT_EQ(m_messages.Count(), 0);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two cases must not have names that become equal after conversion.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderColumns, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return warehouse_test::NameOf(info.param.name); });

TEST_F(DocumentHeader, TheCounterGivesTheNextNumberOfTheSeriesBound) {
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    warehouse_test::Progressive(db(), "FTA", 2007, "A'B", 40, {kFattura});
    warehouse_test::Progressive(db(), "FTX", 2006, " ", 90, {kFattura});
    auto d = document(kFattura);
    // The result is the counter's own value, 12, and not one more. Asking again below still gives
    // 12, so reading the number does not advance the counter.
    EXPECT_EQ(d->GeneraNumeroDocumento(), 12);
    // The counter's row has a blank as its series, and both an empty and a blank series find it.
    d->Set_SERIE(" ");
    EXPECT_EQ(d->GeneraNumeroDocumento(), 12);
    d->Set_SERIE("A'B");
    EXPECT_EQ(d->GeneraNumeroDocumento(), 40);
    // As a bound value this is only a series without a counter, hence 0. Pasted into the statement
    // it would make the condition true and return some other series' number.
    d->Set_SERIE("' OR '1'='1");
    EXPECT_EQ(d->GeneraNumeroDocumento(), 0);
    d->Set_SERIE(QString());
    // Each year has a counter of its own: the same causal and blank series give 90 for 2006.
    d->Set_ANNO(2006);
    EXPECT_EQ(d->GeneraNumeroDocumento(), 90);
    // No counter is tied to the delivery note's causal, and 0 is returned without a message.
    d->SetCausale(kDdt);
    EXPECT_EQ(d->GeneraNumeroDocumento(), 0);
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(DocumentHeader, PartnerLoadersFillTheirOwnPartyWithTheMainSite) {
    auto d = document(kFattura);
    // Both IDs are set first, since each loader reads the ID of its own party. After Load_Cliente
    // alone the supplier's texts are still empty.
    d->Set_CLI_FAT_ID(kCliente);
    d->Set_FORN_ID(kFornitore);
    d->Load_Cliente();
    EXPECT_EQ(d->Get_CLI_FAT_RAGIONE_SOCIALE(), "Rossi Spa");
    EXPECT_EQ(d->Get_CLI_FAT_PARTITA_IVA(), "01234567890");
    EXPECT_EQ(d->Get_CLI_FAT_CODICE_FISCALE(), "RSSMRA70A01F205X");
    // From site 62, marked as primary, although site 61 has the lower ID. The second address line
    // is made of postcode, town and province code.
    EXPECT_EQ(d->Get_CLI_FAT_INDIRIZZO1(), "Via Roma 1");
    EXPECT_EQ(d->Get_CLI_FAT_INDIRIZZO2(), "23900 Lecco LC");
    EXPECT_TRUE(d->Get_FORN_RAGIONE_SOCIALE().isEmpty());
    d->Load_Fornitore();
    EXPECT_EQ(d->Get_FORN_RAGIONE_SOCIALE(), "Bianchi Srl");
    EXPECT_EQ(d->Get_FORN_INDIRIZZO1(), "Corso Italia 9");
    EXPECT_EQ(d->Get_CLI_FAT_RAGIONE_SOCIALE(), "Rossi Spa");
    // A partner without a row leaves the fields.
    d->Set_FORN_ID(999);
    d->Load_Fornitore();
    EXPECT_EQ(d->Get_FORN_RAGIONE_SOCIALE(), "Bianchi Srl");
    // Below 1 the party's texts go.
    d->Set_CLI_FAT_ID(0);
    // Cleared by the setter itself, with no loader called in between.
    EXPECT_TRUE(d->Get_CLI_FAT_RAGIONE_SOCIALE().isEmpty());
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(DocumentHeader, SeriesNumberTextsAndDescription) {
    EXPECT_EQ(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO("A", 12), "A/00012");
    EXPECT_EQ(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO("", 12), "00012");
    EXPECT_EQ(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", 12), "00012");
    // Numbers are filled up to five digits, but longer ones are not cut.
    EXPECT_EQ(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO("B", 123456), "B/123456");
    auto d = document(kFattura);
    d->Set_SERIE("A");
    // A text without a slash changes only the number, so series A stays; "B/7" sets both. A text
    // that is no number, such as "x", gives 0 and not the previous 7.
    d->Set_SERIE_E_NUMERO("15");
    EXPECT_EQ(d->Get_SERIE(), "A");
    EXPECT_EQ(d->Get_NUMERO(), 15);
    d->Set_SERIE_E_NUMERO("B/7");
    EXPECT_EQ(d->Get_SERIE(), "B");
    EXPECT_EQ(d->Get_NUMERO(), 7);
    d->Set_SERIE_E_NUMERO("x");
    EXPECT_EQ(d->Get_NUMERO(), 0);
    d->Set_SERIE_E_NUMERO("A/12");
    d->Set_DATA_DOCUMENTO(QStringLiteral("05/03/2007"));
    EXPECT_EQ(d->GetDescrizione(), "FATTURA n. A/00012 del 05/03/2007");
    EXPECT_EQ(d->Get_ANNO(), 2007);
}

TEST_F(DocumentHeader, TotalsInTheirOrder) {
    auto d = document(kFattura);
    auto a = line("A1", "3", "10.00");
    auto b = line("B1", "1", "7.77", "10");
    d->Fwd_DETTAGLIO_Add(&a);
    d->Fwd_DETTAGLIO_Add(&b);
    d->Set_SCONTO_EXTRA(dec("10"));
    // An expense at rate 0 is in the net total and TOTALE, not in the taxable amount.
    d->Set_SPESE_VARIE(dec("10"));
    d->Set_ALIQUOTA_IVA_SPESE_VARIE(dec("0"));
    d->Set_SPESE_TRASPORTO(dec("10.05"));
    d->Set_ALIQUOTA_IVA_SPESE_TRASPORTO(dec("22"));
    d->Ricalcola_TOTALI();
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO()), "37.77");
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO_NETTO()), "33.99");
    // The lines after the discount and both expenses: 33.99 + 10.00 + 10.05 = 54.04. Without the
    // expense at rate 0 the taxable amount is 44.04.
    EXPECT_EQ(txt(d->Get_TOTALE_NETTO_DOCUMENTO()), "54.04");
    // The lines' net before the extra discount less after it, as the document prints it.
    EXPECT_EQ(txt(d->Get_TOTALE_SCONTO_EXTRA()), "3.78");
    EXPECT_EQ(txt(d->Get_TOTALE_SCONTO()), "3.78");
    EXPECT_EQ(txt(d->Get_TOTALE_IMPONIBILE()), "44.04");
    // 6.64 of the lines and 2.211 rounded to 2.21 of the transport.
    EXPECT_EQ(txt(d->Get_IVA_SPESE_TRASPORTO()), "2.21");
    EXPECT_EQ(txt(d->Get_IVA_SPESE_VARIE()), "0.00");
    // 5.94 and 0.70 on the lines plus 2.21 on the transport. TOTALE is then 54.04 + 8.85 = 62.89.
    EXPECT_EQ(txt(d->Get_TOTALE_IVA()), "8.85");
    EXPECT_EQ(txt(d->Get_TOTALE()), "62.89");
    // TOTALE sums the stored totals: after a change of lines it alone keeps the old sum.
    auto c = line("C1", "1", "100");
    d->Fwd_DETTAGLIO_Add(&c);
    d->Ricalcola_TOTALE();
    EXPECT_EQ(txt(d->Get_TOTALE()), "62.89");
    d->Set_SCONTO_EXTRA(dec("0"));
    // The full recalculation takes in the line of 100 that Ricalcola_TOTALE left out. The steps
    // have an order: totals of the lines first, the grand total last.
    d->Ricalcola_TOTALI();
    // Compared as a value, because the text of a zero depends on its scale, "0" or "0.00".
    EXPECT_TRUE(d->Get_TOTALE_SCONTO_EXTRA() == Decimal(0));
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO_NETTO()),
              txt(d->Get_DETTAGLIO()->Get_TOTALE_IMPORTO_NETTO(dec("0"), false)));
}

// The extra discount stored is what the document prints: the lines' net before it less their net
// after it, in cents (3 % of 88,05 is 2,6415; the lines come to 85,40 after it).
TEST_F(DocumentHeader, TheExtraDiscountIsStoredAsItIsPrinted) {
    auto d = document(kFattura);
    // Each line has its own allocation, so the address handed to the document stays valid while
    // the vector grows and until the totals are calculated.
    std::vector<std::unique_ptr<CDomainVoceDocumentoMagazzino>> lines;
    for (const char* price : {"33.35", "15.54", "9.17", "15.00", "14.99"}) {
        lines.push_back(std::make_unique<CDomainVoceDocumentoMagazzino>(line("A1", "1", price)));
        d->Fwd_DETTAGLIO_Add(lines.back().get());
    }
    d->Set_SCONTO_EXTRA(dec("3"));
    d->Ricalcola_TOTALI();
    const Decimal before = d->Get_DETTAGLIO()->Get_TOTALE_IMPORTO_NETTO(dec("0"), false);
    EXPECT_EQ(txt(before), "88.05");
    // Each line is rounded after the discount: 32.35 + 15.07 + 8.89 + 14.55 + 14.54 = 85.40. The
    // difference is 2.65, while 3 % of the sum would round to 2.64.
    EXPECT_EQ(txt(d->Get_TOTALE_SCONTO_EXTRA()), txt(before - d->Get_TOTALE_IMPORTO_NETTO()));
    EXPECT_EQ(d->Get_TOTALE_SCONTO_EXTRA().scale, 2);
    // There are no expenses here, so the taxable amount is just the net of the lines.
    EXPECT_EQ(txt(d->Get_TOTALE_IMPONIBILE()), txt(d->Get_TOTALE_IMPORTO_NETTO()));
}

TEST_F(DocumentHeader, PrintModelPaths) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QDir(folder).mkpath("documento_magazzino");
    // An empty file is enough, because only its existence matters. The standard doc_mg_ file is
    // not created, and its path is returned all the same.
    QFile(folder + "/documento_magazzino/doc_moda_fattura.xml").open(QIODevice::WriteOnly);
    QFile(folder + "/documento_magazzino/doc_mgvuoti_fattura.xml").open(QIODevice::WriteOnly);
    const QString base = folder + "/documento_magazzino/";
    // A name without @ is looked for directly in the folder, and blanks around the folder are
    // removed. With @ the name gets the documento_magazzino folder and a doc_ prefix, and a
    // closing slash of the folder is not doubled.
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa("  " + folder + "  ", "fattura.xml"),
              folder + "/fattura.xml");
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder + "/", "@fattura.xml"),
              base + "doc_mg_fattura.xml");
    setting("magazzino/stampa/famigliamodelli", "moda");
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder + "   ", "@fattura.xml"),
              base + "doc_moda_fattura.xml");
    // The family's file missing: the standard one.
    setting("magazzino/stampa/famigliamodelli", "ristorante");
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder, "@fattura.xml"),
              base + "doc_mg_fattura.xml");
    // The family is emptied first, so the doc_mgvuoti_ name can come only from the two settings
    // that follow.
    setting("magazzino/stampa/famigliamodelli", "");
    setting("magazzino/gestionevuoti", "1");
    setting("magazzino/gestioneomaggi/avanzata", "1");
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder, "@fattura.xml"),
              base + "doc_mgvuoti_fattura.xml");
    // A model may not leave the report folder.
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder, "../segreto.xml"), "");
    // The check also covers the part after @, and the absolute path below is refused too. Each
    // gives an empty text, so a caller has to treat empty as no model.
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder, "@../../x.xml"), "");
    EXPECT_EQ(CDomainDocumentoBase::CalcolaModelloStampa(folder, "/etc/passwd"), "");
}

} // namespace
