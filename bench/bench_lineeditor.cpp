// The invoicing line editor against the work it stands on, in one run on a database made from
// the shipped schema: 100,000 articles made as bench_articles makes them, each in a price list,
// a partner with that list and a discount band (price lists and bands by partner on):
//   open_preset_vs_processes  the editor opened in insert with a preset code until shown (then
//                             closed), vs the article look-up and line-generation processes run
//                             alone for the same code
//   typing_vs_bare            a 10-character code typed key by key (one look-up per change) vs
//                             10 bare keyed reads of ARTICOLO_COMPLETO, each its own prepared
//                             QSqlQuery
//   open_fashion_vs_bare      the fashion editor opened in insert for an article of 20 colours x
//                             25 sizes (500 garments) until its garment list is painted, vs the
//                             article's CAPO rows with their colour descriptions read into a
//                             QSqlQueryModel shown in a QTableView until painted
//   ok_fashion_vs_domain      OK with a quantity on each of the 500 garments and GetRighe, vs the
//                             500 fashion lines built directly
// Interleaved, best of five; prints "name: value" lines, the ratios last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "data/core/CDomainAzienda.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "PaintWatch.h"
#include "dblib/CEANCode.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CDlgVoceDocumentoModa.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Fills a run database, then times four editor actions against plainer counterparts. Each action
// is a lambda in main, and they share one database, one hidden parent widget, the loaded causals,
// the partner held in memory and the running total in check. The order in main matters: tables and
// settings are filled first, the user is signed in, the causals are loaded, and only then are
// editors built on them. Every lambda runs once untimed before the rounds begin. A failed load, a
// refused OK or a wrong row count stops the run through bench::Fail, so no ratio is printed from
// partial work.
constexpr const char* kName = "bench_lineeditor";
constexpr int kArticles = 100000;
constexpr int kRounds = 5;
// One timed sample of the preset opening or of the processes covers this many different articles,
// and the printed milliseconds are divided by it again.
constexpr int kOpens = 20;
// The insert into CAUSALE below writes 901 as a literal, so the two must be changed together or
// DB_Load finds no row.
constexpr long kCausale = 901;
constexpr long kCausaleModa = 902;
constexpr int kColori = 20;
constexpr int kTaglie = 25;
constexpr int kCapi = kColori * kTaglie;
const QString kModa = QStringLiteral("MODA1");

// Wall-clock seconds of one call. The forwarding reference takes temporary lambdas and named ones
// such as digita alike, without copying them.
template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    // Declared before db, so the database object is destroyed first and the folder is removed
    // after it.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, [](CDatabase& d) {
        bench::Articles(kName, d, kArticles);
        bench::CompanyRow(kName, d);
    });
    // The statements run in this order. The price list takes one row for each article present at
    // this moment, at 14.00 and 17.08 with 22% tax (14.00 x 1.22). The fashion article is inserted
    // further down, so this statement gives it no row in L1.
    for (const char* sql : {
             "INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Rivenditori')",
             "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
             "SELECT 'L1', ID, '14.00', '17.08' FROM ARTICOLO",
             "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S1', 'Base', '5')",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_LISTINO, F_VALORE, F_CLIENTE) VALUES "
             "(901, 'Fattura', 'FA', 1, -1, 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(sql));
    // Each entry is a ready key and value pair in SQL form, put in place of %1. MATCHING (CHIAVE)
    // overwrites a setting that the schema may already hold instead of adding a second row for the
    // same key.
    for (const char* setting :
         {"('precisione/quantita', '3')", "('default/articolo/listinimultipli', '1')", "('magazzino/fascesconto', '1')",
          "('default/documento/tipovoce', 'A')", "('default/documento/iva', '22')", "('default/sconti/numero', '4')"})
        bench::Exec(kName, db,
                    QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES %1 MATCHING (CHIAVE)")
                        .arg(QLatin1String(setting)));
    // The fashion article: 20 colours x 25 sizes, each garment with its in-store EAN.
    bench::Exec(kName, db, QStringLiteral("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('SC', 'Scala')"));
    bench::Exec(kName, db,
                QStringLiteral("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi') MATCHING (ID)"));
    // The number is padded to two digits, so size 7 becomes T07. As text, T07 sorts before T10,
    // which keeps ORDER BY ID_TAGLIA in numeric order.
    for (int t = 1; t <= kTaglie; ++t)
        bench::Exec(kName, db,
                    QStringLiteral("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('T%1', 'SC')").arg(t, 2, 10, QChar('0')));
    // One arg() call fills both places of %1: colour 3 gives the code C03 and the description
    // "Colore 03".
    for (int c = 1; c <= kColori; ++c)
        bench::Exec(kName, db,
                    QStringLiteral("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('C%1', 'Colore %1')").arg(c, 2, 10, QChar('0')));
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM) "
                               "VALUES ('%1', 'Abito', '100', '40', '22', 'PZ')")
                    .arg(kModa));
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('%1', 'SC')").arg(kModa));
    // The EAN is made from colour x 100 + size, so colour 3 in size 7 gives 307. Sizes stop at 25,
    // well under 100, so no two garments share a number; they run from 101 to 2025. okDomain
    // repeats this formula for its own lines and has to change with it.
    for (int c = 1; c <= kColori; ++c)
        for (int t = 1; t <= kTaglie; ++t)
            bench::Exec(kName, db,
                        QStringLiteral("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                                       "VALUES ('%1', 'T%2', 'SC', 'C%3', '%4')")
                            .arg(kModa)
                            .arg(t, 2, 10, QChar('0'))
                            .arg(c, 2, 10, QChar('0'))
                            .arg(CEANCode::CreateEAN13(static_cast<unsigned long>(c * 100 + t), QStringLiteral("21"))));
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_LISTINO, F_VALORE) VALUES "
                               "(%1, 'Vendita moda', 'VM', 1, -1)")
                    .arg(kCausaleModa));
    std::fprintf(stderr, "%s: filled\n", kName);
    bench::SignInCompanyUser(db);

    // The partner is built in memory and not read from a table. L1 and S1 must match the price
    // list and the discount band inserted above.
    CDomainAzienda azienda(&db);
    azienda.Set_ID(7);
    azienda.Set_RAGIONESOCIALE(QStringLiteral("Rossi S.p.A."));
    azienda.Set_LISTINO_ID(QStringLiteral("L1"));
    azienda.Set_SCONTO_ID(QStringLiteral("S1"));
    CDomainCausaleMagazzino causale(&db);
    // The key has to be set before DB_Load, which is given nothing else to find the row by.
    causale.Set_ID(kCausale);
    if (!causale.DB_Load())
        bench::Fail(kName, QStringLiteral("causal not loaded"));
    // Parent for the editors and for the bare table view. It is never shown, and it is declared
    // before them so that it outlives them.
    QWidget host;

    // Adds up text lengths and row counts from the measured work, so that the results are used. It
    // is printed at the end but not compared with an expected value.
    long long check = 0;
    // The editor opened with a preset code until it shows, then closed.
    auto apri = [&](int i) {
        CDlgVoceDocumentoFatturazione editor(&host, &db);
        editor.SetIdModulo(6);
        editor.SetIdSocieta(1);
        editor.SetOperation(eOperationInsert);
        editor.SetCausale(&causale);
        // Steps through the table 4999 articles at a time: opening 0 takes article 1, opening 1
        // takes 5000 and opening 19 takes 94982. The codes of one sample are therefore all
        // different, and processi uses the same formula so that both sides work on the same
        // articles.
        editor.SetCodice(bench::ArticleCode(1 + (i * 4999) % kArticles));
        editor.SetAzienda(&azienda);
        // Queued before DoModal because that call blocks until the dialog ends. The zero timer
        // fires once the event loop runs and closes the editor. With the editor as context object,
        // Qt drops the call if the editor is already gone.
        QTimer::singleShot(0, &editor, [&editor] { editor.done(IDCANCEL); });
        editor.DoModal();
        check += editor.m_editDescrizione->text().size();
    };
    // The two processes alone, with the partner's list and band as the editor loads them.
    CDomainInformazioneSconti info(&db);
    // Loaded once, outside the timed lambda, so the processes' time does not include reading the
    // list and the band.
    info.Set_ID_LISTINO(QStringLiteral("L1"));
    info.Set_ID(QStringLiteral("S1"));
    info.DB_Load();
    info.DB_Load_LISTINO();
    // The look-up finds the article by code and hands it to the line generation. ricerca is
    // declared first and so is still alive while genera works with its article.
    auto processi = [&](int i) {
        CProcessRicercaArticoloMagazzino ricerca(&host, &db);
        ricerca.m_strIdArticolo = bench::ArticleCode(1 + (i * 4999) % kArticles);
        if (!ricerca.Run())
            bench::Fail(kName, QStringLiteral("article not found"));
        CProcessGeneraVoceDocumentoMagazzinoDaArticolo genera(&host, &db);
        genera.SetInformazioniSconti(&info);
        genera.SetArticolo(ricerca.m_pArticolo);
        genera.SetCausale(&causale);
        genera.SetIDSocieta(1);
        genera.SetSoggetto(&azienda);
        genera.Run();
        check += genera.GetVoceDocumento()->Get_DESCRIZIONE().size();
    };

    // Typing: the first ten characters of an EAN, key by key, into an open editor.
    const QString typed = bench::ArticleEan(4242).left(10);
    // Opened once without a modal loop and kept open for the whole run, so the typing time holds
    // no construction or opening.
    CDlgVoceDocumentoFatturazione typing(&host, &db);
    typing.SetIdModulo(6);
    typing.SetOperation(eOperationInsert);
    typing.SetCausale(&causale);
    typing.SetAzienda(&azienda);
    typing.show();
    // Each pass starts from an empty field and grows the code by one character: first 1 character,
    // then 2, up to the full prefix. The clear() is part of the measured time.
    auto digita = [&] {
        typing.m_editCodiceArticolo->clear();
        for (int k = 1; k <= typed.size(); ++k) {
            typing.m_editCodiceArticolo->setText(typed.left(k));
            // QLineEdit emits textEdited only for edits made by the user, not for setText, so the
            // signal is sent by hand to stand for the key press.
            emit typing.m_editCodiceArticolo->textEdited(typed.left(k));
        }
        check += typing.m_editDescrizione->text().size();
    };
    // Reads with the same growing prefixes as digita. The query is built and prepared inside the
    // loop on purpose: sharing one prepared query would make this a different baseline.
    auto bare = [&] {
        for (int k = 1; k <= typed.size(); ++k) {
            QSqlQuery q(db.Connection());
            // Set before the statement is executed, so that the driver need not keep rows it has
            // already passed.
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT * FROM ARTICOLO_COMPLETO WHERE ID = ?")))
                bench::Fail(kName, QStringLiteral("prepare"));
            q.addBindValue(typed.left(k));
            if (!q.exec())
                bench::Fail(kName, QStringLiteral("exec"));
            // Each column is converted to text, so the baseline pays for fetching the values and
            // not just for finding the row. A prefix that matches no article simply adds nothing.
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    check += q.value(c).toString().size();
        }
    };

    // The fashion editor.
    CDomainCausaleMagazzino causaleModa(&db);
    causaleModa.Set_ID(kCausaleModa);
    if (!causaleModa.DB_Load())
        bench::Fail(kName, QStringLiteral("fashion causal not loaded"));
    // Shared by apriModa and okEditor, so that both work on an editor set up in the same way.
    auto prepara = [&](CDlgVoceDocumentoModa& editor) {
        editor.SetIdModulo(19);
        editor.SetIdSocieta(1);
        editor.SetOperation(eOperationInsert);
        editor.SetCausale(&causaleModa);
        editor.SetCodice(kModa);
        editor.SetAzienda(&azienda);
    };
    auto apriModa = [&] {
        CDlgVoceDocumentoModa editor(&host, &db);
        prepara(editor);
        // Created before DoModal, so the watch is in place before the modal loop can paint the
        // list.
        PaintWatch dipinta(editor.m_listCapi->viewport(), kName);
        // Runs inside the modal loop: it waits for the paint there and then ends the dialog, which
        // lets DoModal return. The sample therefore also covers closing and destroying the editor.
        QTimer::singleShot(0, &editor, [&] {
            dipinta.Wait();
            editor.done(IDCANCEL);
        });
        editor.DoModal();
        // Without this check, an editor that listed too few garments would count as a fast one.
        if (editor.m_listCapi->GetItemCount() != kCapi)
            bench::Fail(kName, QStringLiteral("garments not listed"));
        check += editor.m_listCapi->GetItemCount();
    };
    // The two bound values fill the question marks in order, article and then size scale. The
    // model is declared before the view, so it outlives the view that displays it.
    auto bareModa = [&] {
        QSqlQueryModel model;
        bench::ReadIntoModel(
            kName, &model, db,
            QStringLiteral("SELECT C.ID_TAGLIA, C.ID_COLORE, O.DESCRIZIONE, C.CODICE_EAN, C.RN FROM CAPO C "
                           "LEFT JOIN COLORE O ON O.ID = C.ID_COLORE WHERE C.ID_ARTICOLO = ? AND "
                           "C.ID_SCALA_TAGLIA = ? ORDER BY C.ID_COLORE, C.ID_TAGLIA"),
            {kModa, QStringLiteral("SC")});
        QTableView view(&host);
        // A child widget would stay invisible inside the hidden host. The dialog flag makes the
        // view a window of its own that can be shown and painted.
        view.setWindowFlags(Qt::Dialog);
        view.setModel(&model);
        PaintWatch dipinta(view.viewport(), kName);
        view.show();
        dipinta.Wait();
        view.close();
        check += model.rowCount();
    };
    // OK on 500 quantities, then the lines; vs the lines made directly.
    double okModa = 0;
    // Times only the OK click and GetRighe. Opening the editor and entering the quantities stay
    // outside the clock, which is why this lambda returns its own seconds and is not wrapped in
    // seconds().
    auto okEditor = [&] {
        CDlgVoceDocumentoModa editor(&host, &db);
        prepara(editor);
        QTimer::singleShot(0, &editor, [&] {
            for (int r = 0; r < editor.m_listCapi->GetItemCount(); ++r)
                editor.m_listCapi->EditItemText(r, CDlgVoceDocumentoModa::eColQta, QStringLiteral("1"));
            auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(&editor, IDOK));
            if (!ok)
                bench::Fail(kName, QStringLiteral("no OK button"));
            // Assigned here, not added, so each run starts afresh; the time of GetRighe is added
            // once the dialog has closed.
            okModa = seconds([&] { ok->click(); });
        });
        // The click happens inside this call. Any result but IDOK means the editor did not accept
        // the quantities, and the run stops.
        if (editor.DoModal() != IDOK)
            bench::Fail(kName, QStringLiteral("fashion OK refused"));
        CDomainDettaglioDocumentoModa righe(&db);
        okModa += seconds([&] { editor.GetRighe(righe); });
        if (righe.GetSize() != kCapi)
            bench::Fail(kName, QStringLiteral("fashion lines missing"));
        check += righe.GetSize();
        return okModa;
    };
    // The plain fast way: the line's reading of the precisions once, each garment a copy.
    auto okDomain = [&] {
        CDomainDettaglioDocumentoModa righe(&db);
        const CDomainVoceDocumentoModa modello(&db);
        // Same colour and size order as the garments inserted above, giving 20 x 25 = 500 lines.
        for (int c = 1; c <= kColori; ++c)
            for (int t = 1; t <= kTaglie; ++t) {
                CDomainVoceDocumentoModa v = modello;
                v.Set_ID(-1);
                v.Set_TIPO(QStringLiteral("A"));
                v.Set_ID_ARTICOLO(kModa);
                v.Set_DESCRIZIONE(QStringLiteral("Abito"));
                v.Set_ID_IVA(QStringLiteral("22"), false);
                v.Set_ALIQUOTA_IVA(Decimal(22));
                v.Set_UM(QStringLiteral("PZ"));
                v.Set_PREZZO_PZ(Decimal(100), false);
                // The net price of 100 with 22% tax, worked out beforehand, so no tax calculation
                // is asked for here.
                v.Set_PREZZO_PZ_IVATO(Decimal(122), false);
                v.Set_PREZZO_ACQUISTO(Decimal(40));
                v.Set_QUANTITA(Decimal(1));
                v.Set_ID_SCALA_TAGLIA(QStringLiteral("SC"));
                v.Set_ID_TAGLIA(QStringLiteral("T%1").arg(t, 2, 10, QChar('0')));
                v.Set_ID_COLORE(QStringLiteral("C%1").arg(c, 2, 10, QChar('0')));
                v.Set_CODICE_EAN(CEANCode::CreateEAN13(static_cast<unsigned long>(c * 100 + t), QStringLiteral("21")));
                v.Set_RN(c * 100 + t);
                righe.Add(&v, false);
            }
        check += righe.GetSize();
    };

    // The declarators are initialised from left to right, so each one can copy bestOpen. Starting
    // from the largest double lets the first sample replace it.
    double bestOpen = std::numeric_limits<double>::max(), bestProc = bestOpen, bestType = bestOpen,
           bestBare = bestOpen, bestOpenModa = bestOpen, bestBareModa = bestOpen, bestOkModa = bestOpen,
           bestOkDomain = bestOpen;
    // One untimed pass of each action, so that first-use costs such as cold caches do not fall on
    // whichever side is measured first.
    apri(0);
    processi(0);
    digita();
    bare();
    apriModa();
    bareModa();
    okEditor();
    okDomain();
    // Each round measures every action once, so a slow spell of the machine touches both sides of
    // a ratio. Keeping the minimum discards samples disturbed by other work.
    for (int r = 0; r < kRounds; ++r) {
        bestOpen = std::min(bestOpen, seconds([&] {
                                for (int i = 0; i < kOpens; ++i)
                                    apri(i);
                            }));
        bestProc = std::min(bestProc, seconds([&] {
                                for (int i = 0; i < kOpens; ++i)
                                    processi(i);
                            }));
        bestType = std::min(bestType, seconds(digita));
        bestBare = std::min(bestBare, seconds(bare));
        bestOpenModa = std::min(bestOpenModa, seconds(apriModa));
        bestBareModa = std::min(bestBareModa, seconds(bareModa));
        // okEditor already returns its seconds; timing the whole call would bring in the opening
        // and the 500 edits.
        bestOkModa = std::min(bestOkModa, okEditor());
        bestOkDomain = std::min(bestOkDomain, seconds(okDomain));
    }
    // Per opening: a best sample of 0.5 s over 20 openings prints 25.000. The typing and fashion
    // figures are for one whole pass and are not divided.
    std::printf("open_preset_ms: %.3f\n", bestOpen * 1000 / kOpens);
    std::printf("processes_ms: %.3f\n", bestProc * 1000 / kOpens);
    std::printf("typing_10_keys_ms: %.3f\n", bestType * 1000);
    std::printf("bare_10_reads_ms: %.3f\n", bestBare * 1000);
    std::printf("open_fashion_ms: %.3f\n", bestOpenModa * 1000);
    std::printf("bare_fashion_ms: %.3f\n", bestBareModa * 1000);
    std::printf("ok_fashion_ms: %.3f\n", bestOkModa * 1000);
    std::printf("domain_fashion_ms: %.3f\n", bestOkDomain * 1000);
    std::printf("check: %lld\n", check);
    // Editor time over baseline time, so 1.00 means equal and a higher figure means the editor is
    // slower. Both samples cover the same number of openings, so no division is needed.
    std::printf("open_preset_vs_processes: %.2f\n", bestOpen / bestProc);
    std::printf("typing_vs_bare: %.2f\n", bestType / bestBare);
    std::printf("open_fashion_vs_bare: %.2f\n", bestOpenModa / bestBareModa);
    std::printf("ok_fashion_vs_domain: %.2f\n", bestOkModa / bestOkDomain);
    return 0;
}
