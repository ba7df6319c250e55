// Promotions against bare Qt, on a database made from the program's schema with 100,000
// articles (ArticleBenchRows.h), 20,000 promotions of company 1 and 200,000 promotion articles
// (each article in two promotions). Best of five for each side:
//   search_vs_bare  2,000 searches of today's promotion of a random article; bare: a prepared
//                   query of RICERCA_PROMOZIONE by company, article and day (latest start
//                   first) and a keyed read of PROMOZIONE_COMPLETA, through the client library.
//                   Each search stands alone on both sides, as the counter runs it: its own
//                   transaction, ended with its rows (a read-only snapshot, the cheapest one
//                   that sees only committed data). A QSqlQuery prepared outside a transaction
//                   would run every search in the one transaction that its prepare started,
//                   reading what was committed before the first search.
//   add_vs_bare     2,000 picked articles added to the promotion editor's list; bare: one
//                   query of the same articles into a QStandardItemModel.
//   save_vs_bare    saving that promotion (OK of the editor); bare: prepared inserts of the
//                   promotion and its articles in one transaction.
// Arguments: the number of articles (100,000; promotions a fifth of it). Prints "name: value" lines; the
// ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "BestOf.h"
#include "GuiBench.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CLoggedUser.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/pricing/CDlgPromozione.h"
#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ibase.h>
#include <vector>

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

// One SELECT of the client library prepared once, run with text values (the engine converts
// them) in the transaction given, each column fetched as the engine describes it.
class BareSelect {
public:
    BareSelect(isc_db_handle* db, const char* sql) : m_db(db) {
        m_out = alloc(40);
        m_in = alloc(8);
        isc_tr_handle tr = 0;
        isc_start_transaction(m_status, &tr, 1, m_db, 0, nullptr);
        check("start");
        isc_dsql_allocate_statement(m_status, m_db, &m_stmt);
        check("allocate");
        isc_dsql_prepare(m_status, &tr, &m_stmt, 0, sql, SQL_DIALECT_V6, m_out);
        check("prepare");
        isc_commit_transaction(m_status, &tr);
        if (m_out->sqld > m_out->sqln) {
            const int n = m_out->sqld;
            std::free(m_out);
            m_out = alloc(n);
            isc_dsql_describe(m_status, &m_stmt, SQL_DIALECT_V6, m_out);
            check("describe");
        }
        isc_dsql_describe_bind(m_status, &m_stmt, SQL_DIALECT_V6, m_in);
        check("describe_bind");
        m_outData.resize(size_t(m_out->sqld));
        m_outNulls.resize(size_t(m_out->sqld));
        for (int i = 0; i < m_out->sqld; ++i) {
            XSQLVAR& v = m_out->sqlvar[i];
            m_outData[size_t(i)].resize(size_t(v.sqllen) + 2);
            v.sqldata = m_outData[size_t(i)].data();
            v.sqlind = &m_outNulls[size_t(i)];
        }
        m_inData.resize(size_t(m_in->sqld));
        m_inNulls.assign(size_t(m_in->sqld), 0);
    }
    ~BareSelect() {
        isc_dsql_free_statement(m_status, &m_stmt, DSQL_drop);
        std::free(m_out);
        std::free(m_in);
    }
    // Runs with `values` in `tr`; true with the first row fetched. The cursor is closed.
    bool first(isc_tr_handle* tr, const QList<QByteArray>& values) {
        for (int i = 0; i < m_in->sqld; ++i) {
            QByteArray& d = m_inData[size_t(i)];
            const QByteArray& v = values.at(i);
            d.resize(2 + v.size());
            const ISC_USHORT n = ISC_USHORT(v.size());
            std::memcpy(d.data(), &n, 2);
            std::memcpy(d.data() + 2, v.constData(), size_t(v.size()));
            XSQLVAR& x = m_in->sqlvar[i];
            x.sqltype = SQL_VARYING | 1;
            x.sqlsubtype = 4; // UTF8
            x.sqlscale = 0;
            x.sqllen = ISC_SHORT(v.size());
            x.sqldata = d.data();
            x.sqlind = &m_inNulls[size_t(i)];
        }
        isc_dsql_execute(m_status, tr, &m_stmt, SQL_DIALECT_V6, m_in);
        check("execute");
        const ISC_STATUS r = isc_dsql_fetch(m_status, &m_stmt, SQL_DIALECT_V6, m_out);
        if (r != 0 && r != 100)
            check("fetch");
        isc_dsql_free_statement(m_status, &m_stmt, DSQL_close);
        return r == 0;
    }
    qlonglong integer(int c) const {
        const XSQLVAR& v = m_out->sqlvar[c];
        switch (v.sqltype & ~1) {
        case SQL_SHORT:
            return *reinterpret_cast<const short*>(v.sqldata);
        case SQL_LONG:
            return *reinterpret_cast<const ISC_LONG*>(v.sqldata);
        default:
            return *reinterpret_cast<const ISC_INT64*>(v.sqldata);
        }
    }
    QString text(const char* column) const {
        for (int c = 0; c < m_out->sqld; ++c) {
            const XSQLVAR& v = m_out->sqlvar[c];
            if (qstrncmp(v.aliasname, column, size_t(v.aliasname_length)) != 0 ||
                (v.sqltype & 1 && *v.sqlind))
                continue;
            if ((v.sqltype & ~1) == SQL_VARYING)
                return QString::fromUtf8(v.sqldata + 2, *reinterpret_cast<const short*>(v.sqldata));
            return QString::fromUtf8(v.sqldata, v.sqllen).trimmed();
        }
        return {};
    }

private:
    static XSQLDA* alloc(int n) {
        auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = ISC_SHORT(n);
        return da;
    }
    void check(const char* what) {
        if (m_status[0] == 1 && m_status[1])
            bench::Fail(kName, QStringLiteral("bare %1: %2").arg(what, CDatabase::StatusText(m_status)));
    }
    isc_db_handle* m_db;
    ISC_STATUS_ARRAY m_status{};
    isc_stmt_handle m_stmt = 0;
    XSQLDA* m_out = nullptr;
    XSQLDA* m_in = nullptr;
    std::vector<QByteArray> m_outData, m_inData;
    std::vector<short> m_outNulls, m_inNulls;
};

QStringList picked() {
    QStringList codes;
    for (int i = 0; i < kPicked; ++i)
        codes << bench::ArticleCode(10001 + i);
    return codes;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    if (app.arguments().size() > 1) {
        kArticles = std::max(20000, app.arguments().at(1).toInt());
        kPromotions = kArticles / 5;
    }
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    CLoggedUser user;
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);

    // The articles searched, the same for both sides.
    QStringList searched;
    QRandomGenerator random(85);
    for (int i = 0; i < kSearches; ++i)
        searched << bench::ArticleCode(1 + int(random.bounded(kArticles)));

    int found = 0;
    const double search = bench::BestSeconds(5, [&] {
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
    const double searchBare = bench::BestSeconds(5, [&] {
        bareFound = 0;
        isc_db_handle handle =
            *static_cast<const isc_db_handle*>(db.Connection().driver()->handle().constData());
        BareSelect q(
            &handle,
            "SELECT ID FROM RICERCA_PROMOZIONE WHERE ID_SOCIETA = ? AND ID_ARTICOLO = ? AND DATA_INIZIO <= ? "
            "AND (DATA_FINE >= ? OR DATA_FINE IS NULL) ORDER BY DATA_INIZIO DESC, ID DESC");
        BareSelect read(&handle, "SELECT * FROM PROMOZIONE_COMPLETA WHERE ID = ? AND ID_SOCIETA = ?");
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
        ISC_STATUS_ARRAY status;
        for (const QString& code : searched) {
            isc_tr_handle tr = 0;
            isc_start_transaction(status, &tr, 1, &handle, short(sizeof tpb), tpb);
            if (status[0] == 1 && status[1])
                bench::Fail(kName,
                            QStringLiteral("bare search not begun: %1").arg(CDatabase::StatusText(status)));
            if (q.first(&tr, {"1", code.toUtf8(), today, today}) &&
                read.first(&tr, {QByteArray::number(q.integer(0)), "1"}) &&
                read.text("MXN_PARTE_M").toDouble() > 0)
                ++bareFound;
            isc_commit_transaction(status, &tr);
            if (status[0] == 1 && status[1])
                bench::Fail(kName,
                            QStringLiteral("bare search not ended: %1").arg(CDatabase::StatusText(status)));
        }
    });
    if (found != bareFound)
        bench::Fail(kName,
                    QStringLiteral("the search found %1, the bare query %2").arg(found).arg(bareFound));

    const QStringList codes = picked();
    CDlgPromozione dlg(nullptr, &db);
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    const double add = bench::BestSeconds(5, [&] {
        dlg.Articoli().DeleteAllItems();
        dlg.AggiungiArticoli(codes);
    });
    if (dlg.Articoli().GetItemCount() != kPicked)
        bench::Fail(kName,
                    QStringLiteral("the editor listed %1 articles").arg(dlg.Articoli().GetItemCount()));
    const double addBare = bench::BestSeconds(5, [&] {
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
    const double saveBare = bench::BestSeconds(5, [&] {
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
