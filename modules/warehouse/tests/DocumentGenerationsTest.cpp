// What a document's save makes in the database through its procedures: the bill-of-materials
// documents (manual and automatic causal), the station movement, made once however often the
// document is saved; a failing generation reported while the later ones still run; the lots
// question of a new document opening the generated one. The schedules of a document: generated
// when it is new, reviewed against it when it is modified (through a recording schedule
// interface). The fulfilment of a delivery's orders commits in the delivery's own save: both or
// neither, an overlapping fulfilment told once in Italian.
#include "DocumentProcessFixture.h"

#include "data/core/CLoggedUser.h"
#include "platform/CDatabase.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"
#include "partners/tests/WhenShown.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace document_generations_test {

using namespace document_process_test;

constexpr long kFattura = 400;
constexpr long kDistinta = 450;     // the components leave the warehouse
constexpr long kDistintaAuto = 451; // the automatic movement of the same components

// Answers every modal window the processes open, as they come: a document dialog is
// confirmed with OK (and rejected, written down, if it stays open), the print choice is
// declined. What happened is written down in order.
class ModalDriver {
public:
    // conferma: whether the n-th document dialog (from 0) is confirmed; all by default.
    explicit ModalDriver(std::function<bool(int)> conferma = {}) : m_conferma(std::move(conferma)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    QStringList m_eventi;

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_ultima.data())
            return;
        m_ultima = w;
        if (auto* doc = qobject_cast<CDlgDocumento*>(w)) {
            m_eventi << QStringLiteral("documento %1 %2").arg(int(doc->GetOperation())).arg(doc->GetId());
            if (m_conferma && !m_conferma(m_documenti++)) {
                doc->reject();
                return;
            }
            auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(doc, IDOK));
            if (ok)
                ok->click();
            if (doc->isVisible()) {
                m_eventi << QStringLiteral("rimasto aperto");
                doc->reject();
            }
        } else if (auto* stampa = qobject_cast<CSelezionaTipoStampaDocumento*>(w)) {
            m_eventi << QStringLiteral("stampa");
            stampa->reject();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            m_eventi << QStringLiteral("altra finestra");
            d->reject();
        }
    }
    std::function<bool(int)> m_conferma;
    int m_documenti = 0;
    QTimer m_timer;
    QPointer<QWidget> m_ultima;
};

class DocumentGenerations : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CLoggedUser utente;
        utente.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(utente);
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        causal(kFattura, "F_CLIENTE, F_QUANTITA", "1, -1");
        causal(kDistinta, "F_QUANTITA", "-1");
        causal(kDistintaAuto, "F_QUANTITA", "-1");
        sql("UPDATE CAUSALE SET TIPO_DOCUMENTO = 'FATTURA' WHERE ID = 400");
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (400, 4)");
        // The invoices' counter of the year: a new invoice is numbered.
        const int anno = CClock::Now().date().year();
        db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                        "VALUES ('FT', 1, ?, ' ', 1, ?)",
                        {anno, qlonglong(kSocieta)});
        db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                        "VALUES ('FT', ?, 400, ?)",
                        {anno, qlonglong(kSocieta)});
        for (const char* a : {"P", "Q", "C1", "C2"})
            article(a);
        sql("UPDATE ARTICOLO SET PREZZO_ACQ_PZ_EURO = '1.5' WHERE ID = 'C1'");
        sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA, ORDINAMENTO) "
            "VALUES ('P', 'C2', '0.333333', 2)");
        sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA, ORDINAMENTO) "
            "VALUES ('P', 'C1', '2.5', 1)");
        sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE, F_AUTOMATICO) "
            "VALUES (7, 'Da documento', 1)");
    }
    void TearDown() override {
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    void generazioni(bool distinta, bool automatica, bool carburante) {
        db().ExecuteSQL("UPDATE CAUSALE SET ID_CAUSALE_DISTINTA = ?, ID_CAUSALE_DISTINTA_AUTO = ?, "
                        "ID_CAUSALE_MOV_DISTRIBUTORE = ? WHERE ID = 400",
                        {distinta ? QVariant(qlonglong(kDistinta)) : QVariant(),
                         automatica ? QVariant(qlonglong(kDistintaAuto)) : QVariant(),
                         carburante ? QVariant(qlonglong(m_carburante)) : QVariant()});
    }
    // An invoice of the customer, with a tax code so that saving it asks nothing.
    long fattura() {
        const long id = saved(kFattura, QDate(2026, 3, 5),
                              {line("P", "3", "10"), line("Q", "1", "5"), line("P", "0.5", "10")}, kCliente);
        db().ExecuteSQL("UPDATE DOCUMENTO SET CLI_FAT_CODICE_FISCALE = 'RSSMRA80A01H501U' WHERE ID = ?",
                        {qlonglong(id)});
        return id;
    }
    // The document modified and confirmed with the running modules; the windows met.
    QStringList modifica(long id, const QList<int>& moduli, int modulo = 4) {
        ModalDriver driver;
        CProcessModificaDocumento p(&m_host, &db(), modulo);
        p.ImpostaModuli(moduli);
        p.GetDocumento()->Set_ID(id);
        EXPECT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
        return driver.m_eventi;
    }
    // The generated documents: "causal number generator-date", their lines "row article quantity price".
    // A new invoice of the line to the customer (with a tax code) at the company's depot.
    std::unique_ptr<CDomainDocumentoMagazzino> fatturaNuova(const CDomainVoceDocumentoMagazzino& riga) {
        auto nuovo = document(kFattura, {riga});
        nuovo->Set_ID_SOCIETA(kSocieta);
        nuovo->Set_ID_SEDE_SOCIETA(kDeposito);
        nuovo->Set_ID_DEPOSITO(kDeposito);
        nuovo->Set_CLI_FAT_ID(kCliente);
        nuovo->Set_CLI_FAT_CODICE_FISCALE(QStringLiteral("RSSMRA80A01H501U"));
        return nuovo;
    }
    QStringList generati(long id) {
        return rows("SELECT ID_CAUSALE || ' ' || NUMERO || ' ' || ID_SOCIETA || '/' || ID_DEPOSITO || ' ' || "
                    "CAST(DATA_DOCUMENTO AS DATE) FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ? "
                    "ORDER BY ID_CAUSALE",
                    {qlonglong(id)});
    }
    QStringList righe(long id, long causale) {
        return rows(
            "SELECT V.NRIGA || ' ' || V.ID_ARTICOLO || ' ' || V.QUANTITA || ' ' || COALESCE(V.PREZZO, '-') "
            "FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO "
            "WHERE D.ID_DOCUMENTO_GENERATORE = ? AND D.ID_CAUSALE = ? ORDER BY V.NRIGA",
            {qlonglong(id), qlonglong(causale)});
    }
    QStringList movimenti() {
        return rows(
            "SELECT M.ID_CAUSALE || ' ' || M.ID_DOCUMENTO || ' ' || M.ID_CLIENTE || ' ' || M.ID_SOCIETA "
            "|| '/' || M.ID_DEPOSITO || ' ' || CAST(M.DATA AS DATE) || ' ' || M.IMPORTO || ' ' || "
            "M.DESCRIZIONE FROM MOVIMENTO_DISTRIBUTORE M ORDER BY M.ID");
    }
    QString totale(long id) {
        return rows("SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}).value(0);
    }

    const long m_carburante = 7;
};

TEST_F(DocumentGenerations, ModifyMakesTheBillOfMaterialsAndTheStationMovementOnceEach) {
    generazioni(true, true, true);
    const long id = fattura();
    // C2 has no purchase price
    const QStringList righeAttese{"1 C1 7.5 1.5", "2 C2 0.999999 -", "3 C1 1.25 1.5", "4 C2 0.166667 -"};
    for (int volta = 1; volta <= 2; ++volta) {
        m_boxes.Clear();
        EXPECT_EQ(modifica(id, {25, 22}), QStringList({QStringLiteral("documento 2 %1").arg(id)})) << volta;
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(generati(id), QStringList({"450 1 1/10 2026-03-05", "451 1 1/10 2026-03-05"})) << volta;
        EXPECT_EQ(righe(id, kDistinta), righeAttese) << volta;
        EXPECT_EQ(righe(id, kDistintaAuto), righeAttese) << volta;
        EXPECT_EQ(movimenti(), QStringList({QStringLiteral("%1 %2 6 1/10 2026-03-05 %3 FATTURA n. 1")
                                                .arg(m_carburante)
                                                .arg(id)
                                                .arg(totale(id))}))
            << volta;
    }
    EXPECT_FALSE(db().IsInTransaction());

    // The station movement goes with its document; the generated documents stay, on their own.
    CProcessEliminaDocumento elimina(&m_host, &db(), 4);
    elimina.ImpostaModuli({25, 22});
    elimina.GetDocumento()->Set_ID(id);
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(elimina.Run()) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(movimenti().isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE IN (450, 451) AND "
                   "ID_DOCUMENTO_GENERATORE IS NULL")
                  .value(0),
              "2");
}

TEST_F(DocumentGenerations, WhatRunsFollowsTheModulesAndTheCausal) {
    struct Case {
        const char* name;
        QList<int> moduli;
        bool distinta, automatica, carburante;
        QStringList causali;
        int movimenti;
        int modulo = 4; // the process's own module
    } cases[] = {
        {"no module", {}, true, true, true, {}, 0},
        {"bill of materials only", {25}, true, true, true, {"450", "451"}, 0},
        {"automatic causal only", {25}, false, true, false, {"451"}, 0},
        {"station only", {22}, true, true, true, {}, 1},
        {"causal without station causal", {22, 25}, true, false, false, {"450"}, 0},
        // the fuel station's and the restaurant's warehouses move no bill of materials
        {"station warehouse", {22, 25}, true, true, true, {}, 1, 22},
        {"restaurant warehouse", {22, 25}, true, true, true, {}, 1, 29},
    };
    for (const Case& c : cases) {
        generazioni(c.distinta, c.automatica, c.carburante);
        const long id = fattura();
        EXPECT_EQ(modifica(id, c.moduli, c.modulo), QStringList({QStringLiteral("documento 2 %1").arg(id)}))
            << c.name;
        EXPECT_EQ(
            rows("SELECT ID_CAUSALE FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ? ORDER BY ID_CAUSALE",
                 {qlonglong(id)}),
            c.causali)
            << c.name;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_DOCUMENTO = ?", {qlonglong(id)})
                      .value(0),
                  QString::number(c.movimenti))
            << c.name;
    }
}

TEST_F(DocumentGenerations, AFailingGenerationIsReportedAndTheStationMovementStillMade) {
    generazioni(true, false, true);
    // a component quantity whose product has more whole digits than a quantity may hold
    sql("UPDATE DISTINTA_ARTICOLO SET QUANTITA = '999999999999' WHERE ID_ARTICOLO_MATERIA_PRIMA = 'C1'");
    const long id = fattura();
    modifica(id, {25, 22});
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("VOCI_DOCUMENTO.QUANTITA")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(generati(id).isEmpty());
    EXPECT_EQ(movimenti().size(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}).value(0), "1");
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(DocumentGenerations, ANewDocumentAsksForTheLotsAndOpensTheGeneratedDocument) {
    generazioni(true, false, false);
    // the new document confirmed, the generated one opened for its lots and left as it is
    ModalDriver driver([](int n) { return n == 0; });
    CProcessInserisciDocumento p(&m_host, &db(), 4);
    p.ImpostaModuli({25, 28});
    *p.GetDocumento() = *fatturaNuova(line("P", "2", "10"));
    m_boxes.Answer(IDYES); // the lots of the raw materials
    ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    const long id = p.GetDocumento()->Get_ID();
    ASSERT_GT(id, 0);
    const QStringList generato =
        rows("SELECT ID FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ?", {qlonglong(id)});
    ASSERT_EQ(generato.size(), 1);
    EXPECT_EQ(driver.m_eventi,
              QStringList({"documento 1 -1", QStringLiteral("documento 2 %1").arg(generato[0]), "stampa"}));
    QStringList testi;
    for (const auto& r : m_boxes.Requests())
        testi << r.text;
    ASSERT_EQ(testi.size(), 1) << testi.join("\n---\n").toStdString();
    EXPECT_TRUE(testi[0].contains("Si desidera specificare i lotti")) << testi[0].toStdString();
    EXPECT_EQ(righe(id, kDistinta), QStringList({"1 C1 5 1.5", "2 C2 0.666666 -"}));
}

// The schedule interface answered by recording what it was asked.
class DocumentSchedules : public DocumentGenerations {
protected:
    void SetUp() override {
        DocumentGenerations::SetUp();
        sql("UPDATE CAUSALE SET F_SCADENZARIO = 1 WHERE ID = 400");
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (6, 'BONIFICO 30 GG')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        SScadenzariDocumento s;
        s.genera = [this](QWidget*, CDatabase*, CDomainDocumento& d, long) {
            m_chiamate << QStringLiteral("genera %1").arg(d.Get_ID());
            return m_generaRiesce;
        };
        s.modifica = [this](QWidget*, CDatabase*, long id) {
            m_chiamate << QStringLiteral("modifica %1").arg(id);
            return true;
        };
        s.lista = [this](QWidget*, CDatabase*, long id, const QString& descrizione) {
            m_chiamate << QStringLiteral("lista %1 %2").arg(id).arg(descrizione);
        };
        CProcessGestisciDocumento::RegisterScadenzari(s);
    }
    void TearDown() override {
        CProcessGestisciDocumento::RegisterScadenzari({});
        DocumentGenerations::TearDown();
    }
    // A schedule of the document, as the document is unless `diverso` ("SET ..." of SCADENZARIO)
    // changes it.
    void scadenzario(long id, long documento, const char* diverso = nullptr) {
        db().ExecuteSQL(
            "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, ID_SOGGETTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, "
            "ID_FORMULA_PAGAMENTO, ID_COLLABORATORE, F_ATTIVO, ID_SOCIETA) "
            "SELECT ?, 'Scadenze fattura', CLI_FAT_ID, TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, "
            "ID_FORMULA_PAGAMENTO, ID_AGENTE_SEDE_SOCIETA, 1, ID_SOCIETA FROM DOCUMENTO WHERE ID = ?",
            {qlonglong(id), qlonglong(documento)});
        if (diverso)
            db().ExecuteSQL(QStringLiteral("UPDATE SCADENZARIO %1 WHERE ID = ?").arg(QLatin1String(diverso)),
                            {qlonglong(id)});
        db().ExecuteSQL("INSERT INTO SCADENZARIO_DOCUMENTO (ID_SCADENZARIO, ID_DOCUMENTO) VALUES (?, ?)",
                        {qlonglong(id), qlonglong(documento)});
    }

    QStringList m_chiamate;
    bool m_generaRiesce = true;
};

TEST_F(DocumentSchedules, ModifyReviewsTheSchedulesAgainstTheDocument) {
    const QStringList righe{"Agente scadenzario:", "Soggetto scadenzario:", "Importo scadenzario:",
                            "IVA scadenzario:", "Condizioni di pagamento scadenzario:"};
    struct Case {
        const char* name;
        std::vector<const char*> scadenzari; // each one's difference, "" for none
        int risposta;                        // to the question, 0 when none is expected
        QString domanda;                     // a text the question holds
        QStringList differenze;              // the difference lines it shows
        QString chiamata;                    // what the schedule interface was asked ("%1": the document)
    } cases[] = {
        {"none, generated", {}, IDYES, "NON ha scadenzari associati", {}, "genera %1"},
        {"none, not generated", {}, IDNO, "NON ha scadenzari associati", {}, ""},
        {"one as the document", {""}, 0, "", {}, ""},
        {"agent", {"SET ID_COLLABORATORE = 50"}, IDYES, "SCADENZARIO associato", {righe[0]}, "modifica 1"},
        {"subject", {"SET ID_SOGGETTO = 9"}, IDYES, "SCADENZARIO associato", {righe[1]}, "modifica 1"},
        {"amount",
         {"SET IMPORTO_IMPONIBILE = '1'"},
         IDYES,
         "SCADENZARIO associato",
         {righe[2]},
         "modifica 1"},
        {"VAT", {"SET IMPORTO_IVA = '1'"}, IDNO, "SCADENZARIO associato", {righe[3]}, ""},
        {"payment",
         {"SET ID_FORMULA_PAGAMENTO = 6"},
         IDYES,
         "SCADENZARIO associato",
         {righe[4]},
         "modifica 1"},
        {"three", {"", "", ""}, IDYES, "ha 3 SCADENZARI associati", {}, "lista %1"},
    };
    for (const Case& c : cases) {
        m_chiamate.clear();
        m_boxes.Clear();
        sql("DELETE FROM SCADENZARIO");
        const long id = fattura();
        long n = 0;
        for (const char* diverso : c.scadenzari)
            scadenzario(++n, id, *diverso ? diverso : nullptr);
        if (c.risposta)
            m_boxes.Answer(c.risposta);
        EXPECT_EQ(modifica(id, {7}), QStringList({QStringLiteral("documento 2 %1").arg(id)})) << c.name;
        if (!c.risposta) {
            EXPECT_EQ(m_boxes.Count(), 0) << c.name << ": " << m_boxes.LastText().toStdString();
        } else {
            ASSERT_EQ(m_boxes.Count(), 1) << c.name << ": " << m_boxes.LastText().toStdString();
            const QString testo = m_boxes.LastText();
            EXPECT_TRUE(testo.contains(c.domanda)) << c.name << ": " << testo.toStdString();
            EXPECT_TRUE(
                testo.contains(QStringLiteral("FATTURA VENDITA n° %1 del 05/03/2026")
                                   .arg(rows("SELECT NUMERO FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)})
                                            .value(0)
                                            .rightJustified(5, QLatin1Char('0')))))
                << c.name << ": " << testo.toStdString();
            for (const QString& riga : righe)
                EXPECT_EQ(testo.contains(riga), c.differenze.contains(riga))
                    << c.name << ": " << riga.toStdString();
        }
        QString attesa = c.chiamata;
        attesa.replace(QLatin1String("%1"), QString::number(id));
        const QStringList attese = attesa.isEmpty() ? QStringList() : QStringList{attesa};
        ASSERT_EQ(m_chiamate.size(), attese.size()) << c.name;
        if (!attese.isEmpty()) {
            EXPECT_TRUE(m_chiamate[0].startsWith(attese[0])) << c.name << ": " << m_chiamate[0].toStdString();
        }
    }
}

TEST_F(DocumentSchedules, ScheduleStepsWithoutTheScheduleInterfaceOrFailingSayWhatIsLeftToDo) {
    // the new document's schedule failing: its message, the document saved
    m_generaRiesce = false;
    ModalDriver driver;
    CProcessInserisciDocumento p(&m_host, &db(), 4);
    p.ImpostaModuli({7});
    *p.GetDocumento() = *fatturaNuova(line("Q", "1", "5"));
    ASSERT_TRUE(p.Run());
    const long id = p.GetDocumento()->Get_ID();
    EXPECT_EQ(m_chiamate, QStringList({QStringLiteral("genera %1").arg(id)}));
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nImpossibile generare automaticamente la voce di scadenzario:\n"
              "tale operazione dovrà essere compiuta manualmente.");
    EXPECT_EQ(driver.m_eventi, QStringList({"documento 1 -1", "stampa"}));

    // three schedules and no schedule list yet: the list is not available
    CProcessGestisciDocumento::RegisterScadenzari({});
    for (long n = 1; n <= 3; ++n)
        scadenzario(n, id);
    m_boxes.Clear();
    m_boxes.Answer(IDYES); // the list of the schedules
    modifica(id, {7});
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    QStringList testi;
    for (const auto& r : m_boxes.Requests())
        testi << r.text;
    ASSERT_EQ(testi.size(), 2) << testi.join("\n---\n").toStdString();
    EXPECT_TRUE(testi[0].contains("ha 3 SCADENZARI associati")) << testi[0].toStdString();
}

// A new document: the steps its modules and causal call for, in order (the schedule step sees
// what the bill of materials and the station movement have made by then).
TEST_F(DocumentSchedules, ANewDocumentRunsItsStepsInOrder) {
    generazioni(true, false, true);
    SScadenzariDocumento s = CProcessGestisciDocumento::GetScadenzari();
    s.genera = [this](QWidget*, CDatabase*, CDomainDocumento& d, long) {
        const QVariantList id{qlonglong(d.Get_ID())};
        m_chiamate
            << QStringLiteral("scadenzario dopo distinta %1 carburante %2")
                   .arg(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ?", id).value(0),
                        rows("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_DOCUMENTO = ?", id)
                            .value(0));
        return true;
    };
    CProcessGestisciDocumento::RegisterScadenzari(s);
    struct Case {
        const char* name;
        QList<int> moduli;
        int modulo;
        bool scadenzario; // the causal's F_SCADENZARIO
        QStringList chiamate;
        const char* distinte;
        const char* movimenti;
    } cases[] = {
        {"all", {7, 25, 22}, 4, true, {"scadenzario dopo distinta 1 carburante 0"}, "1", "1"},
        {"schedule only", {7}, 4, true, {"scadenzario dopo distinta 0 carburante 0"}, "0", "0"},
        {"causal without schedules", {7, 25, 22}, 4, false, {}, "1", "1"},
        {"station warehouse", {7, 25, 22}, 22, true, {"scadenzario dopo distinta 0 carburante 0"}, "0", "1"},
    };
    for (const Case& c : cases) {
        m_chiamate.clear();
        m_boxes.Clear();
        db().ExecuteSQL("UPDATE CAUSALE SET F_SCADENZARIO = ? WHERE ID = 400", {c.scadenzario ? 1 : 0});
        ModalDriver driver;
        CProcessInserisciDocumento p(&m_host, &db(), c.modulo);
        p.ImpostaModuli(c.moduli);
        *p.GetDocumento() = *fatturaNuova(line("P", "1", "10"));
        ASSERT_TRUE(p.Run()) << c.name << ": " << m_boxes.LastText().toStdString();
        const QVariantList id{qlonglong(p.GetDocumento()->Get_ID())};
        EXPECT_EQ(m_chiamate, c.chiamate) << c.name;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ?", id).value(0),
                  c.distinte)
            << c.name;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_DOCUMENTO = ?", id).value(0),
                  c.movimenti)
            << c.name;
        EXPECT_EQ(driver.m_eventi, QStringList({"documento 1 -1", "stampa"})) << c.name;
        EXPECT_EQ(m_boxes.Count(), 0) << c.name << ": " << m_boxes.LastText().toStdString();
    }
}

// A delivery of the customer's order: its fulfilment commits in the document's own save.
class DocumentOrders : public DocumentGenerations {
protected:
    static constexpr long kOrdine = 911;
    void SetUp() override {
        DocumentGenerations::SetUp();
        causal(kOrdine, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_STATO", "1, 1, 1");
        setting("default/ordini/confermaevasione", "0");
        auto riga = line("P", "5", "10");
        riga.Set_QUANTITA_DA_EVADERE(dec("5"));
        m_ordine = saved(kOrdine, QDate(2026, 3, 1), {riga}, kCliente);
    }
    // The insert process on a new invoice of 2 P drawn on the order.
    std::unique_ptr<CProcessInserisciDocumento> inserimento() {
        auto p = std::make_unique<CProcessInserisciDocumento>(&m_host, &db(), 4);
        p->ImpostaModuli({});
        *p->GetDocumento() = *fatturaNuova(line("P", "2", "10"));
        EXPECT_GE(p->GetDocumento()->AssociaDocumento(m_ordine, false, false, false), 0);
        return p;
    }
    long documenti() { return rows("SELECT COUNT(*) FROM DOCUMENTO").value(0).toLong(); }

    long m_ordine = 0;
};

TEST_F(DocumentOrders, TheDocumentAndItsOrdersAreSavedTogetherOrNotAtAll) {
    // The fulfilment's last step fails after the document was written (as a stop between the
    // two would): nothing of either stays, the dialog stays open.
    sql("CREATE OR ALTER PROCEDURE EVADI_ORDINE (ID_DOCUMENTO INTEGER) AS BEGIN "
        "EXCEPTION E_RIFERIMENTO_NOME 'Stato non aggiornabile'; END");
    {
        ModalDriver driver;
        auto p = inserimento();
        EXPECT_FALSE(p->Run());
        EXPECT_EQ(driver.m_eventi, QStringList({"documento 1 -1", "rimasto aperto"}));
    }
    EXPECT_EQ(documenti(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO").value(0), "1");
    EXPECT_EQ(quantities(m_ordine), QStringList({"P:5/0"}));
    EXPECT_FALSE(db().IsInTransaction());
    QStringList testi;
    for (const auto& r : m_boxes.Requests())
        testi << r.text;
    // The invoice is numbered by the counter a new database carries: the one message is the refusal.
    ASSERT_EQ(testi.size(), 1) << testi.join("\n---\n").toStdString();
    EXPECT_TRUE(testi[0].contains("Stato non aggiornabile")) << testi[0].toStdString();
}

TEST_F(DocumentOrders, ASavedDeliveryHasFulfilledItsOrder) {
    ModalDriver driver;
    auto p = inserimento();
    ASSERT_TRUE(p->Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(driver.m_eventi, QStringList({"documento 1 -1", "stampa"}));
    EXPECT_EQ(documenti(), 2);
    EXPECT_EQ(quantities(m_ordine), QStringList({"P:3/2"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentOrders, AnOverlappingFulfilmentIsToldOnceInItalianAndTheSaveCanBeRepeated) {
    // Another workstation fulfils the same order line while this save runs (it commits
    // between this save's start and its fulfilment, when the question is asked).
    setting("default/ordini/confermaevasione", "1");
    CDatabase altra;
    altra.Open(params());
    int domande = 0;
    MessageBoxHandler risponditore;
    risponditore = CMessageBoxService::SetHandler([&](const MessageBoxRequest& r) {
        if (!r.text.contains(QLatin1String("Evadere gli ordini")))
            return risponditore(r);
        if (domande++ == 0) {
            altra.BeginTrans();
            altra.ExecuteSQL("UPDATE VOCI_DOCUMENTO SET QUANTITA_DA_EVADERE = '4', QUANTITA_EVASA = '1' "
                             "WHERE ID_DOCUMENTO = ?",
                             {qlonglong(m_ordine)});
            altra.CommitTrans();
        }
        return int(IDYES);
    });
    bool primo = true, secondo = false;
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        click(dlg, IDOK);
        primo = dlg->isVisible();
        // "Riprovare": the second confirmation saves.
        click(dlg, IDOK);
        secondo = !dlg->isVisible();
        if (dlg->isVisible())
            dlg->reject();
    });
    whenShown<CSelezionaTipoStampaDocumento>([](CSelezionaTipoStampaDocumento* d) { d->reject(); });
    auto p = inserimento();
    m_boxes.Answer(IDYES); // saved without a number
    m_boxes.Answer(IDOK);  // the conflict
    m_boxes.Answer(IDYES); // saved without a number, again
    const bool salvato = p->Run();
    CMessageBoxService::SetHandler(std::move(risponditore));
    altra.Close();
    EXPECT_TRUE(primo) << "the first save must be refused";
    EXPECT_TRUE(secondo) << "the second save must succeed";
    EXPECT_TRUE(salvato);
    EXPECT_EQ(domande, 2);
    QStringList errori;
    for (const auto& r : m_boxes.Requests())
        if (!r.text.contains(QLatin1String("numero non valido")))
            errori << r.text;
    EXPECT_EQ(errori, QStringList({"Un altro utente sta modificando gli stessi dati. Riprovare."}));
    EXPECT_EQ(documenti(), 2);
    // Nothing lost: the other workstation's 1, then this delivery's 2.
    EXPECT_EQ(quantities(m_ordine), QStringList({"P:2/3"}));
}

} // namespace document_generations_test
