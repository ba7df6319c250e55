// Promotions against bare Qt, on a database made from the program's schema with 100,000
// articles (ArticleBenchRows.h), 20,000 promotions of company 1 and 200,000 promotion articles
// (each article in two promotions). Best of five for each side:
//   search_vs_bare  2,000 searches of today's promotion of a random article; bare: a prepared
//                   query of RICERCA_PROMOZIONE by company, article and day (latest start
//                   first) and a keyed read of PROMOZIONE_COMPLETA.
//   add_vs_bare     2,000 picked articles added to the promotion editor's list; bare: one
//                   query of the same articles into a QStandardItemModel.
//   save_vs_bare    saving that promotion (OK of the editor); bare: prepared inserts of the
//                   promotion and its articles in one transaction.
// Arguments: the number of articles (100,000; promotions a fifth of it). Prints "name: value" lines; the
// ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "controls/CDorvoListCtrl.h"
#include "core/CLoggedUser.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/pricing/CDlgPromozione.h"
#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>

namespace {

const char* const kName = "bench_promotions";
// Articles and promotions: the first argument scales both (100,000 and 20,000 by default).
int kArticles = 100000;
int kPromotions = 20000;
constexpr int kPerPromotion = 10;
constexpr int kSearches = 2000;
constexpr int kPicked = 2000;

void fill(CDatabase& db) {
    bench::Exec(kName, db,
                "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio S.r.l.')");
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '3') "
                "MATCHING (CHIAVE)");
    bench::Articles(kName, db, kArticles);
    // Promotion p starts 0 to 29 days ago; one in four has no end. Its articles follow each
    // other, so that every article is in two promotions.
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (P <= %1) DO BEGIN "
            "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, "
            "PREZZO_PROMOZIONE, F_TIPO_PREZZO_PROMOZIONE, MXN_PARTE_M, ID_SOCIETA, F_SUBTOTALE) VALUES "
            "(:P, 0, CURRENT_DATE - MOD(:P, 30), IIF(MOD(:P, 4) = 0, NULL, CURRENT_DATE + 30), "
            "'PROMO ' || :P, '9.90', 0, '1', 1, 0); "
            "K = 0; WHILE (K < %2) DO BEGIN "
            "INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES "
            "(LPAD(MOD((:P - 1) * %2 + :K, %3) + 1, 6, '0'), :P); K = K + 1; END "
            "P = P + 1; END END")
            .arg(kPromotions)
            .arg(kPerPromotion)
            .arg(kArticles));
    bench::Exec(kName, db,
                QStringLiteral("ALTER SEQUENCE GEN_PROMOZIONE_ID RESTART WITH %1").arg(kPromotions + 1));
    // The indexes' statistics as a database in use has them (made on empty tables, they would
    // mislead the engine's choice of plan).
    bench::Exec(
        kName, db,
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
        "WHERE RDB$RELATION_NAME IN ('ARTICOLO', 'PROMOZIONE', 'ARTICOLO_PROMOZIONE') INTO :N DO "
        "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || N || '\"'; END");
}

template <typename F> double best(F&& f) {
    double b = 1e9;
    for (int i = 0; i < 5; ++i)
        b = std::min(b, bench::Seconds(f));
    return b;
}

QStringList picked() {
    QStringList codes;
    for (int i = 0; i < kPicked; ++i)
        codes << bench::ArticleCode(10001 + i);
    return codes;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (app.arguments().size() > 1) {
        kArticles = std::max(20000, app.arguments().at(1).toInt());
        kPromotions = kArticles / 5;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        bench::Fail(kName, QStringLiteral("no temporary folder"));
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CRegistry::SetFiles(dir.filePath("registry-user.ini"), dir.filePath("registry-machine.ini"));
    CDatabase db;
    bench::OpenSchemaDatabase(kName, dir, db);
    std::fprintf(stderr, "%s: filling\n", kName);
    fill(db);
    CLoggedUser user;
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);

    // The articles searched, the same for both sides.
    QStringList searched;
    QRandomGenerator random(85);
    for (int i = 0; i < kSearches; ++i)
        searched << bench::ArticleCode(1 + int(random.bounded(kArticles)));

    int found = 0;
    const double search = best([&] {
        found = 0;
        CProcessRicercaPromozione process(nullptr, &db, QString());
        process.SetIdSocieta(1);
        for (const QString& code : searched) {
            process.SetIdArticolo(code);
            if (process.Run())
                ++found;
        }
    });
    int bareFound = 0;
    const double searchBare = best([&] {
        bareFound = 0;
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        q.prepare(
            "SELECT ID FROM RICERCA_PROMOZIONE WHERE ID_SOCIETA = ? AND ID_ARTICOLO = ? AND DATA_INIZIO <= ? "
            "AND (DATA_FINE >= ? OR DATA_FINE IS NULL) ORDER BY DATA_INIZIO DESC, ID DESC");
        QSqlQuery read(db.Connection());
        read.setForwardOnly(true);
        read.prepare("SELECT * FROM PROMOZIONE_COMPLETA WHERE ID = ? AND ID_SOCIETA = ?");
        const QDate today = QDate::currentDate();
        for (const QString& code : searched) {
            q.bindValue(0, 1);
            q.bindValue(1, code);
            q.bindValue(2, today);
            q.bindValue(3, today);
            q.exec();
            if (!q.next())
                continue;
            read.bindValue(0, q.value(0));
            read.bindValue(1, 1);
            read.exec();
            if (read.next() && read.value("MXN_PARTE_M").toString().toDouble() > 0)
                ++bareFound;
            q.finish();
            read.finish();
        }
    });
    if (found != bareFound)
        bench::Fail(kName,
                    QStringLiteral("the search found %1, the bare query %2").arg(found).arg(bareFound));

    const QStringList codes = picked();
    CDlgPromozione dlg(nullptr, &db);
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    const double add = best([&] {
        dlg.Articoli().DeleteAllItems();
        dlg.AggiungiArticoli(codes);
    });
    if (dlg.Articoli().GetItemCount() != kPicked)
        bench::Fail(kName,
                    QStringLiteral("the editor listed %1 articles").arg(dlg.Articoli().GetItemCount()));
    const double addBare = best([&] {
        QStandardItemModel model;
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        q.prepare(
            "SELECT ID, DESCRIZIONE, PREZZO_PZ_EURO, ALIQUOTA_IVA, PREZZO_PZ_EURO_IVATO, CODICE_EAN FROM "
            "ARTICOLO_LIST WHERE ID BETWEEN ? AND ?");
        q.addBindValue(codes.first());
        q.addBindValue(codes.last());
        q.exec();
        while (q.next()) {
            QList<QStandardItem*> row;
            for (int c = 0; c < 6; ++c)
                row << new QStandardItem(q.value(c).toString());
            model.appendRow(row);
        }
        if (model.rowCount() != kPicked)
            bench::Fail(kName, QStringLiteral("the bare query read %1 articles").arg(model.rowCount()));
    });

    // Saving: a new editor each time, filled beforehand, timed from OK until it closed.
    double save = 1e9;
    for (int i = 0; i < 5; ++i) {
        CDlgPromozione form(nullptr, &db);
        form.SetOperation(eOperationInsert);
        form.show();
        qobject_cast<QAbstractButton*>(CDialogItem::Find(&form, CDlgPromozione::IDC_PROMO_TIPO_PREZZO_FISSO))
            ->click();
        form.AggiungiArticoli(codes);
        auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(&form, IDOK));
        save = std::min(save, bench::Seconds([&] { ok->click(); }));
        if (form.isVisible())
            bench::Fail(kName, QStringLiteral("the promotion was not saved"));
    }
    long bareId = 900000;
    const double saveBare = best([&] {
        const qlonglong id = ++bareId;
        db.BeginTrans();
        QSqlQuery p(db.Connection());
        p.prepare("INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, "
                  "PREZZO_PROMOZIONE, F_TIPO_PREZZO_PROMOZIONE, MXN_PARTE_M, ID_SOCIETA, F_SUBTOTALE) VALUES "
                  "(?, 0, CURRENT_DATE, CURRENT_DATE, 'SCONTO PROMOZIONE', '0', 0, '1', 1, 0)");
        p.addBindValue(id);
        if (!p.exec())
            bench::Fail(kName, "bare promotion not inserted");
        QSqlQuery a(db.Connection());
        a.prepare("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)");
        for (const QString& code : codes) {
            a.bindValue(0, code);
            a.bindValue(1, id);
            if (!a.exec())
                bench::Fail(kName, "bare article not inserted");
        }
        db.CommitTrans();
    });

    std::printf("articles: %d\npromotions: %d\nsearches: %d\nfound: %d\npicked: %d\n", kArticles, kPromotions,
                kSearches, found, kPicked);
    std::printf("search_ms: %.1f\nsearch_bare_ms: %.1f\n", search * 1000, searchBare * 1000);
    std::printf("add_ms: %.1f\nadd_bare_ms: %.1f\n", add * 1000, addBare * 1000);
    std::printf("save_ms: %.1f\nsave_bare_ms: %.1f\n", save * 1000, saveBare * 1000);
    std::printf("search_vs_bare: %.2f\n", search / searchBare);
    std::printf("add_vs_bare: %.2f\n", add / addBare);
    std::printf("save_vs_bare: %.2f\n", save / saveBare);
    CLoggedUser::Reset();
    return 0;
}
