// The Varnel invoice import on a worker thread: each file its own transaction, found again
// by number and year, lines replaced, totals and VAT summary from the warehouse document,
// renamed once committed; a failed file fails the run and keeps its name.
#include "VarnelFixture.h"
#include "exchange/importers/CDorvoImportVarnelFatture.h"
#include <QFileInfo>

namespace varnel_invoices_test {

// The first line of an invoice file, its fields laid end to end in fixed widths that add up to
// 195. The date is day, month and two-digit year: "150313" is 15 March 2013, which is why
// invoice() looks in the year 2013.
struct Testata {
    QString nome = "Rossi Spa", via = "Via Roma 1", localita = "Lecco", cap = "23900", provincia = "LC",
            piva = "55555555555", cf, numero = "12", data = "150313", sconto = "0", agente = "00",
            codice = "000077";
    // Shorter values cut fields from the end: 187 stops after the discount and loses agent and
    // customer code, while 180 takes the last digit off the date in columns 175 to 180.
    int length = 195;
    QString line() const {
        QString l;
        // Pads or cuts to the width, so the order of the calls below is the record layout;
        // swapping two of them would move every field in between.
        auto put = [&](int width, const QString& v) { l += v.leftJustified(width, u' ', true); };
        put(80, nome), put(30, via), put(25, localita), put(5, cap), put(2, provincia), put(11, piva),
            put(16, cf);
        put(6, numero.rightJustified(6)), put(6, data), put(6, sconto), put(2, agente), put(6, codice);
        return l.left(length);
    }
};

// A detail line of an invoice file: eleven fixed fields of 115 characters in all, then the unit.
// The rate has no separator and two implied decimals, so "02200" is 22.00 and "01000" is 10.00.
QString riga(const QString& articolo, const QString& quantita, const QString& prezzo, const QString& aliquota,
             const QString& um = "PZ", const QString& descrizione = "Descrizione",
             const QString& codice = "22") {
    QString l;
    auto put = [&](int width, const QString& v) { l += v.leftJustified(width, u' ', true); };
    put(13, articolo), put(30, descrizione), put(10, "6,0"), put(10, quantita), put(15, prezzo), put(6, "0"),
        put(6, "0"), put(6, "0"), put(12, ""), put(2, codice), put(5, aliquota);
    // The unit ends the line unpadded, so an empty one leaves a line of exactly 115 characters.
    return l + um;
}

// Gives the importer the company and site it books invoices under, and reads the resulting
// documents back by number.
class VarnelInvoices : public VarnelFixture {
protected:
    // The base class comes first, since the SQL below needs its database. NI is the zero-rate VAT
    // code of the line without a rate.
    void SetUp() override {
        VarnelFixture::SetUp();
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('NI', 'Non imponibile', '0') "
            "MATCHING (CODICE)");
        // A company and a site are inserted only where none exist, then the lowest IDs are read
        // back, so the tests don't depend on what the database already holds.
        if (value("SELECT COUNT(*) FROM SOCIETA") == "0")
            sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio S.r.l.')");
        m_company = value("SELECT MIN(ID) FROM SOCIETA");
        if (value("SELECT COUNT(*) FROM SEDE_SOCIETA WHERE IDSOCIETA = " + m_company) == "0")
            sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', " + m_company + ")");
        m_site = value("SELECT MIN(ID) FROM SEDE_SOCIETA WHERE IDSOCIETA = " + m_company);
    }
    // A new importer for each call, so a second import in the same test can find the first one's
    // invoices only through the database.
    bool import() {
        CDorvoImportVarnelFatture p;
        p.SetFilterParam("exp_id_societa", m_company);
        p.SetFilterParam("exp_id_sede_societa", m_site);
        return run(p);
    }
    // Several matches would be joined by ";", so a document stored twice under one number fails a
    // comparison instead of hiding behind the first row.
    QString invoice(long numero, const QString& columns) {
        return rows(QStringLiteral(
                        "SELECT %1 FROM DOCUMENTO WHERE ID_CAUSALE = 101 AND NUMERO = %2 AND ANNO = 2013")
                        .arg(columns)
                        .arg(numero))
            .join(u';');
    }
    bool exists(const QString& name) const { return QFileInfo::exists(m_folder + u'/' + name); }

    QString m_company, m_site;
};

TEST_F(VarnelInvoices, ImportsEachFileFoundAgainByNumberAndYearAndRenamesIt) {
    Testata h;
    // Three cases in one invoice: a line that keeps its article, one whose code ZZZ gets no
    // article, and one with blank code, description, rate and unit but VAT code NI.
    file("00012.FAT", {h.line(), riga("ART1", "2", "10,00", "02200"), riga("ZZZ", "1", "5,00", "02200", "CF"),
                       riga("", "1", "1,00", "", "", "", "NI")});
    // The first name the rename would try is occupied, so this file must become 00012.FA1, while
    // x.fat gets x.fa0 with its extension still in lower case.
    bytes("00012.FA0", "taken");
    Testata other;
    other.numero = "13", other.piva = "", other.cf = "VRDLGU80A01F205X", other.length = 187;
    file("x.fat", {other.line(), riga("ART2", "1", "3,00", "01000")});
    // An empty file is skipped without failing the run and keeps its name. With no header to read,
    // the 20 in the logged line can come only from the file name.
    bytes("00020.FAT", "");
    ASSERT_TRUE(import()) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Fattura 20 - file " + m_folder + "/00020.FAT errata: file ignorato!"));
    EXPECT_TRUE(logged("Importazione fatture terminata con successo."));
    EXPECT_TRUE(exists("00012.FA1"));
    EXPECT_TRUE(exists("x.fa0"));
    EXPECT_TRUE(exists("00020.FAT"));

    const QString cols =
        "ID_SOCIETA, ID_SEDE_SOCIETA, CLI_FAT_RAGIONE_SOCIALE, CLI_FAT_INDIRIZZO2, "
        "CLI_FAT_PARTITA_IVA, DATA_DOCUMENTO, INFO1, F_MODIFICATO, TOTALE_IMPONIBILE, TOTALE_IVA, TOTALE";
    // Taxable 2 x 10.00 + 5.00 + 1.00 = 26.00; VAT is 22% of the first 25.00, so 5.50; total
    // 31.50.
    EXPECT_EQ(invoice(12, cols),
              m_company + "|" + m_site +
                  "|Rossi Spa|23900 - Lecco (LC)|55555555555|2013-03-15T00:00:00.000|12|1|26.00|5.50|"
                  "31.50");
    const QString id = invoice(12, "ID");
    // Lines without an article are stored as type B with a NULL ID_ARTICOLO. A blank description
    // becomes "ARTICOLO", a blank unit NULL and the blank rate 0.00.
    EXPECT_EQ(
        rows("SELECT TIPO, ID_ARTICOLO, DESCRIZIONE, PZ_X_CONF, QUANTITA, PREZZO, ID_IVA, ALIQUOTA_IVA, UM "
             "FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = " +
             id + " ORDER BY ID"),
        (QStringList{"A|ART1|Descrizione|6|2.000|10.00|22|22.00|PZ",
                     "B|-|Descrizione|6|1.000|5.00|22|22.00|CF", "B|-|ARTICOLO|6|1.000|1.00|NI|0.00|-"}));
    EXPECT_EQ(rows("SELECT TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO WHERE ID_IVA = '22' AND "
                   "ID_DOCUMENTO = " +
                   id),
              QStringList{"25.00|5.50"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM UNITA_MISURA WHERE ID = 'CF'"), "1");
    // The customer made with its zone and site; the short header's customer with an empty code.
    EXPECT_EQ(rows("SELECT A.RAGIONESOCIALE, A.INFO1, S.VIA, Z.NOME FROM AZIENDA A JOIN SEDE S ON "
                   "S.IDAZIENDA = A.ID "
                   "JOIN ZONA_POSTALE Z ON Z.ID = S.IDZONAPOSTALE WHERE A.PARTITAIVA = '55555555555'"),
              QStringList{"Rossi Spa|000077|Via Roma 1|Lecco"});
    // With no VAT number the tax code takes its place on the document. The total is 3.00 plus 10%,
    // the rate written in the line, although riga() leaves the VAT code at 22.
    EXPECT_EQ(invoice(13, "CLI_FAT_PARTITA_IVA, TOTALE"), "VRDLGU80A01F205X|3.30");

    // Again, its lines changed: the same document, its lines replaced, the totals the domain's.
    QFile::rename(m_folder + "/00012.FA1", m_folder + "/00012.FAT");
    file("00012.FAT", {h.line(), riga("ART1", "1", "10,00", "02200")});
    ASSERT_TRUE(import()) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged(" - Fattura trovata: aggiornamento fattura"));
    EXPECT_TRUE(logged(" - Cliente trovato Rossi Spa - P.IVA: 55555555555 - C.F.: ."));
    EXPECT_EQ(invoice(12, "ID"), id);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = " + id), "1");
    EXPECT_EQ(invoice(12, "TOTALE_IMPONIBILE, TOTALE"), "10.00|12.20");
    // The NI row of the first import must be gone: the summary is made anew from the one line
    // left, 10.00 at 22%.
    EXPECT_EQ(
        rows("SELECT ID_IVA, TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = " + id),
        QStringList{"22|10.00|2.20"});
    // FA0 is still occupied and FA1 became free when the test renamed the file back, so the same
    // name is taken again.
    EXPECT_TRUE(exists("00012.FA1"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA WHERE PARTITAIVA = '55555555555'"), "1");
}

// Four files, of which the second and third fail. The first shows that an earlier commit survives
// a failure, the fourth that the run goes on after one.
TEST_F(VarnelInvoices, AFailingFileFailsTheRunAndKeepsItsNameWhileTheOthersCommit) {
    Testata good;
    Testata bad;
    // Its own number, so that the check on invoice 14 can't be met by a document from another
    // file.
    bad.numero = "14";
    Testata shortHeader;
    shortHeader.numero = "15", shortHeader.length = 180;
    // An empty key matches nobody: the stranger whose keys are empty is not the customer.
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES (903, 'Estraneo', '', "
        "'')");
    // Only the tax code is filled in: a search by the empty VAT number would wrongly find partner
    // 903.
    Testata noVat;
    noVat.numero = "16", noVat.piva = "", noVat.cf = "BNCGNN60B02F205Y", noVat.nome = "Bianchi";
    file("00001.FAT", {good.line(), riga("ART1", "1", "10,00", "02200")});
    file("00002.FAT", {bad.line(), riga("ART1", "1", "12,5O", "02200")});
    file("00003.FAT", {shortHeader.line(), riga("ART1", "1", "1,00", "02200")});
    file("00004.FAT", {noVat.line(), riga("ART1", "1", "1,00", "02200")});
    EXPECT_FALSE(import());
    // The header counts as row 1, so the first detail line is row 2.
    EXPECT_TRUE(logged("ERRORE: File 00002.FAT, riga 2: il campo prezzo non è un numero (\"12,5O\")."))
        << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(
        logged("ERRORE: File 00003.FAT, riga 1: il campo data fattura non è una data (GGMMAA) (\"15031\")."));
    EXPECT_TRUE(logged("Importazione fatture fallita."));
    EXPECT_TRUE(exists("00001.FA0"));
    EXPECT_TRUE(exists("00002.FAT"));
    EXPECT_TRUE(exists("00003.FAT"));
    EXPECT_TRUE(exists("00004.FA0"));
    EXPECT_EQ(invoice(12, "TOTALE"), "12.20");
    // The header of this file was readable and only its detail line failed, so no document without
    // lines may stay behind.
    EXPECT_EQ(invoice(14, "COUNT(*)"), "0");
    EXPECT_EQ(invoice(16, "CLI_FAT_ID <> 903"), "true");
    EXPECT_EQ(value("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = 903"), "Estraneo");
}

// A failed rename fails the run, but it comes after the commit and so can't take the invoice back.
TEST_F(VarnelInvoices, TheRenameGivesUpAfterAThousandNames) {
    Testata h;
    file("00012.FAT", {h.line(), riga("ART1", "1", "10,00", "02200")});
    // Occupies 00012.FA0 to 00012.FA999, the last name the logged message mentions.
    for (int i = 0; i < 1000; ++i)
        bytes(QStringLiteral("00012.FA%1").arg(i), "taken");
    EXPECT_FALSE(import());
    EXPECT_TRUE(logged(" - Impossibile rinominare il file " + m_folder +
                       "/00012.FAT: nessun nome libero fino a " + m_folder + "/00012.FA999."))
        << m_recorder.lines.join('\n').toStdString();
    // The invoice itself was committed; the file keeps its name.
    EXPECT_EQ(invoice(12, "TOTALE"), "12.20");
    EXPECT_TRUE(exists("00012.FAT"));
}

} // namespace varnel_invoices_test
