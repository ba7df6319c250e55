// The Tosmer catalogue import on a worker thread: which articles and categories survive the
// preparation, the fixed records read, the stock of the user's company, site and year
// rewritten, and a stop or a missing file leaving everything as before.
#include "VarnelFixture.h"
#include "exchange/importers/CDorvoImportVarnelTosmerArticoli.h"

namespace varnel_tosmer_test {

// A record: the fields placed at their columns in `length` - 2 bytes, then "\r\n".
class Record {
public:
    // The length counts the line end too: Record(36) starts as 34 blanks, columns 0 to 33, and
    // comes to 36 bytes. Columns that no put() names stay blank.
    explicit Record(int length) : m_text(length - 2, u' ') {}
    Record& put(int at, const QString& value) {
        // Overwrites as many characters as the value has. The value must end within the record, or
        // the text grows and the record is no longer of fixed length.
        m_text.replace(at, value.size(), value);
        return *this;
    }
    // Windows-1252 takes one byte per character, so the columns given to put() are also byte
    // offsets in the file.
    QByteArray bytes() const { return CCp1252::Encode(m_text) + "\r\n"; }

private:
    QString m_text;
};

class VarnelTosmer : public VarnelFixture {
protected:
    void SetUp() override {
        VarnelFixture::SetUp();
        // A database that already has a company or a site keeps its own; the rows with ID 1 go in
        // only where there are none.
        if (value("SELECT COUNT(*) FROM SOCIETA") == "0")
            sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio S.r.l.')");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (77, 'Altra', 'Altra S.r.l.')");
        // The lowest ID stands for the user's company, so with the rows inserted here it is 1 and
        // company 77 is the other one.
        m_company = value("SELECT MIN(ID) FROM SOCIETA");
        if (value("SELECT COUNT(*) FROM SEDE_SOCIETA WHERE IDSOCIETA = " + m_company) == "0")
            sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', " + m_company + ")");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (77, 'Via Altra', 77)");
        m_site = value("SELECT MIN(ID) FROM SEDE_SOCIETA WHERE IDSOCIETA = " + m_company);
        // Must be set before stock() is called, which writes its rows under this year.
        m_year = QString::number(CClock::Now().date().year());
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        // Neither article record is given a VAT code below, yet both articles are expected with
        // ID_IVA 22.
        sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', '22') "
            "MATCHING (CHIAVE)");
        // One article per case: USED01 is on a document line and in the new file, LOTTO1 has a
        // lot, OTHER1 has stock in company 77. Nothing names GONE01, so it has to disappear.
        for (const char* id : {"USED01", "GONE01", "LOTTO1", "OTHER1"})
            sql(QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('%1', 'Vecchio')").arg(id));
        sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, NUMERO, ANNO) VALUES (1, 101, 1, 2013)");
        sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, TIPO) VALUES (1, 1, 'USED01', 'A')");
        // A line without article: a NOT IN over the lines' articles would keep every article.
        sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, TIPO) VALUES (2, 1, NULL, 'B')");
        sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2013, 1, 'LOTTO1')");
        // Category 001 has to survive through its family although settori.txt lacks it.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('001', 'Di una famiglia')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('099', 'Di nessuno')");
        sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Famiglia', '001')");
        // Category 099 is named by USED01 alone, and the import moves that article to 005, so 099
        // has to go.
        sql("UPDATE ARTICOLO SET ID_CATEGORIA = '099' WHERE ID = 'USED01'");
        stock(m_company, m_site, "USED01", "99");
        stock("77", "77", "OTHER1", "42");

        // The second record has a code and no description, which has to give "Categoria 007".
        bytes("settori.txt", Record(36).put(0, "005").put(3, "Bevande").put(33, "n").bytes() +
                                 Record(36).put(0, "007").bytes());
        // USED01 fills nearly every field and has no barcode; NEW001 has a barcode and few other
        // fields. The numbers use a decimal comma, and "  7" at column 251 has to find category
        // 007.
        bytes("articoli.txt", Record(256)
                                      .put(0, "USED01")
                                      .put(26, "INT1")
                                      .put(39, "Acqua naturale")
                                      .put(100, "12,5")
                                      .put(118, "3")
                                      .put(135, "1,5")
                                      .put(142, "testo")
                                      .put(191, "3,25")
                                      .put(209, "0,80")
                                      .put(226, "      0")
                                      .put(236, "2")
                                      .put(251, "005")
                                      .bytes() +
                                  Record(256)
                                      .put(0, "NEW001")
                                      .put(13, "8001234567890")
                                      .put(39, "Nuovo")
                                      .put(226, "     12")
                                      .put(251, "  7")
                                      .bytes());
        // Quantity, quantity arriving and arrival date as day, month, year: 15032026 has to be
        // stored as 2026-03-15. NOPE01 is no article in either the database or articoli.txt.
        bytes("disponib.txt",
              Record(55).put(0, "USED01").put(13, "10,5").put(29, "2").put(45, "15032026").bytes() +
                  Record(55).put(0, "NOPE01").put(13, "1").bytes());
    }
    void stock(const QString& company, const QString& site, const QString& article, const QString& quantity) {
        sql(QStringLiteral(
                "INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, ANNO, "
                "ESISTENZA_INIZIALE) VALUES ('%1', %2, %3, %4, '%5')")
                .arg(article, company, site, m_year, quantity));
    }
    // Company and site are passed by hand, under the same parameter names the transfer window
    // uses.
    bool import() {
        CDorvoImportVarnelTosmerArticoli p;
        p.SetFilterParam("exp_id_societa", m_company);
        p.SetFilterParam("exp_id_sede_societa", m_site);
        return run(p);
    }
    // A snapshot to compare before and after. Each query is ordered, so equal contents give equal
    // lists; columns not selected here are not compared.
    QStringList everything() {
        return rows("SELECT ID, DESCRIZIONE, ID_CATEGORIA FROM ARTICOLO ORDER BY ID") +
               rows("SELECT ID, DESCRIZIONE FROM CATEGORIA ORDER BY ID") +
               rows("SELECT ID_ARTICOLO, ID_SOCIETA, ESISTENZA_INIZIALE FROM MOVIMENTO_ARTICOLO_DEPOSITO "
                    "ORDER BY 1, 2");
    }

    QString m_company, m_site, m_year;
};

TEST_F(VarnelTosmer, ReplacesTheCatalogueKeepingWhatOthersNameAndTheOtherCompanysStock) {
    ASSERT_TRUE(import()) << m_recorder.lines.join('\n').toStdString();
    // GONE01 is missing and NEW001 has come in; the others are kept for the reasons set up above.
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO ORDER BY ID"),
              (QStringList{"LOTTO1", "NEW001", "OTHER1", "USED01"}));
    EXPECT_TRUE(
        logged("      articolo LOTTO1 mantenuto: usato da lotti, distinte base, carburanti o giacenze"));
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE, F_COMPLETA FROM CATEGORIA ORDER BY ID"),
              (QStringList{"001|Di una famiglia|-", "005|~ Bevande|1", "007|Categoria 007|1"}));
    EXPECT_TRUE(logged("      categoria 001 mantenuta: usata da una famiglia"));
    // Without a barcode the article's own code is padded with zeros to 13 characters: seven zeros
    // and USED01. The 0 pieces per pack of USED01 become 1, while the 12 of NEW001 stay.
    EXPECT_EQ(
        rows("SELECT CODICE_EAN, CODICE_INTERNO, DESCRIZIONE, DESCRIZIONE_RIDOTTA, FILEFOTO, INFO_STR1, "
             "INFO_STR2, "
             "INFO_STR3, INFO_STR4, INFO_NUM1, PREZZO_PZ_EURO, PEZZI_X_CONFEZIONE, SCORTA_MINIMA, "
             "ID_CATEGORIA, "
             "ID_IVA FROM ARTICOLO WHERE ID IN ('USED01', 'NEW001') ORDER BY ID"),
        (QStringList{
            "8001234567890||Nuovo|Art. NEW001|NEW001.jpg|0.00000|0.00000|0||0.000000|0|12|0|007|22",
            "0000000USED01|INT1|Acqua naturale|Art. USED01|USED01.jpg|12.50000|3.00000|1.5|testo|3.250000|"
            "0.80|1|2|005|22"}));
    // Our stock rewritten, the other company's untouched; an unknown article's record skipped.
    EXPECT_EQ(
        rows("SELECT ID_ARTICOLO, ID_SOCIETA, ESISTENZA_INIZIALE, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO, "
             "CMP "
             "FROM MOVIMENTO_ARTICOLO_DEPOSITO ORDER BY ID_SOCIETA"),
        (QStringList{"USED01|" + m_company + "|10.5|2|2026-03-15T00:00:00.000|0.0", "OTHER1|77|42|-|-|-"}));
    EXPECT_TRUE(logged("      disponibilità articolo NOPE01 non aggiornata"));
    EXPECT_TRUE(m_recorder.lines.last().startsWith("L0 Importazione dati OK "));
}

TEST_F(VarnelTosmer, AStopOrAMissingAvailabilityFileLeavesEverythingAsBefore) {
    // Taken once for both rounds: the second can be compared with it only because the first has
    // changed nothing.
    const QStringList before = everything();
    // The stop comes first because the other round deletes disponib.txt, which is not written
    // again.
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        // The stop is tied to the line that announces the availability file, the same file the
        // other round takes away.
        if (stop)
            m_stopAt = " - Lettura file Disponibilità in corso";
        else
            QFile::remove(m_folder + "/disponib.txt");
        EXPECT_FALSE(import());
        EXPECT_TRUE(logged(stop ? "Importazione dati INTERROTTA dall'utente" : "Importazione dati ERRORE"))
            << m_recorder.lines.join('\n').toStdString();
        EXPECT_EQ(everything(), before);
        // Otherwise the second round would still carry the stop text and not test the missing file
        // alone.
        m_stopAt.clear();
    }
}

} // namespace varnel_tosmer_test
